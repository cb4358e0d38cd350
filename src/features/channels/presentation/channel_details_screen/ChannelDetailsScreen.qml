pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kestrel.Ads
import Kestrel.Channels
import Kestrel.Localization
import Kestrel.Router
import Kestrel.State
import Kestrel.Theme
import Kestrel.Widgets

// The page of one channel at "/channels/:channelId": its status, logo, name, category and description, the
// play action that opens the player over this page, the favorite toggle and a banner. The phone form is one
// scrolling column; the TV form puts the hero beside a card of focusable actions, starts on the play action
// and leaves on the remote's back key, debounced by the shared gate: back to the page it came from, or home
// when it is the only location. On the phone, the app bar's arrow pops the page. A favorite that cannot be
// saved goes back to its mark with a short notice.
FocusScope {
    id: screen

    // The location; its parameter channelId names the channel.
    property var route
    readonly property bool tv: Theme.isTv
    readonly property ChannelDetailsState details: details

    ChannelDetailsState {
        id: details
        scope: ProviderScope
        channelId: screen.route ? screen.route.params.channelId : 0
        onFavoriteToggleFailed: toast.open()
    }

    Notice {
        id: toast
        objectName: "toast"
        text: Localization.strings.unableToUpdateFavorite
    }

    TvBackHandler {
        anchors.fill: parent
        focus: true
        active: screen.tv
        autofocus: false
        canRequestFocus: false
        onBack: details.requestTvBack()

        ColumnLayout {
            anchors.fill: parent
            spacing: 0

            ToolBar {
                Layout.fillWidth: true
                background: Rectangle {
                    color: Theme.appBarBackground
                }

                RowLayout {
                    anchors.fill: parent
                    anchors.leftMargin: screen.tv ? Units.spacingLarge : Units.spacingXxSmall
                    anchors.rightMargin: Units.spacingLarge
                    spacing: 0

                    ToolButton {
                        objectName: "backButton"
                        visible: !screen.tv
                        focusPolicy: Qt.NoFocus
                        Accessible.name: Localization.strings.back
                        contentItem: MaterialIcon {
                            name: "arrow_back"
                            mirrored: true
                        }
                        onClicked: Router.pop()
                    }
                    Label {
                        objectName: "title"
                        Layout.fillWidth: true
                        text: Localization.strings.channel
                        color: Theme.text
                        elide: Label.ElideRight
                        font.pixelSize: TextStyles.titleLarge
                    }
                }
            }

            AsyncValueWidget {
                id: body
                objectName: "body"
                Layout.fillWidth: true
                Layout.fillHeight: true
                focus: true
                value: details.loadState
                loadingMessage: Localization.strings.loadingChannel
                onRetry: details.retry()
                delegate: screen.tv ? tvLayout : phoneLayout
            }
        }
    }

    Component {
        id: phoneLayout

        PhoneDetailsLayout {
            details: screen.details
        }
    }

    Component {
        id: tvLayout

        TvDetailsLayout {
            details: screen.details
        }
    }

    component PhoneDetailsLayout: Flickable {
        id: phone

        required property ChannelDetailsState details

        objectName: "phoneLayout"
        contentWidth: width
        contentHeight: phoneColumn.implicitHeight + 2 * Units.spacingLarge
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        ColumnLayout {
            id: phoneColumn
            x: Units.spacingLarge
            y: Units.spacingLarge
            width: phone.width - 2 * Units.spacingLarge
            spacing: 0

            ChannelHero {
                Layout.fillWidth: true
                name: phone.details.name
                categoryName: phone.details.categoryName
                logoUrl: phone.details.logoUrl
                isLive: phone.details.isLive
                tv: false
            }
            SlotBannerAd {
                Layout.fillWidth: true
                Layout.topMargin: Units.spacingRoomy
                slot: AdSlots.ReviveAdSlot.channelsListBanner
                maxWidth: Units.contentMaxWidth
            }
            Text {
                objectName: "description"
                Layout.fillWidth: true
                Layout.topMargin: Units.spacingXxLarge
                visible: phone.details.description !== ""
                text: phone.details.description
                color: Theme.text
                font.pixelSize: TextStyles.bodyLarge
                horizontalAlignment: Text.AlignLeft
                wrapMode: Text.Wrap
            }
            IconButton {
                objectName: "playButton"
                Layout.fillWidth: true
                Layout.topMargin: phone.details.description !== "" ? Units.spacingXLarge : Units.spacingXxLarge
                highlighted: true
                enabled: phone.details.isPlayable
                iconName: phone.details.isPlayable ? "play_arrow" : "hourglass_empty"
                text: phone.details.isPlayable ? Localization.strings.playHlsStream : Localization.strings.streamNotReady
                onClicked: phone.details.play()
            }
            IconButton {
                objectName: "favoriteButton"
                Layout.fillWidth: true
                Layout.topMargin: Units.spacingMedium
                outlined: true
                iconName: phone.details.isFavorite ? "favorite" : "favorite_border"
                text: phone.details.isFavorite ? Localization.strings.removeFavorite : Localization.strings.addFavorite
                onClicked: phone.details.toggleFavorite()
            }
        }
    }

    component TvDetailsLayout: Flickable {
        id: tvPage

        required property ChannelDetailsState details

        objectName: "tvLayout"
        contentWidth: width
        contentHeight: tvRow.implicitHeight + Units.spacingXxLarge + Units.spacingHuge
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        RowLayout {
            id: tvRow

            readonly property real columnsWidth: width - spacing

            x: (tvPage.width - width) / 2
            y: Units.spacingXxLarge
            width: Math.min(tvPage.width - 2 * Units.spacingXxLarge, 1320)
            spacing: Units.spacingWide

            ChannelHero {
                Layout.preferredWidth: tvRow.columnsWidth * 6 / 11
                Layout.alignment: Qt.AlignTop
                name: tvPage.details.name
                categoryName: tvPage.details.categoryName
                logoUrl: tvPage.details.logoUrl
                isLive: tvPage.details.isLive
                tv: true
            }
            Rectangle {
                objectName: "overviewCard"
                Layout.preferredWidth: tvRow.columnsWidth * 5 / 11
                Layout.preferredHeight: card.implicitHeight + 2 * Units.spacingWide
                Layout.alignment: Qt.AlignTop
                radius: Theme.cardRadius
                color: Theme.cardColor
                border.color: Theme.cardBorder

                ColumnLayout {
                    id: card
                    anchors.fill: parent
                    anchors.margins: Units.spacingWide
                    spacing: 0

                    Text {
                        objectName: "overviewTitle"
                        Layout.fillWidth: true
                        text: Localization.strings.channelOverview
                        color: Theme.text
                        font.pixelSize: TextStyles.headlineSmall
                        font.weight: Font.Black
                        wrapMode: Text.Wrap
                    }
                    Text {
                        objectName: "description"
                        Layout.fillWidth: true
                        Layout.topMargin: Units.spacingRoomy
                        visible: tvPage.details.description !== ""
                        text: tvPage.details.description
                        color: Theme.descriptionText
                        font.pixelSize: TextStyles.bodyLarge
                        lineHeight: TextStyles.paragraphLineHeight
                        horizontalAlignment: Text.AlignLeft
                        wrapMode: Text.Wrap
                    }
                    TvDetailsActionButton {
                        id: playAction
                        objectName: "playAction"
                        Layout.fillWidth: true
                        Layout.topMargin: Units.spacingXLarge
                        autofocus: true
                        icon: tvPage.details.isPlayable ? "play_arrow" : "hourglass_empty"
                        label: tvPage.details.isPlayable ? Localization.strings.playLiveStream : Localization.strings.streamNotReady
                        hasAction: tvPage.details.isPlayable
                        accentColor: Theme.accentTeal
                        isPrimary: true
                        KeyNavigation.down: favoriteAction
                        onPressed: tvPage.details.play()
                    }
                    TvDetailsActionButton {
                        id: favoriteAction
                        objectName: "favoriteAction"
                        Layout.fillWidth: true
                        Layout.topMargin: Units.spacingCozy
                        icon: tvPage.details.isFavorite ? "favorite" : "favorite_border"
                        label: tvPage.details.isFavorite ? Localization.strings.removeFavorite : Localization.strings.addFavorite
                        accentColor: tvPage.details.isFavorite ? Theme.accentRed : Theme.accentSky
                        KeyNavigation.up: playAction
                        onPressed: tvPage.details.toggleFavorite()
                    }
                    SlotBannerAd {
                        Layout.fillWidth: true
                        Layout.topMargin: Units.spacingXLarge
                        slot: AdSlots.ReviveAdSlot.channelsListBanner
                        maxWidth: 520
                    }
                }
            }
        }
    }

    // A phone button with a Material icon before its text: filled when highlighted, or outlined.
    component IconButton: Button {
        id: iconButton

        property string iconName
        property bool outlined

        readonly property color contentColor: highlighted ? Theme.onPrimary : Theme.primary

        flat: outlined
        contentItem: RowLayout {
            spacing: Units.spacingSmall

            Item {
                Layout.fillWidth: true
            }
            MaterialIcon {
                objectName: "icon"
                name: iconButton.iconName
                size: 18
                color: iconButton.contentColor
            }
            Text {
                text: iconButton.text
                color: iconButton.contentColor
                font: iconButton.font
            }
            Item {
                Layout.fillWidth: true
            }
        }
        background: Rectangle {
            implicitHeight: Units.touchTarget
            radius: height / 2
            color: iconButton.highlighted ? Theme.primary : "transparent"
            border.color: iconButton.outlined ? Theme.outline : "transparent"
            opacity: iconButton.enabled ? 1 : Units.opacityDisabled
        }
    }
}
