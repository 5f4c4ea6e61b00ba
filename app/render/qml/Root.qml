import QtQuick
import Talemoot.Render

// The whole canvas: every widget of the tree, parents first, at the rectangle the tree computed.
// The layer they are drawn in scrolls a scroll view that is dragged.
DragScroller {
    tree: widgetTree

    Rectangle {
        anchors.fill: parent
        color: "#2b3038"
    }

    // The board of an open game, where the app shows one.
    Loader {
        anchors.fill: parent
        active: typeof boardView !== "undefined"
        source: "Board.qml"
    }

    Repeater {
        model: widgetTree
        delegate: WidgetItem {}
    }

    // The cameras besides the main one, over the screens that switched them on.
    Repeater {
        model: typeof boardView !== "undefined" ? boardView.cameraViews : []
        delegate: CameraView {
            view: modelData
        }
    }

    // Over everything: a ring at each touch while the touch indicator is on, in the colour of the
    // touch marker's model, seen from above.
    Repeater {
        model: typeof boardView !== "undefined" ? boardView.touchMarkers : []
        delegate: Rectangle {
            x: modelData.x - width / 2
            y: modelData.y - height / 2
            width: 44
            height: 44
            radius: 22
            color: Qt.rgba(modelData.color.r, modelData.color.g, modelData.color.b, 0.35)
            border.color: modelData.color
            border.width: 5
        }
    }
}
