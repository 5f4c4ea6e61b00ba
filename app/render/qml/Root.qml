import QtQuick

// The whole canvas: every widget of the tree, parents first, at the rectangle the tree computed.
Rectangle {
    color: "#2b3038"

    Repeater {
        model: widgetTree
        delegate: WidgetItem {}
    }
}
