pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kestrel.Channels
import Kestrel.Localization
import Kestrel.Player
import Kestrel.Theme
import Kestrel.Widgets

// The channels of the lineup in a panel along the start edge of the player (the right edge in right-to-left
// languages): a title over one row per channel with its number, logo and name, the playing one marked and
// the current one highlighted and kept in view. The keys are the zapping state's; a tap on a row switches
// to its channel.
Rectangle {
    id: panel

    required property PlayerZapState zap

    objectName: "channelListPanel"
    LayoutMirroring.enabled: Localization.rightToLeft
    LayoutMirroring.childrenInherit: true
    width: Math.min(parent ? parent.width * 0.8 : 420, 420)
    color: Theme.playerOverlayFill
    border.width: 1
    border.color: Theme.hairline

    Text {
        id: title
        objectName: "title"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: Units.spacingLarge
        text: Localization.strings.channelList
        color: Theme.text
        font.pixelSize: TextStyles.titleLarge
        font.bold: true
        horizontalAlignment: Text.AlignLeft
    }

    ListView {
        id: list
        objectName: "channelList"
        anchors.top: title.bottom
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: Units.spacingSmall
        clip: true
        spacing: Units.spacingXxSmall
        model: panel.zap.panelModel
        currentIndex: panel.zap.panelIndex
        highlightMoveDuration: Units.durationSnap
        boundsBehavior: Flickable.StopAtBounds
        onCurrentIndexChanged: positionViewAtIndex(currentIndex, ListView.Contain)
        Component.onCompleted: positionViewAtIndex(currentIndex, ListView.Center)

        delegate: ItemDelegate {
            id: row

            required property int index
            required property int number
            required property string name
            required property string logoUrl
            required property bool playable
            required property bool playing

            objectName: "channelRow"
            width: list.width
            focusPolicy: Qt.NoFocus
            highlighted: ListView.isCurrentItem
            enabled: playable
            opacity: playable ? 1 : 0.5
            onClicked: panel.zap.activateRow(index)

            contentItem: Row {
                spacing: Units.spacingMedium

                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 48
                    text: row.number > 0 ? row.number : ""
                    color: Theme.secondaryText
                    font.pixelSize: TextStyles.titleMedium
                    horizontalAlignment: Text.AlignRight
                }
                ChannelLogo {
                    anchors.verticalCenter: parent.verticalCenter
                    source: row.logoUrl
                    size: 32
                }
                Text {
                    objectName: "name"
                    anchors.verticalCenter: parent.verticalCenter
                    width: row.availableWidth - 48 - 32 - 24 - 2 * 12
                    text: row.name
                    color: row.playing ? Theme.primary : Theme.text
                    horizontalAlignment: Text.AlignLeft
                    elide: Text.ElideRight
                    font.pixelSize: TextStyles.titleMedium
                    font.bold: row.playing
                }
                MaterialIcon {
                    objectName: "playingMark"
                    anchors.verticalCenter: parent.verticalCenter
                    name: "play_arrow"
                    size: 24
                    color: Theme.primary
                    visible: row.playing
                }
            }
        }
    }
}
