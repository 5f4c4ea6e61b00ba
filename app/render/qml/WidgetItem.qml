import QtQuick

// One widget of the tree, drawn by its kind. Its object name is the widget's path.
Item {
    id: widget

    required property string path
    required property string kind
    required property rect rect
    required property string text
    required property string placeholder
    required property real fontSize
    required property int horizontalAlignment
    required property int verticalAlignment
    required property color color
    required property bool password
    required property bool shown
    required property bool interactable

    objectName: path
    x: rect.x
    y: rect.y
    width: rect.width
    height: rect.height
    visible: shown

    Loader {
        anchors.fill: parent
        sourceComponent: {
            switch (widget.kind) {
            case "Image": return imageComponent
            case "Label": return labelComponent
            case "Button": return buttonComponent
            case "TextField": return textFieldComponent
            default: return null
            }
        }
    }

    Component {
        id: imageComponent
        Rectangle {
            color: widget.color
        }
    }

    Component {
        id: labelComponent
        Text {
            text: widget.text
            textFormat: Text.PlainText
            wrapMode: Text.NoWrap
            font.pixelSize: widget.fontSize
            horizontalAlignment: widget.horizontalAlignment
            verticalAlignment: widget.verticalAlignment
            color: "#1d232a"
        }
    }

    // The button's label is a widget of its own, drawn above it.
    Component {
        id: buttonComponent
        Rectangle {
            radius: 6
            color: widget.interactable ? (pointer.pressed ? "#a9c1dc" : "#d3e0ee") : "#c9cdd2"
            border.color: "#3b6ea5"
            border.width: 1
            MouseArea {
                id: pointer
                anchors.fill: parent
                enabled: widget.interactable
                onClicked: widgetTree.click(widget.path)
            }
        }
    }

    Component {
        id: textFieldComponent
        Rectangle {
            color: "#ffffff"
            border.color: input.activeFocus ? "#3b6ea5" : "#8a939c"
            border.width: 1
            Text {
                anchors.fill: parent
                visible: input.text.length === 0
                text: widget.placeholder
                font.pixelSize: widget.fontSize
                horizontalAlignment: widget.horizontalAlignment
                verticalAlignment: widget.verticalAlignment
                color: "#8a939c"
            }
            TextInput {
                id: input
                anchors.fill: parent
                text: widget.text
                font.pixelSize: widget.fontSize
                horizontalAlignment: widget.horizontalAlignment
                verticalAlignment: widget.verticalAlignment
                echoMode: widget.password ? TextInput.Password : TextInput.Normal
                readOnly: !widget.interactable
                clip: true
                color: "#1d232a"
                onTextEdited: widgetTree.textEdited(widget.path, text)
                onAccepted: widgetTree.submit(widget.path)
            }
        }
    }
}
