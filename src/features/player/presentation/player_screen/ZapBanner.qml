import QtQuick
import Kestrel.Channels
import Kestrel.Theme

// The playing channel at the top of the player after a switch: its number, logo and name on a dark rounded
// box. Fades in and out with `shown`.
Rectangle {
    id: banner

    // 0: the catalogue does not number it, and no number shows.
    property int number
    property string name
    property string logoUrl
    property bool shown

    objectName: "zapBanner"
    implicitWidth: content.implicitWidth + 2 * Theme.inputHorizontalPadding
    implicitHeight: content.implicitHeight + 2 * Theme.inputVerticalPadding
    radius: Theme.cardRadius
    color: Theme.playerOverlayFill
    border.width: 1
    border.color: Theme.hairline
    opacity: shown ? 1 : 0
    visible: opacity > 0

    Behavior on opacity {
        NumberAnimation {
            duration: Units.durationFrame
        }
    }

    Row {
        id: content
        anchors.centerIn: parent
        spacing: Theme.inputHorizontalPadding

        Text {
            objectName: "number"
            anchors.verticalCenter: parent.verticalCenter
            visible: banner.number > 0
            text: banner.number
            color: Theme.primary
            font.pixelSize: TextStyles.headlineSmall
            font.bold: true
        }
        ChannelLogo {
            anchors.verticalCenter: parent.verticalCenter
            source: banner.logoUrl
            size: 48
        }
        Text {
            objectName: "name"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, banner.parent ? banner.parent.width * 0.5 : implicitWidth)
            text: banner.name
            color: Theme.text
            elide: Text.ElideRight
            font.pixelSize: TextStyles.titleLarge
            font.bold: true
        }
    }
}
