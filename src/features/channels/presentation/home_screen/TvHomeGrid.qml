import QtQuick
import Kestrel.Ads
import Kestrel.Channels
import Kestrel.Theme

// The TV home layout: the channel grid with the category cards and the banner in its header, scrolled with
// the cards. Not a bound file: Qt 6.4's views cannot build a bound header component.
ChannelsList {
    id: list

    // The home screen: its state, its search field and its request to move to the channels.
    required property var page
    required property CategoriesState categories
    required property string categoriesShown
    // The category strip in the grid's header, while there is one.
    property CategoryCardStrip strip: null

    // The "All" card and the first channel card ask for the focus as they appear: the first shown wins, and
    // the "All" card when both come together (asks are answered a moment later, the strip first). Focus held
    // by a control elsewhere (the search field, the rail) stays there, unless the frame only parked it there
    // while the page had no control.
    function focusIsFree(): bool {
        const current = list.Window.activeFocusItem;
        if (current && current === list.page.parkedFocus)
            return true;
        for (let item = list; item; item = item.parent) {
            if (item === current)
                return true;
        }
        return !current;
    }
    function keepFocusOnStrip() {
        if (list.strip)
            list.strip.takeFocus();
    }
    // The header grows as the categories and the banner arrive: the focused strip stays in view.
    function revealFocusedStrip() {
        if (list.strip && list.strip.activeFocus)
            list.showHeader();
    }
    function claimInitialFocus() {
        if (!list.focusIsFree())
            return;
        // The grid may already have scrolled to its current card (a page built on a list it already had):
        // the strip comes back into view with the focus.
        if (list.strip && list.strip.takeFocus()) {
            list.showHeader();
            return;
        }
        const card = list.firstChannelCard();
        if (card)
            card.forceActiveFocus();
    }

    tv: true
    focusOnArrival: false
    categoryId: page.homeState.selectedCategoryId
    query: page.homeState.query
    // The header's references to the layout are unqualified to qmllint: a bound component would be, but Qt
    // 6.4's views cannot build one.
    // qmllint disable unqualified
    header: Component {
        Column {
            width: list.width
            onHeightChanged: Qt.callLater(list.revealFocusedStrip) // qmllint disable type

            CategoryCardStrip {
                width: parent.width
                screenState: list.page.homeState
                categories: list.categories
                shown: list.categoriesShown
                onShownChanged: Qt.callLater(list.claimInitialFocus) // qmllint disable type
                onLeavingDown: list.focusFirstChannel()
                onLeavingUp: list.page.focusTvSearch()
                Component.onCompleted: list.strip = this
                Component.onDestruction: {
                    if (list && list.strip === this) // the layout may go first, as the page closes
                        list.strip = null;
                }
            }
            SlotBannerAd {
                anchors.horizontalCenter: parent.horizontalCenter
                width: parent.width - 2 * Units.spacingXLarge
                slot: AdSlots.ReviveAdSlot.homeBanner
                maxWidth: 620
            }
        }
    }
    // qmllint enable unqualified
    // Up from the grid's first row reaches the category strip.
    Keys.onUpPressed: event => {
        event.accepted = list.strip !== null && list.strip.takeFocus();
        if (event.accepted)
            list.showHeader();
    }
    onShownChanged: Qt.callLater(list.claimInitialFocus) // qmllint disable type
    // A category chosen on the strip refills the grid, whose new current card would take the focus: it stays on
    // the strip, where the choice was made.
    onCategoryIdChanged: {
        if (!list.strip || !list.strip.activeFocus)
            return;
        Qt.callLater(list.keepFocusOnStrip); // qmllint disable type
    }
    Component.onCompleted: Qt.callLater(list.claimInitialFocus) // qmllint disable type

    Connections {
        target: list.page

        // Down from the search field: to the first channel, else (no channel matches) to the category strip;
        // with neither the focus stays in the field.
        function onMoveToTvChannels() {
            if (!list.focusFirstChannel() && !(list.strip && list.strip.takeFocus()))
                list.page.focusTvSearch();
        }
    }
}
