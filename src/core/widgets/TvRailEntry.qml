pragma ComponentBehavior: Bound
import QtQuick
import Kestrel.Theme
import Kestrel.Widgets

// One destination of the TV rail: icon and label, a pill behind the selected one.
TvFocusableAction {
    id: entry

    required property var modelData
    property bool selected

    objectName: "railEntry"
    height: Units.rowHeight
    highlightRadius: Units.radiusWide
    Accessible.role: Accessible.PageTab
    Accessible.name: modelData.label
    Accessible.selected: selected

    Rectangle {
        anchors.fill: parent
        radius: Units.radiusWide
        color: entry.selected ? Theme.railIndicator : "transparent"
    }
    Row {
        anchors.verticalCenter: parent.verticalCenter
        x: Units.spacingLarge
        spacing: Units.spacingMedium

        MaterialIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: entry.selected ? entry.modelData.selectedIcon : entry.modelData.icon
            size: entry.selected ? Theme.railSelectedIconSize : Theme.railUnselectedIconSize
            color: entry.selected ? Theme.railSelectedIcon : Theme.railUnselectedIcon
        }
        Text {
            objectName: "label"
            anchors.verticalCenter: parent.verticalCenter
            width: entry.width - 16 - 12 - Theme.railSelectedIconSize - 8
            text: entry.modelData.label
            elide: Text.ElideRight
            color: entry.selected ? Theme.railSelectedIcon : Theme.railUnselectedIcon
            font.pixelSize: entry.selected ? Theme.railSelectedLabelSize : Theme.railUnselectedLabelSize
            font.weight: entry.selected ? Theme.railSelectedLabelWeight : Theme.railUnselectedLabelWeight
        }
    }
}
