pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Shapes
import Kestrel.Channels
import Kestrel.Localization
import Kestrel.Router
import Kestrel.State
import Kestrel.Theme
import Kestrel.Widgets

// The channels of one category (or all of them) as a grid of cards, filtered by the search text: pulsing
// placeholders while the list loads, an error panel with Retry when it fails, the cards or an empty panel
// once it is there. A screen with a list of its own (the favorites) gives it in `channels`: it shows at once,
// without loading, failure or pull-to-refresh. A card opens its channel's page; its heart adds or removes a
// favorite, and a failed change shows a short message at the bottom. On the phone, pulling the grid down
// refreshes the list and the favorites; in TV form the first card takes focus (unless the page decides) and
// the arrows move between cards. Opening a channel records the channels shown, in order, as the list the
// player zaps through.
Item {
    id: list

    // The category shown; null shows every channel.
    property var categoryId: null
    // A ready list of channels from a C++ state object, shown in place of the category's; null follows the
    // category.
    property var channels: null
    property string query
    // The empty panel's title when the list has no channels; empty means "No channels found".
    property string emptyMessage
    // Content above the grid in TV form (a category strip, a banner), scrolled with the cards.
    property Component header
    property bool tv: Theme.isTv
    // In TV form, whether the grid takes the focus as it appears; a page that places the focus itself sets
    // it off.
    property bool focusOnArrival: tv
    readonly property ChannelsListState listState: listState
    // The grid of cards while it is shown.
    property GridView shownGrid: null
    // What is on screen: "loading", "error" or "data". A failure shows at once, also while the list waits to
    // be fetched again by itself or after Retry.
    readonly property string shown: !listState.refreshable ? "data" :
                                    listState.loadState ? listState.loadState.shown : "loading"

    // The card of the first channel on screen, or null while the grid shows none (loading, empty, failed).
    function firstChannelCard(): Item {
        const cell = list.shownGrid ? list.shownGrid.itemAtIndex(0) : null;
        // A cell holds its card alone, once the card is made.
        return cell && cell.children.length > 0 ? cell.children[0] : null;
    }

    // Moves the focus to the first channel card and scrolls the grid so that the card stands at 18 % of the
    // view from its top. False, with the focus left where it was, while the grid shows no card. The view
    // stays where it was while the current card changes (which also builds the first card when it is
    // scrolled far away), then glides. Without a return type: Qt 6.4's qmlcachegen crashes compiling it.
    function focusFirstChannel() {
        const grid = list.shownGrid;
        if (!grid || grid.count === 0)
            return false;
        const from = grid.contentY;
        grid.currentIndex = 0;
        grid.positionViewAtIndex(0, GridView.Contain);
        // The cell itself: the grid alone would give the focus back to its header when that had it.
        const cell = grid.itemAtIndex(0);
        cell.forceActiveFocus();
        const top = grid.originY - grid.topMargin;
        const bottom = Math.max(top, grid.originY + grid.contentHeight + grid.bottomMargin - grid.height);
        scroll.to = Math.min(bottom, Math.max(top, cell.y + cell.childrenRect.y - 0.18 * grid.height));
        grid.contentY = from;
        scroll.restart();
        return true;
    }

    // Gives item the focus as the list shows it. On a page that another covers (the favorites under a channel
    // page whose heart changed them) it only keeps the focus for when the page comes back on top.
    function takeFocus(item: Item) {
        if (list.visible)
            item.forceActiveFocus();
        else
            item.focus = true;
    }

    // Scrolls the grid back to its start, header included.
    function showHeader() {
        if (list.shownGrid)
            list.shownGrid.positionViewAtBeginning();
    }

    clip: true
    onQueryChanged: listState.model.query = query
    Component.onCompleted: listState.model.query = query

    ChannelsListState {
        id: listState
        scope: ProviderScope
        categoryId: list.categoryId
        channels: list.channels
        onFavoriteToggleFailed: {
            toast.text = Localization.strings.unableToUpdateFavorite;
            toast.open();
        }
    }

    // One panel at a time. Repeaters, not Loaders: Qt 6.4's Loader cannot build a bound component.
    Repeater {
        model: list.shown === "loading" ? 1 : 0

        ChannelGridSkeleton {
            width: list.width
            height: list.height
            tv: list.tv
            header: list.header
        }
    }

    Repeater {
        model: list.shown === "error" ? 1 : 0

        EmptyState {
            objectName: "errorPanel"
            width: list.width
            height: list.height
            icon: "cloud_off"
            title: Localization.strings.unableToLoadChannels
            message: listState.loadState.errorMessage || Localization.strings.somethingWentWrong
            action: Button {
                id: retryButton
                objectName: "retryButton"
                highlighted: true
                text: Localization.strings.retry
                contentItem: Row {
                    spacing: Units.spacingSmall

                    MaterialIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "refresh"
                        size: 18
                        color: Theme.onPrimary
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: retryButton.text
                        color: Theme.onPrimary
                        font: retryButton.font
                    }
                }
                onClicked: listState.loadState.retry()
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                Keys.onSelectPressed: clicked()
                Component.onCompleted: {
                    if (list.tv)
                        list.takeFocus(retryButton);
                }
            }
        }
    }

    Repeater {
        model: list.shown === "data" ? 1 : 0
        delegate: gridComponent
    }

    NumberAnimation {
        id: scroll
        target: list.shownGrid
        property: "contentY"
        duration: Units.durationFade
        easing.type: Easing.OutCubic
    }

    Notice {
        id: toast
        objectName: "toast"
    }

    Component {
        id: gridComponent

        Item {
            width: list.width
            height: list.height

            GridView {
                id: grid
                objectName: "grid"

                readonly property ChannelGridLayout layout: ChannelGridLayout {
                    availableWidth: list.width
                    tv: list.tv
                }
                // How far the phone grid is pulled down past its top, and how far refreshes on release.
                readonly property real pull: Math.max(0, -verticalOvershoot)
                readonly property real pullToRefresh: 72

                // Each cell holds a card and half a gap on every side.
                anchors.fill: parent
                anchors.leftMargin: layout.leftMargin - layout.gap / 2
                anchors.rightMargin: layout.rightMargin - layout.gap / 2
                topMargin: layout.topMargin - layout.gap / 2
                bottomMargin: layout.bottomMargin - layout.gap / 2
                cellWidth: width / layout.columns
                cellHeight: (cellWidth - layout.gap) / layout.aspectRatio + layout.gap
                model: listState.model
                header: list.tv ? list.header : null
                boundsBehavior: list.tv ? Flickable.StopAtBounds : Flickable.DragAndOvershootBounds
                Component.onCompleted: {
                    list.shownGrid = grid;
                    if (list.tv && list.focusOnArrival)
                        list.takeFocus(grid);
                }
                Component.onDestruction: {
                    if (list.shownGrid === grid)
                        list.shownGrid = null;
                }
                onDragEnded: {
                    if (!list.tv && listState.refreshable && pull >= pullToRefresh)
                        listState.refresh();
                }

                delegate: FocusScope {
                    id: cell

                    required property var model
                    required property real channelId

                    width: grid.cellWidth
                    height: grid.cellHeight

                    ChannelCard {
                        anchors.fill: parent
                        anchors.margins: grid.layout.gap / 2
                        focus: true
                        channelId: cell.channelId
                        name: cell.model.name
                        logoUrl: cell.model.logoUrl
                        isLive: cell.model.isLive
                        isFavorite: cell.model.isFavorite
                        tv: list.tv
                        onOpened: {
                            listState.recordLineup();
                            Router.push("/channels/" + cell.channelId);
                        }
                        onFavoriteToggled: listState.toggleFavorite(cell.channelId)
                    }
                }
            }

            // Below the header, in place of the cards. Not the grid's footer: Qt 6.4's views cannot build a
            // bound component.
            EmptyState {
                objectName: "emptyPanel"
                visible: grid.count === 0
                y: grid.headerItem ? grid.headerItem.y + grid.headerItem.height - grid.contentY : 0
                width: parent.width
                height: Math.max(implicitHeight, parent.height - y)
                icon: "tv"
                title: listState.refreshable && listState.model.emptyMessageKind === ChannelListModel.NoMatches
                       ? Localization.strings.noMatches
                       : list.emptyMessage || Localization.strings.noChannelsFound
                message: Localization.strings.tryAnotherSearchOrCheckApi
            }

            // The pull-to-refresh ring: fills as the grid is pulled and refreshes once full on release.
            Shape {
                objectName: "pullIndicator"
                anchors.horizontalCenter: parent.horizontalCenter
                y: Math.min(grid.pull, grid.pullToRefresh) / 2
                width: 28
                height: 28
                visible: listState.refreshable && grid.pull > 0
                opacity: Math.min(1, grid.pull / grid.pullToRefresh)

                ShapePath {
                    strokeColor: Theme.primary
                    strokeWidth: 2.5
                    fillColor: "transparent"
                    capStyle: ShapePath.RoundCap

                    PathAngleArc {
                        centerX: 14
                        centerY: 14
                        radiusX: 11
                        radiusY: 11
                        startAngle: -90
                        sweepAngle: 360 * Math.min(1, grid.pull / grid.pullToRefresh)
                    }
                }
            }
        }
    }
}
