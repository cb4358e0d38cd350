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
    height: 56
    highlightRadius: 28
    Accessible.role: Accessible.PageTab
    Accessible.name: modelData.label
    Accessible.selected: selected

    Rectangle {
        anchors.fill: parent
        radius: 28
        color: entry.selected ? Theme.railIndicator : "transparent"
    }
    Row {
        anchors.verticalCenter: parent.verticalCenter
        x: 16
        spacing: 12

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
