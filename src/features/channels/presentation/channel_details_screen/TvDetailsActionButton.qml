import QtQuick
import QtQuick.Layouts
import Qt5Compat.GraphicalEffects as Effects
import Kestrel.Theme
import Kestrel.Widgets

// One action of a channel's TV page, stretched to its card: an icon, the label and a trailing chevron that
// turns into a check while focused. The focused button grows a little, draws its accent frame with a glow
// and brightens its gradient. A primary button is filled with the accent and has white content; the others
// are tinted with it. Without an action (`hasAction` false) it is drawn at 68 % opacity and stays focusable,
// and activating it does nothing.
TvFocusableAction {
    id: button

    property string icon
    property string label
    property bool hasAction: true
    property color accentColor: Theme.primary
    property bool isPrimary

    readonly property bool focused: showFocusHighlight
    readonly property color contentColor: isPrimary ? Theme.text : accentColor
    property color fillStart: isPrimary ? tint(focused ? 0.92 : 0.78) : tint(focused ? 0.18 : 0.08)
    property color fillEnd: isPrimary ? tint(focused ? 0.72 : 0.58) : Theme.actionBase
    property color frameColor: focused ? tint(0.95) : Theme.hairline
    property real frameWidth: focused ? Units.focusBorderWidth : Units.restBorderWidth

    signal pressed

    function tint(opacity: real): color {
        return Qt.rgba(accentColor.r, accentColor.g, accentColor.b, opacity); // theme: the accent, faded
    }

    // From the content row alone: the glow and the frame fill the button and would size it in a loop.
    implicitWidth: row.implicitWidth + 2 * Units.spacingXLarge
    implicitHeight: row.implicitHeight + 2 * Units.spacingRoomy
    // The frame is the button's own; the shared focus ring stays out of sight.
    highlightRadius: Units.radiusXxLarge
    highlightWidth: 0
    scale: focused ? 1.02 : 1.0
    opacity: hasAction ? 1 : 0.68
    Accessible.role: Accessible.Button
    Accessible.name: label
    onActivated: {
        if (hasAction)
            pressed();
    }

    Behavior on scale {
        NumberAnimation { duration: 160 }
    }
    Behavior on fillStart {
        ColorAnimation { duration: 180; easing.type: Easing.OutCubic }
    }
    Behavior on fillEnd {
        ColorAnimation { duration: 180; easing.type: Easing.OutCubic }
    }
    Behavior on frameColor {
        ColorAnimation { duration: 180; easing.type: Easing.OutCubic }
    }
    Behavior on frameWidth {
        NumberAnimation { duration: 180; easing.type: Easing.OutCubic }
    }

    Effects.RectangularGlow {
        objectName: "glow"
        anchors.fill: parent
        anchors.margins: -Units.spacingHairline
        glowRadius: Units.glowWide
        cornerRadius: Units.radiusXxLarge + Units.spacingHairline + glowRadius
        color: button.tint(0.24)
        opacity: button.focused ? 1 : 0
        visible: opacity > 0

        Behavior on opacity {
            NumberAnimation { duration: 180; easing.type: Easing.OutCubic }
        }
    }
    Rectangle {
        objectName: "frame"
        anchors.fill: parent
        radius: Units.radiusXxLarge
        border.color: button.frameColor
        border.width: button.frameWidth
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: button.fillStart }
            GradientStop { position: 1; color: button.fillEnd }
        }
    }
    RowLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: Units.spacingXLarge
        anchors.rightMargin: Units.spacingXLarge
        spacing: Units.spacingMedium

        MaterialIcon {
            objectName: "icon"
            name: button.icon
            color: button.contentColor
        }
        Text {
            objectName: "label"
            Layout.fillWidth: true
            text: button.label
            color: button.contentColor
            font.pixelSize: TextStyles.titleMedium
            font.weight: Font.Black
            elide: Text.ElideRight
        }
        MaterialIcon {
            objectName: "trailingIcon"
            name: button.focused ? "check_circle" : "chevron_right"
            mirrored: !button.focused
            color: button.contentColor
        }
    }
}
