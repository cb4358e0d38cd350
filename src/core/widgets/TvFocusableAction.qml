import QtQuick
import Kestrel.Theme
import Kestrel.Widgets

// Makes its content one control of the remote control. Enter, Return, Select and Space activate it (again on
// every auto-repeat while held); a tap or click on the content does the same without moving focus. The
// focus ring, a rounded border in the theme's primary colour, shows while the control has focus and keys
// drive the interface; after a touch or a mouse press it hides until the next key press. The content can
// follow the same state through `showFocusHighlight`; to move focus here, call forceActiveFocus().
Item {
    id: control

    default property alias content: body.data
    property bool autofocus: false
    property real highlightRadius: Units.radiusLarge
    property real highlightWidth: Units.focusRingWidth
    readonly property bool showFocusHighlight: activeFocus && !LastInputKind.pointer

    signal activated

    implicitWidth: body.childrenRect.x + body.childrenRect.width
    implicitHeight: body.childrenRect.y + body.childrenRect.height
    activeFocusOnTab: true

    Keys.onPressed: event => {
        switch (event.key) {
        case Qt.Key_Return:
        case Qt.Key_Enter:
        case Qt.Key_Select:
        case Qt.Key_Space:
            event.accepted = true;
            control.activated();
            break;
        default:
            event.accepted = false;
        }
    }

    Component.onCompleted: {
        if (autofocus)
            forceActiveFocus();
    }

    // Below the content: parts of the content that handle pointers themselves keep doing so.
    MouseArea {
        objectName: "pointerArea"
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: control.activated()
    }

    Item {
        id: body
        anchors.fill: parent
    }

    Rectangle {
        objectName: "focusRing"
        anchors.fill: parent
        radius: control.highlightRadius
        color: "transparent"
        border.color: Theme.primary
        border.width: control.highlightWidth
        opacity: control.showFocusHighlight ? 1 : 0
        visible: opacity > 0

        Behavior on opacity {
            NumberAnimation {
                duration: Units.durationFocus
            }
        }
    }
}
