import QtQuick
import Kestrel.Theme
import Kestrel.Widgets

// A card of a grid or strip as one control of the remote control (a tap, or Enter/Select, activates it).
// In TV form the focused card draws a primary frame with a glow and grows a little; on the phone its focus
// ring follows the card's corners.
TvFocusableAction {
    id: card

    property bool tv

    highlightRadius: tv ? Units.radiusFocusRing : Theme.cardRadius
    scale: tv && showFocusHighlight ? 1.03 : 1

    Behavior on scale {
        NumberAnimation {
            duration: Units.durationQuick
        }
    }

    // The glow around the focus frame, below the card's content.
    Rectangle {
        objectName: "focusGlow"
        anchors.fill: parent
        anchors.margins: -5
        radius: card.highlightRadius + 5
        color: "transparent"
        border.color: Theme.primary
        border.width: 5
        opacity: card.tv && card.showFocusHighlight ? 0.3 : 0
        visible: opacity > 0

        Behavior on opacity {
            NumberAnimation {
                duration: Units.durationFocus
            }
        }
    }
}
