pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import QtQuick.Controls.Material
import QtQuick.Controls.Material.impl as MaterialImpl
import Qt5Compat.GraphicalEffects as Effects
import Kestrel.Theme

// The frame of a built-in ad: a raised rounded box with a thin border and a soft shadow, its content clipped
// to the same corners and covered by a tap surface with an ink ripple. A tap, or the select key while the
// frame has the focus in the TV form, emits `tapped`. In the TV form the frame takes the focus and shows the
// focus ring while it has it.
T.AbstractButton {
    id: frame

    property real cornerRadius
    // The framed content, laid out over the whole frame.
    default property alias content: clipped.data

    readonly property bool showFocusHighlight: activeFocus && Theme.isTv

    signal tapped

    padding: 0
    focusPolicy: Theme.isTv ? Qt.StrongFocus : Qt.NoFocus
    onClicked: frame.tapped()

    Keys.onPressed: event => {
        switch (event.key) {
        case Qt.Key_Select:
        case Qt.Key_Enter:
        case Qt.Key_Return:
            event.accepted = Theme.isTv;
            if (event.accepted)
                frame.tapped();
            break;
        default:
            event.accepted = false;
        }
    }

    background: Item {
        Effects.RectangularGlow {
            anchors.fill: parent
            anchors.topMargin: Units.spacingSmall
            anchors.bottomMargin: -Units.spacingSmall
            glowRadius: Units.glowMedium
            cornerRadius: frame.cornerRadius + glowRadius
            color: Theme.adFrameShadow
        }

        Rectangle {
            anchors.fill: parent
            radius: frame.cornerRadius
            color: Theme.surfaceContainerHigh
        }
    }

    // The content and the ripple, clipped to the rounded corners.
    Item {
        anchors.fill: parent
        layer.enabled: true
        layer.effect: Effects.OpacityMask {
            maskSource: cornerMask
        }

        Item {
            id: clipped
            anchors.fill: parent
        }

        MaterialImpl.Ripple {
            anchors.fill: parent
            pressed: frame.pressed
            anchor: frame
            active: frame.down || frame.showFocusHighlight || frame.hovered
            color: Material.rippleColor
        }
    }

    Rectangle {
        id: cornerMask
        anchors.fill: parent
        radius: frame.cornerRadius
        antialiasing: true
        visible: false
    }

    Rectangle {
        objectName: "adFrameBorder"
        anchors.fill: parent
        radius: frame.cornerRadius
        color: "transparent"
        border.width: frame.showFocusHighlight ? Units.focusRingWidth : 1
        border.color: frame.showFocusHighlight ? Theme.primary : Theme.adFrameBorder
    }
}
