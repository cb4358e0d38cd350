pragma ComponentBehavior: Bound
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
        width: Theme.isTv ? Units.iconButton : Units.touchTarget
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
            maxWidth: Units.contentMaxWidth
        }

        // The content waits for the location: the app sets it just after building the page.
        FocusScope {
            id: content
            Layout.fillWidth: true
            Layout.fillHeight: true
            focus: true

            Repeater {
                model: screen.route && screen.categoryId === null ? 1 : 0

                AllCategoriesPanel {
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
}
