import QtQuick
import Kestrel.Channels
import Kestrel.Theme

// What stands in for the picture of a stream of sound alone (a radio): the channel's logo and name over the
// empty surface, just above its centre, where the surface's spinner (when it waits for data) shows below them
// and its caption at the bottom.
Item {
    id: card

    property string name
    property string logoUrl

    objectName: "soundOnlyCard"

    Column {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.verticalCenter
        anchors.bottomMargin: Units.spacingSection
        width: parent.width - 2 * Units.spacingSection
        spacing: Units.spacingXLarge

        ChannelLogo {
            objectName: "soundOnlyLogo"
            anchors.horizontalCenter: parent.horizontalCenter
            source: card.logoUrl
            size: Units.standInLogo
        }
        Text {
            objectName: "soundOnlyName"
            width: parent.width
            text: card.name
            color: Theme.text
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            font.pixelSize: TextStyles.headlineSmall
            font.bold: true
        }
    }
}
