import QtQuick
import Kestrel.Localization
import Kestrel.Theme
import Kestrel.Widgets

// Whether a channel is on air, as a small pill: a green "LIVE" with a dot, or an amber "OFFLINE" with a pause
// sign. The pill is the colour at 16 % opacity, outlined with it at 50 %.
Rectangle {
    id: badge

    property bool live
    readonly property color tint: live ? Theme.liveBadge : Theme.offlineBadge

    implicitWidth: row.implicitWidth + 14
    implicitHeight: row.implicitHeight + 6
    radius: height / 2
    color: Qt.rgba(tint.r, tint.g, tint.b, 0.16) // theme: the status colour, faded
    border.color: Qt.rgba(tint.r, tint.g, tint.b, 0.5) // theme: the status colour, faded
    border.width: 1

    Row {
        id: row
        anchors.centerIn: parent
        spacing: Units.spacingXxSmall

        MaterialIcon {
            objectName: "icon"
            anchors.verticalCenter: parent.verticalCenter
            name: badge.live ? "fiber_manual_record" : "pause_circle_outline"
            size: 12
            color: badge.tint
        }
        Text {
            objectName: "label"
            anchors.verticalCenter: parent.verticalCenter
            text: badge.live ? Localization.strings.live : Localization.strings.offline
            color: badge.tint
            font.pixelSize: TextStyles.labelMedium - 1
            font.weight: Font.Black
            font.letterSpacing: 0.6
        }
    }
}
