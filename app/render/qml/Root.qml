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
}
