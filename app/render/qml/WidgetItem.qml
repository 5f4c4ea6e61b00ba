import QtQuick
import Talemoot.Render

// One widget of the tree, drawn by its kind at its rectangle and named by its path. Inside a scroll
// view the widget is drawn, and takes input, only within the viewport: an item at the viewport's
// rectangle clips what it holds; elsewhere that item is empty and does not clip.
Item {
    id: widget

    required property string path
    required property string kind
    required property rect rect
    required property string text
    required property string placeholder
    required property real fontSize
    required property font textFont
    required property bool styled
    required property int horizontalAlignment
    required property int verticalAlignment
    required property color color
    required property string contentKind
    required property bool shown
    required property bool interactable
    required property real padding
    required property rect clipRect
    required property bool clipped
    required property bool checked
    required property bool draggable
    required property real fraction
    required property string picture

    objectName: path
    x: rect.x
    y: rect.y
    width: rect.width
    height: rect.height
    visible: shown

    // The on-screen keyboard a text field asks for. An e-mail address and a code are typed as they
    // are: no capitals, corrections or predicted words, so no blank comes with a completed word.
    function keyboardHints() {
        switch (contentKind) {
        case "password":
            return Qt.ImhHiddenText | Qt.ImhSensitiveData | Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
        case "emailAddress":
            return Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
                    | Qt.ImhPreferLowercase
        case "code":
            return Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
        default:
            return Qt.ImhNone
        }
    }

    Item {
        id: viewport
        x: widget.clipped ? widget.clipRect.x - widget.rect.x : 0
        y: widget.clipped ? widget.clipRect.y - widget.rect.y : 0
        width: widget.clipped ? widget.clipRect.width : 0
        height: widget.clipped ? widget.clipRect.height : 0
        clip: widget.clipped

        Loader {
            x: -viewport.x
            y: -viewport.y
            width: widget.width
            height: widget.height
            sourceComponent: {
                switch (widget.kind) {
                case "Image": return imageComponent
                case "Label": return labelComponent
                case "Button": return buttonComponent
                case "TextField": return textFieldComponent
                case "TextArea": return textAreaComponent
                case "ScrollView": return scrollViewComponent
                case "Toggle": return toggleComponent
                case "Slider": return sliderComponent
                default: return null
                }
            }
        }
    }

    // Images are plain blocks of their colour, or their pixels with the colour baked in.
    Component {
        id: imageComponent
        Rectangle {
            color: widget.picture !== "" ? "transparent" : widget.color
            Image {
                anchors.fill: parent
                visible: widget.picture !== ""
                source: widget.picture
                smooth: false
                cache: false
            }
            // A visible block takes the taps on it, so they never reach what lies under it, except
            // where a see-through part of it shows another camera's view of the board.
            MouseArea {
                anchors.fill: parent
                enabled: widget.interactable || widget.color.a > 0
                onPressed: (mouse) => {
                    const at = mapToItem(null, mouse.x, mouse.y)
                    mouse.accepted = !widgetTree.seesThrough(widget.path, at.x, at.y)
                }
                onClicked: if (widget.interactable) widgetTree.click(widget.path)
            }
        }
    }

    // In the font the tree measured the text with, broken into the lines the layout chose.
    Component {
        id: labelComponent
        Text {
            objectName: "text"
            text: widget.text
            textFormat: widget.styled ? Text.StyledText : Text.PlainText
            wrapMode: Text.NoWrap
            font: widget.textFont
            horizontalAlignment: widget.horizontalAlignment
            verticalAlignment: widget.verticalAlignment
            color: widget.color
        }
    }

    // The button's label is a widget of its own, drawn above it. A button that takes drags (a tab
    // of the bottom sheet) tells of them once the pointer moved past the drag distance, and a drag
    // is no click.
    Component {
        id: buttonComponent
        Rectangle {
            radius: 6
            // Drawn pressed only while the press would click: not once it is dragged off.
            color: widget.interactable ? (pointer.containsPress && !pointer.dragged ? "#a9c1dc"
                                                                                  : (widget.color.a > 0 ? widget.color : "#d3e0ee"))
                                       : "#c9cdd2"
            border.color: "#3b6ea5"
            border.width: 1
            MouseArea {
                id: pointer
                property bool dragging: false
                property bool dragged: false
                property real pressY: 0
                anchors.fill: parent
                enabled: widget.interactable
                preventStealing: widget.draggable
                function sceneY(mouse) { return mapToItem(null, mouse.x, mouse.y).y }
                function sceneX(mouse) { return mapToItem(null, mouse.x, mouse.y).x }
                onPressed: (mouse) => {
                    dragged = false
                    pressY = sceneY(mouse)
                }
                onPositionChanged: (mouse) => {
                    if (!widget.draggable || !pressed)
                        return
                    if (!dragging && Math.abs(sceneY(mouse) - pressY) >= Qt.styleHints.startDragDistance) {
                        dragging = true
                        dragged = true
                        // The drag began where the finger went down: a drag measured from there
                        // counts the whole way the finger moved.
                        widgetTree.drag(widget.path, 0, sceneX(mouse), pressY)
                    }
                    if (dragging)
                        widgetTree.drag(widget.path, 1, sceneX(mouse), sceneY(mouse))
                }
                onReleased: (mouse) => {
                    if (dragging) {
                        dragging = false
                        widgetTree.drag(widget.path, 2, sceneX(mouse), sceneY(mouse))
                    }
                }
                onCanceled: {
                    if (dragging) {
                        dragging = false
                        widgetTree.drag(widget.path, 2, 0, pressY)
                    }
                }
                onClicked: if (!dragged) widgetTree.click(widget.path, 1)
                onDoubleClicked: if (!dragged) widgetTree.click(widget.path, 2)
            }
        }
    }

    // A box with a tick while it is on.
    Component {
        id: toggleComponent
        Rectangle {
            color: widget.interactable ? "#ffffff" : "#eceef0"
            radius: 4
            border.color: widget.interactable ? "#3b6ea5" : "#8a939c"
            border.width: 2
            Text {
                anchors.centerIn: parent
                visible: widget.checked
                text: "\u2713"
                font.pixelSize: parent.height * 0.8
                font.bold: true
                color: widget.interactable ? "#3b6ea5" : "#8a939c"
            }
            MouseArea {
                anchors.fill: parent
                enabled: widget.interactable
                onClicked: widgetTree.click(widget.path, 1)
            }
        }
    }

    // A track filled up to the round handle, which is as tall as the slider. A press on the track
    // moves the handle there, and it follows the pointer until the release.
    Component {
        id: sliderComponent
        Item {
            readonly property real travel: Math.max(0, width - height)
            readonly property color tint: widget.interactable ? "#3b6ea5" : "#8a939c"
            Rectangle {
                x: parent.height / 2
                width: parent.travel
                anchors.verticalCenter: parent.verticalCenter
                height: Math.max(2, parent.height / 6)
                radius: height / 2
                color: "#c9cdd2"
            }
            Rectangle {
                x: parent.height / 2
                width: parent.travel * widget.fraction
                anchors.verticalCenter: parent.verticalCenter
                height: Math.max(2, parent.height / 6)
                radius: height / 2
                color: parent.tint
            }
            Rectangle {
                objectName: "handle"
                x: parent.travel * widget.fraction
                width: parent.height
                height: parent.height
                radius: height / 2
                color: "#ffffff"
                border.color: parent.tint
                border.width: 2
            }
            MouseArea {
                anchors.fill: parent
                enabled: widget.interactable
                preventStealing: true
                function sceneX(mouse) { return mapToItem(null, mouse.x, mouse.y).x }
                onPressed: (mouse) => widgetTree.slide(widget.path, sceneX(mouse))
                onPositionChanged: (mouse) => { if (pressed) widgetTree.slide(widget.path, sceneX(mouse)) }
            }
        }
    }

    // The input shows what the tree holds: after each edit the tree may have cut or changed it.
    Component {
        id: textFieldComponent
        Rectangle {
            color: widget.interactable ? "#ffffff" : "#eceef0"
            radius: 4
            border.color: input.activeFocus ? "#3b6ea5" : "#8a939c"
            border.width: input.activeFocus ? 2 : 1
            Text {
                anchors.fill: parent
                leftPadding: widget.padding
                rightPadding: widget.padding
                visible: input.text.length === 0 && input.preeditText.length === 0
                text: widget.placeholder
                textFormat: Text.PlainText
                font: widget.textFont
                horizontalAlignment: widget.horizontalAlignment
                verticalAlignment: widget.verticalAlignment
                elide: Text.ElideRight
                color: "#8a939c"
            }
            // A press on the padding puts the cursor where it is nearest, as one on the text does.
            MouseArea {
                anchors.fill: parent
                enabled: widget.interactable
                onPressed: (mouse) => {
                    input.forceActiveFocus(Qt.MouseFocusReason)
                    const at = mapToItem(input, mouse.x, mouse.y)
                    input.cursorPosition = input.positionAt(at.x, at.y)
                }
            }
            // The text is drawn inside the padding: a long one scrolls there, clear of the border.
            Item {
                anchors.fill: parent
                anchors.leftMargin: widget.padding
                anchors.rightMargin: widget.padding
                clip: true
                TextInput {
                    id: input
                    objectName: "input"
                    anchors.fill: parent
                    font: widget.textFont
                    horizontalAlignment: widget.horizontalAlignment
                    verticalAlignment: widget.verticalAlignment
                    echoMode: widget.contentKind === "password" ? TextInput.Password : TextInput.Normal
                    inputMethodHints: widget.keyboardHints()
                    passwordCharacter: "\u2022"
                    readOnly: !widget.interactable
                    activeFocusOnPress: widget.interactable
                    selectByMouse: true
                    color: widget.color
                    selectionColor: "#a9c1dc"
                    selectedTextColor: "#1d232a"
                    cursorDelegate: Rectangle {
                        width: 2
                        color: "#3b6ea5"
                        visible: input.cursorVisible
                    }

                    function showTreeText() {
                        if (text === widget.text)
                            return
                        const cursor = cursorPosition
                        text = widget.text
                        cursorPosition = Math.min(cursor, text.length)
                    }

                    Component.onCompleted: text = widget.text
                    onTextEdited: {
                        widgetTree.textEdited(widget.path, text)
                        showTreeText()
                    }
                    onAccepted: widgetTree.submit(widget.path)
                    onActiveFocusChanged: widgetTree.focusChanged(widget.path, activeFocus)
                    Connections {
                        target: widget
                        function onTextChanged() { input.showTreeText() }
                    }
                }
            }
        }
    }

    // A field of several lines: the text wraps at the field's width and Return starts a new line.
    // Like the one-line field it shows what the tree holds after each edit.
    Component {
        id: textAreaComponent
        Rectangle {
            color: widget.interactable ? "#ffffff" : "#eceef0"
            radius: 4
            border.color: area.activeFocus ? "#3b6ea5" : "#8a939c"
            border.width: area.activeFocus ? 2 : 1
            clip: true
            Text {
                anchors.fill: parent
                padding: widget.padding
                visible: area.text.length === 0 && area.preeditText.length === 0
                text: widget.placeholder
                textFormat: Text.PlainText
                font: widget.textFont
                wrapMode: Text.Wrap
                color: "#8a939c"
            }
            TextEdit {
                id: area
                objectName: "input"
                anchors.fill: parent
                padding: widget.padding
                font: widget.textFont
                wrapMode: TextEdit.Wrap
                textFormat: TextEdit.PlainText
                inputMethodHints: widget.keyboardHints()
                readOnly: !widget.interactable
                activeFocusOnPress: widget.interactable
                selectByMouse: true
                color: widget.color
                selectionColor: "#a9c1dc"
                selectedTextColor: "#1d232a"

                function showTreeText() {
                    if (text === widget.text)
                        return
                    const cursor = cursorPosition
                    text = widget.text
                    cursorPosition = Math.min(cursor, text.length)
                }

                Component.onCompleted: text = widget.text
                // TextEdit has no signal for user edits alone; the text set from the tree equals
                // the tree's text, so passing it on changes nothing there.
                onTextChanged: {
                    if (text !== widget.text) {
                        widgetTree.textEdited(widget.path, text)
                        showTreeText()
                    }
                }
                onActiveFocusChanged: widgetTree.focusChanged(widget.path, activeFocus)
                Connections {
                    target: widget
                    function onTextChanged() { area.showTreeText() }
                }
            }
        }
    }

    // Takes presses on the view's empty part, so a drag can start there, and the wheel turned over
    // any of its rows.
    Component {
        id: scrollViewComponent
        MouseArea {
            onWheel: (wheel) => widgetTree.wheel(widget.path, wheel.pixelDelta.y, wheel.angleDelta.y)
        }
    }
}
