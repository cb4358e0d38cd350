import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kestrel.Ads
import Kestrel.Channels
import Kestrel.Localization
import Kestrel.Router
import Kestrel.Theme
import Kestrel.Widgets

// The second destination. At /categories: every category as a grid of cards (one opens its channels at
// /categories/<id>), with loading, error and empty panels. At /categories/<id>: that category's channels,
// and a header action back to all categories. The channels-list banner stands above both.
//
// No ComponentBehavior: Bound here: Qt 6.4's Loader, which builds AsyncValueWidget's data view, refuses
// components of bound files.
AppScaffold {
    id: screen

    // The location shown; route.params.categoryId is the category, absent at /categories.
    property var route
    readonly property var categoryId: route?.params?.categoryId ?? null

    title: Localization.strings.categories
    currentIndex: 1
    showHistoryAction: true
    actions: [allCategoriesAction]

    // Back to every category, in place of this page; shown with a category only.
    readonly property Item allCategoriesAction: TvFocusableAction {
        objectName: "allCategoriesAction"
        visible: screen.categoryId !== null
        width: Theme.isTv ? 44 : 48
        height: width
        highlightRadius: width / 2
        Accessible.role: Accessible.Button
        Accessible.name: Localization.strings.allCategories
        ToolTip.visible: showFocusHighlight || pointer.hovered
        ToolTip.text: Localization.strings.allCategories
        onActivated: Router.go("/categories")

        HoverHandler {
            id: pointer
        }
        Rectangle {
            anchors.fill: parent
            radius: width / 2
            color: Theme.isTv ? Theme.primaryContainer : "transparent"

            MaterialIcon {
                anchors.centerIn: parent
                name: "clear"
            }
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        SlotBannerAd {
            Layout.fillWidth: true
            slot: AdSlots.ReviveAdSlot.channelsListBanner
            maxWidth: 560
        }

        // The content waits for the location: the app sets it just after building the page.
        FocusScope {
            id: content
            Layout.fillWidth: true
            Layout.fillHeight: true
            focus: true

            Repeater {
                model: screen.route && screen.categoryId === null ? 1 : 0

                AllCategories {
                    width: content.width
                    height: content.height
                    focus: true
                }
            }

            Repeater {
                model: screen.route && screen.categoryId !== null ? 1 : 0

                ChannelsList {
                    width: content.width
                    height: content.height
                    focus: true
                    categoryId: screen.categoryId
                    query: ""
                }
            }
        }
    }

    // Every category: a spinner while they load, the error panel with Retry, an empty panel or the cards.
    component AllCategories: FocusScope {
        id: all

        readonly property bool tv: Theme.isTv

        CategoriesState {
            id: categoriesState
        }

        AsyncValueWidget {
            anchors.fill: parent
            focus: true
            value: categoriesState.loadState
            loadingMessage: Localization.strings.loadingCategories
            onRetry: categoriesState.loadState.retry()
            delegate: Component {
                FocusScope {
                    focus: true

                    EmptyState {
                        objectName: "emptyPanel"
                        anchors.fill: parent
                        visible: categoriesState.model.count === 0
                        icon: "category"
                        title: Localization.strings.noCategoriesYet
                        message: Localization.strings.categoriesReturnedByApiWillAppearHere
                    }

                    CategoryCardsGrid {
                        anchors.fill: parent
                        focus: true
                        visible: categoriesState.model.count > 0
                        model: categoriesState.model
                        tv: all.tv
                    }
                }
            }
        }
    }

    // The category cards, built as they scroll into view; the arrows move between them. In TV form the
    // first card takes focus. A card opens its category's channels.
    component CategoryCardsGrid: FocusScope {
        id: cards

        property bool tv
        property CategoryListModel model

        GridView {
            id: grid

            readonly property CategoryGridLayout layout: CategoryGridLayout {
                availableWidth: cards.width
                tv: cards.tv
            }

            objectName: "categoryGrid"
            // Each cell holds a card and half a gap on every side.
            anchors.fill: parent
            anchors.leftMargin: layout.leftMargin - layout.gap / 2
            anchors.rightMargin: layout.rightMargin - layout.gap / 2
            topMargin: layout.topMargin - layout.gap / 2
            bottomMargin: layout.bottomMargin - layout.gap / 2
            cellWidth: width / layout.columns
            cellHeight: (cellWidth - layout.gap) / layout.aspectRatio + layout.gap
            focus: true
            model: cards.model
            boundsBehavior: cards.tv ? Flickable.StopAtBounds : Flickable.DragAndOvershootBounds

            delegate: FocusScope {
                id: cell

                required property int index
                required property real categoryId
                required property string name
                required property real channelsCount
                required property string iconUrl

                width: grid.cellWidth
                height: grid.cellHeight

                CategoryCard {
                    objectName: "category-card-" + cell.categoryId
                    anchors.fill: parent
                    anchors.margins: grid.layout.gap / 2
                    focus: true
                    title: cell.name
                    channelCount: cell.channelsCount
                    iconUrl: cell.iconUrl
                    tv: cards.tv
                    initialFocus: cell.index === 0
                    onActivated: Router.push("/categories/" + cell.categoryId)
                }
            }
        }
    }
}
