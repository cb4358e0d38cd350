pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kestrel.Channels
import Kestrel.Localization
import Kestrel.Theme
import Kestrel.Widgets

// One channel of the grid: its logo on a dark blue panel with the status badge and the favorite button in
// the top corners, and its name below. A tap, or Enter/Select on the remote, opens it. In TV form the
// favorite button stays out of the focus chain (the remote moves between cards only) and the focused card
// draws a primary frame with a glow and grows a little.
FocusableCard {
    id: card

    required property real channelId
    required property string name
    required property string logoUrl
    required property bool isLive
    required property bool isFavorite

    signal opened
    signal favoriteToggled

    objectName: "channel-card-" + channelId
    // The grid sizes the card; the content fills it (and would otherwise size it in a loop).
    implicitWidth: 160
    implicitHeight: 200
    onActivated: card.opened()

    Rectangle {
        anchors.fill: parent
        radius: Theme.cardRadius
        color: Theme.cardColor
        border.color: Theme.cardBorder

        ColumnLayout {
            anchors.fill: parent
            anchors.margins: Units.spacingCompact
            spacing: Units.spacingSmall

            Rectangle {
                Layout.fillWidth: true
                Layout.fillHeight: true
                radius: Math.max(0, Theme.cardRadius - Units.radiusInset)
                gradient: Gradient {
                    GradientStop {
                        position: 0
                        color: Theme.logoPanelTop
                    }
                    GradientStop {
                        position: 1
                        color: Theme.logoPanelBottom
                    }
                }

                ChannelLogo {
                    anchors.centerIn: parent
                    source: card.logoUrl
                    size: card.tv ? 52 : 48
                }
                ChannelStatusBadge {
                    objectName: "statusBadge"
                    anchors.top: parent.top
                    anchors.left: parent.left
                    anchors.margins: Units.spacingSmall
                    live: card.isLive
                }
                ToolButton {
                    id: favoriteButton
                    objectName: "favoriteButton"
                    anchors.top: parent.top
                    anchors.right: parent.right
                    // The remote control moves between cards only; pointers still reach the button.
                    focusPolicy: card.tv ? Qt.NoFocus : Qt.StrongFocus
                    ToolTip.text: card.isFavorite ? Localization.strings.removeFavorite : Localization.strings.addFavorite
                    ToolTip.visible: hovered
                    Accessible.name: ToolTip.text
                    contentItem: MaterialIcon {
                        objectName: "favoriteIcon"
                        name: card.isFavorite ? "favorite" : "favorite_border"
                        size: card.tv ? 18 : 24
                        color: card.isFavorite ? Theme.primary : Theme.text
                    }
                    onClicked: card.favoriteToggled()
                }
            }
            Text {
                objectName: "name"
                Layout.fillWidth: true
                text: card.name
                color: Theme.text
                font.pixelSize: TextStyles.labelLarge
                font.bold: true
                horizontalAlignment: Text.AlignLeft
                maximumLineCount: 2
                wrapMode: Text.Wrap
                elide: Text.ElideRight
            }
        }
    }
}
