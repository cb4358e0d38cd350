pragma ComponentBehavior: Bound
import QtQuick
import Kestrel.Channels
import Kestrel.Localization
import Kestrel.Theme

// The TV category cards, 164 high: placeholder cards while the categories load, one line of error text when
// they fail, else the "All" card (every channel, counted over all categories) and one card per category in
// list order. One focus group: left and right move between the cards, up and down leave the strip.
FocusScope {
    id: strip

    required property HomeScreenState screenState
    required property CategoriesState categories
    // "loading", "error" or "data".
    required property string shown

    signal leavingUp
    signal leavingDown

    // Focuses the selected card, else the "All" card; false while no card is shown. The page calls it for
    // the strip's initial focus, which goes to the "All" card on first display.
    function takeFocus(): bool {
        const all = cards();
        if (all.length === 0)
            return false;
        (all.find(card => card.selected) ?? all[0]).forceActiveFocus();
        return true;
    }

    function cards(): list<Item> {
        if (strip.shown !== "data")
            return [];
        return Array.from(row.children).filter(child => child.objectName.startsWith("category-card-"));
    }

    // Moves the focus by step cards in reading order and scrolls the focused card into view.
    function move(step: int): bool {
        const all = cards();
        const index = all.findIndex(card => card.activeFocus);
        const next = all[index + step];
        if (index < 0 || !next)
            return false;
        next.forceActiveFocus();
        return true;
    }

    implicitHeight: 164
    Keys.onLeftPressed: event => event.accepted = move(LayoutMirroring.enabled ? 1 : -1)
    Keys.onRightPressed: event => event.accepted = move(LayoutMirroring.enabled ? -1 : 1)
    Keys.onUpPressed: strip.leavingUp()
    Keys.onDownPressed: strip.leavingDown()

    Row {
        objectName: "categoryCardSkeleton"
        anchors.verticalCenter: parent.verticalCenter
        x: Units.spacingXLarge
        spacing: Units.spacingMedium
        visible: strip.shown === "loading"

        Repeater {
            model: 5

            Rectangle {
                objectName: "skeletonCard"
                width: 156
                height: 140
                radius: Theme.cardRadius
                color: Theme.cardColor
                border.color: Theme.cardBorder
            }
        }
    }

    Text {
        objectName: "categoriesError"
        anchors.verticalCenter: parent.verticalCenter
        x: Units.spacingXLarge
        width: parent.width - 2 * Units.spacingXLarge
        visible: strip.shown === "error"
        text: Localization.strings.categoriesCouldNotBeLoaded
        color: Theme.secondaryText
        horizontalAlignment: Text.AlignLeft
        elide: Text.ElideRight
        font.pixelSize: TextStyles.bodyMedium
    }

    HorizontalStrip {
        id: flick
        anchors.fill: parent
        visible: strip.shown === "data"
        contentWidth: row.width + 2 * Units.spacingXLarge

        // Keeps the focused card in view.
        function reveal(card: Item) {
            const left = row.x + card.x - 20;
            const right = row.x + card.x + card.width + 20 - width;
            contentX = Math.max(0, Math.min(Math.max(contentX, right), left));
        }

        Row {
            id: row
            anchors.verticalCenter: parent.verticalCenter
            x: Units.spacingXLarge
            spacing: Units.spacingMedium

            CategoryCard {
                objectName: "category-card-all"
                width: 156
                title: Localization.strings.all
                fallbackIcon: "grid_view"
                channelCount: strip.categories.model.totalChannelCount // qmllint disable type
                selected: strip.screenState.selectedCategoryId === undefined
                tv: true
                initialFocus: false
                onActivated: strip.screenState.selectedCategoryId = null
                onActiveFocusChanged: {
                    if (activeFocus)
                        flick.reveal(this);
                }
            }
            Repeater {
                model: strip.categories.model

                CategoryCard {
                    required property var model

                    objectName: "category-card-" + model.categoryId
                    width: 156
                    title: model.name
                    channelCount: model.channelsCount
                    iconUrl: model.iconUrl
                    selected: strip.screenState.selectedCategoryId === model.categoryId
                    tv: true
                    initialFocus: false
                    onActivated: strip.screenState.selectedCategoryId = model.categoryId
                    onActiveFocusChanged: {
                        if (activeFocus)
                            flick.reveal(this);
                    }
                }
            }
        }
    }
}
