pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kestrel.Channels
import Kestrel.Localization
import Kestrel.Theme

// The phone's category tabs: pill placeholders while the categories load, one line of error text when they
// fail, else "All" and one tab per category in list order. A tap selects; the selected tab is filled.
Item {
    id: strip

    required property HomeScreenState screenState
    required property CategoriesState categories
    // "loading", "error" or "data".
    required property string shown

    implicitHeight: 60

    Row {
        objectName: "categorySkeleton"
        anchors.verticalCenter: parent.verticalCenter
        x: Units.spacingMedium
        spacing: Units.spacingSmall
        visible: strip.shown === "loading"

        Repeater {
            model: 5

            Rectangle {
                required property int index

                objectName: "skeletonPill"
                width: 68 + 18 * (index % 3)
                height: Units.chipHeight
                radius: Units.radiusXLarge
                color: Theme.cardColor
                border.color: Theme.cardBorder
            }
        }
    }

    Text {
        objectName: "categoriesError"
        anchors.verticalCenter: parent.verticalCenter
        x: Units.spacingLarge
        width: parent.width - 2 * Units.spacingLarge
        visible: strip.shown === "error"
        text: Localization.strings.categoriesCouldNotBeLoaded
        color: Theme.secondaryText
        horizontalAlignment: Text.AlignLeft
        elide: Text.ElideRight
        font.pixelSize: TextStyles.bodyMedium
    }

    HorizontalStrip {
        anchors.fill: parent
        visible: strip.shown === "data"
        contentWidth: tabs.width + 2 * Units.spacingMedium

        Row {
            id: tabs
            objectName: "categoryTabs"
            anchors.verticalCenter: parent.verticalCenter
            x: Units.spacingMedium
            spacing: Units.spacingSmall

            CategoryNameTab {
                objectName: "category-name-all"
                text: Localization.strings.all
                selected: strip.screenState.selectedCategoryId === undefined
                onClicked: strip.screenState.selectedCategoryId = null
            }
            Repeater {
                model: strip.categories.model

                CategoryNameTab {
                    required property real categoryId
                    required property string name

                    objectName: "category-name-" + categoryId
                    text: name
                    selected: strip.screenState.selectedCategoryId === categoryId
                    onClicked: strip.screenState.selectedCategoryId = categoryId
                }
            }
        }
    }

    // A pill-shaped tab, at most 168 wide, announced as a button with its selected state.
    component CategoryNameTab: AbstractButton {
        id: tab

        property bool selected

        implicitWidth: Math.min(168, contentItem.implicitWidth + leftPadding + rightPadding)
        implicitHeight: Math.max(Units.chipHeight, contentItem.implicitHeight + topPadding + bottomPadding)
        leftPadding: Units.spacingLarge
        rightPadding: Units.spacingLarge
        Accessible.role: Accessible.Button
        Accessible.name: text
        Accessible.selected: selected

        contentItem: Text {
            text: tab.text
            color: tab.selected ? Theme.onPrimary : Theme.text
            elide: Text.ElideRight
            maximumLineCount: 1
            verticalAlignment: Text.AlignVCenter
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: TextStyles.labelLarge
            font.weight: tab.selected ? Font.Bold : Font.Medium
        }
        background: Rectangle {
            radius: height / 2
            color: tab.selected ? Theme.primary : Theme.surfaceContainerHigh
            border.color: tab.selected ? "transparent" : Theme.cardBorder

            Behavior on color {
                ColorAnimation {
                    duration: Units.durationFrame
                }
            }

            // The soft shadow under the selected tab.
            Rectangle {
                z: -1
                anchors.fill: parent
                anchors.topMargin: 3
                anchors.bottomMargin: -3
                radius: parent.radius
                color: Theme.primary
                opacity: tab.selected ? 0.25 : 0

                Behavior on opacity {
                    NumberAnimation {
                        duration: Units.durationFrame
                    }
                }
            }
        }
    }
}
