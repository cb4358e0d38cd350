pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kestrel.Ads
import Kestrel.Channels
import Kestrel.Favorites
import Kestrel.Localization
import Kestrel.State
import Kestrel.Theme
import Kestrel.Widgets

// The third destination, at /favorites: the channels marked on this device as a grid of cards, in the
// favorites' own order and unfiltered, under the channels-list banner. A header action reads the stored
// favorites again; the list on screen stays while they are read. Taking the last favorite off from a card
// shows the empty panel at once. In TV form, up from the grid's first row reaches the refresh action and down
// from there comes back.
AppScaffold {
    id: screen

    // The location shown; this page takes no parameters.
    property var route
    readonly property FavoritesScreenState favoritesState: favoritesState

    title: Localization.strings.favorites
    currentIndex: 2
    showHistoryAction: true
    actions: [refreshAction]

    readonly property Item refreshAction: TvFocusableAction {
        objectName: "refreshAction"
        width: Theme.isTv ? Units.iconButton : Units.touchTarget
        height: width
        highlightRadius: width / 2
        Accessible.role: Accessible.Button
        Accessible.name: Localization.strings.refreshFavorites
        ToolTip.visible: showFocusHighlight || pointer.hovered
        ToolTip.text: Localization.strings.refreshFavorites
        onActivated: favoritesState.loadState.retry()
        Keys.onDownPressed: content.forceActiveFocus()

        HoverHandler {
            id: pointer
        }
        Rectangle {
            anchors.fill: parent
            radius: width / 2
            color: Theme.isTv ? Theme.primaryContainer : "transparent"

            MaterialIcon {
                anchors.centerIn: parent
                name: "refresh"
            }
        }
    }

    FavoritesScreenState {
        id: favoritesState
        scope: ProviderScope
    }

    // The focus the page keeps in its body: where the arrow down from the header returns.
    FocusScope {
        id: content
        anchors.fill: parent
        focus: true

        ColumnLayout {
            anchors.fill: parent
            spacing: 0

            SlotBannerAd {
                objectName: "banner"
                Layout.fillWidth: true
                slot: AdSlots.ReviveAdSlot.channelsListBanner
                insets {
                    left: 16
                    top: 10
                    right: 16
                    bottom: 4
                }
                maxWidth: Units.contentMaxWidth
            }

            AsyncValueWidget {
                objectName: "favoritesBody"
                Layout.fillWidth: true
                Layout.fillHeight: true
                value: favoritesState.loadState
                loadingMessage: Localization.strings.loadingFavorites
                onRetry: favoritesState.loadState.retry()
                delegate: favoritesComponent
                // Keys the grid leaves unhandled: up from its first row.
                Keys.onUpPressed: event => {
                    event.accepted = Theme.isTv;
                    if (event.accepted)
                        screen.refreshAction.forceActiveFocus();
                }
            }
        }
    }

    Component {
        id: favoritesComponent

        FocusScope {
            id: favorites

            // The number of favorites.
            property var value: 0

            focus: true

            EmptyState {
                objectName: "noFavoritesPanel"
                anchors.fill: parent
                visible: favorites.value === 0
                icon: "favorite_border"
                title: Localization.strings.noFavoritesYet
                message: Localization.strings.favoriteChannelsMessage
            }

            Repeater {
                model: favorites.value > 0 ? 1 : 0

                ChannelsList {
                    width: favorites.width
                    height: favorites.height
                    focus: true
                    channels: screen.favoritesState.channels
                    query: ""
                    emptyMessage: Localization.strings.noFavoritesYet
                }
            }
        }
    }
}
