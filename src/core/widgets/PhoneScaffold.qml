pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kestrel.Theme
import Kestrel.Localization
import Kestrel.Router
import Kestrel.Widgets

// The phone form of the page frame: an app bar over the body and a bottom navigation bar.
ScaffoldForm {
    id: phone

    Component.onCompleted: place(bodyArea, actionRow)
    onActionsChanged: place(bodyArea, actionRow)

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
                anchors.leftMargin: 16
                anchors.rightMargin: 4
                spacing: 0

                Label {
                    objectName: "title"
                    Layout.fillWidth: true
                    text: phone.title
                    color: Theme.text
                    horizontalAlignment: Text.AlignLeft
                    elide: Label.ElideRight
                    font.pixelSize: TextStyles.titleLarge
                }
                ToolButton {
                    objectName: "historyAction"
                    visible: phone.showHistoryAction
                    Accessible.name: Localization.strings.watchHistory
                    ToolTip.visible: hovered
                    ToolTip.text: Localization.strings.watchHistory
                    contentItem: MaterialIcon {
                        name: "history"
                    }
                    onClicked: Router.push("/history")
                }
                Row {
                    id: actionRow
                }
            }
        }

        FocusScope {
            id: bodyArea
            Layout.fillWidth: true
            Layout.fillHeight: true
            focus: true
        }

        Rectangle {
            objectName: "bottomBar"
            Layout.fillWidth: true
            Layout.preferredHeight: 80
            color: Theme.bottomNavBackground

            RowLayout {
                anchors.fill: parent
                spacing: 0

                Repeater {
                    model: phone.destinations

                    delegate: AbstractButton {
                        id: tab

                        required property var modelData
                        required property int index
                        readonly property bool selected: index === phone.currentIndex

                        objectName: "bottomEntry"
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        focusPolicy: Qt.TabFocus
                        checkable: false
                        checked: selected
                        Accessible.role: Accessible.PageTab
                        Accessible.name: modelData.label
                        onClicked: Router.go(modelData.location)

                        contentItem: Column {
                            spacing: 4
                            topPadding: 12

                            Rectangle {
                                anchors.horizontalCenter: parent.horizontalCenter
                                width: 64
                                height: 32
                                radius: 16
                                color: tab.selected ? Theme.bottomNavIndicator : "transparent"

                                MaterialIcon {
                                    anchors.centerIn: parent
                                    name: tab.selected ? tab.modelData.selectedIcon : tab.modelData.icon
                                    color: tab.selected ? Theme.text : Qt.rgba(Theme.text.r, Theme.text.g, Theme.text.b, 0.7)
                                }
                            }
                            Text {
                                objectName: "label"
                                anchors.horizontalCenter: parent.horizontalCenter
                                text: tab.modelData.label
                                color: Theme.text
                                font.pixelSize: Theme.bottomNavLabelSize > 0 ? Theme.bottomNavLabelSize : 12
                                font.weight: Theme.bottomNavLabelWeight
                            }
                        }
                    }
                }
            }
        }
    }
}
