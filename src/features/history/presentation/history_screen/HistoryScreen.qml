pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kestrel.History
import Kestrel.Localization
import Kestrel.Router
import Kestrel.Theme
import Kestrel.Widgets

// The watch history at "/history", pushed from the history actions of the other pages: the channels played
// on this device, newest first, each with the time it was played; a row opens that channel's page (and
// records the history's channels as the list the player zaps through). A plain page with a title bar, whose
// back arrow (on the phone, when the page was pushed) pops it; in TV form the remote's back key leaves,
// debounced by the shared gate: back to the page it came from, or home when it is the only location. A
// channel played while the page is open shows up at once.
FocusScope {
    id: screen

    // The location shown; this page takes no parameters.
    property var route
    readonly property bool tv: Theme.isTv
    readonly property HistoryScreenState historyState: historyState

    HistoryScreenState {
        id: historyState
    }

    TvBackHandler {
        anchors.fill: parent
        focus: true
        active: screen.tv
        autofocus: false
        canRequestFocus: false
        onBack: historyState.requestTvBack()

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
                    anchors.leftMargin: backButton.visible ? 4 : 16
                    anchors.rightMargin: 16
                    spacing: 0

                    ToolButton {
                        id: backButton
                        objectName: "backButton"
                        visible: !screen.tv && Router.canPop
                        focusPolicy: Qt.NoFocus
                        Accessible.name: Localization.strings.back
                        contentItem: MaterialIcon {
                            name: "arrow_back"
                            mirrored: true
                        }
                        onClicked: Router.pop()
                    }
                    Label {
                        objectName: "title"
                        Layout.fillWidth: true
                        text: Localization.strings.watchHistory
                        color: Theme.text
                        elide: Label.ElideRight
                        font.pixelSize: TextStyles.titleLarge
                    }
                }
            }

            AsyncValueWidget {
                objectName: "body"
                Layout.fillWidth: true
                Layout.fillHeight: true
                value: historyState.loadState
                loadingMessage: Localization.strings.loadingWatchHistory
                onRetry: historyState.loadState.retry()
                delegate: historyComponent
            }
        }
    }

    Component {
        id: historyComponent

        FocusScope {
            id: history

            // The number of entries.
            property var value: 0

            focus: true

            EmptyState {
                objectName: "noHistoryPanel"
                anchors.fill: parent
                visible: history.value === 0
                icon: "history"
                title: Localization.strings.noWatchHistoryYet
                message: Localization.strings.playedChannelsStoredLocally
            }

            ListView {
                id: list
                objectName: "historyList"
                anchors.fill: parent
                anchors.leftMargin: 16
                anchors.rightMargin: 16
                topMargin: 16
                bottomMargin: 16
                visible: history.value > 0
                focus: true
                clip: true
                spacing: 12
                boundsBehavior: Flickable.StopAtBounds
                model: historyState.model

                delegate: HistoryRow {
                    width: list.width
                }
            }
        }
    }

    // One entry: the play icon, the channel's name over the time it was played, and a chevron. A tap, or
    // Enter/Return/Select with the focus on it, opens the channel's page.
    component HistoryRow: TvFocusableAction {
        id: row

        required property real channelId
        required property string name
        required property string watchedAt

        objectName: "historyRow"
        focus: ListView.isCurrentItem
        implicitHeight: content.implicitHeight + 24
        Accessible.role: Accessible.Button
        Accessible.name: name
        onActivated: {
            historyState.recordLineup();
            Router.push("/channels/" + channelId);
        }

        Rectangle {
            anchors.fill: parent
            radius: row.highlightRadius
            color: Theme.surfaceContainerHigh
        }
        RowLayout {
            id: content
            anchors.fill: parent
            anchors.leftMargin: 16
            anchors.rightMargin: 16
            spacing: 16

            MaterialIcon {
                name: "play_circle_outline"
                color: Theme.primary
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 4

                Text {
                    objectName: "name"
                    Layout.fillWidth: true
                    text: row.name
                    color: Theme.text
                    horizontalAlignment: Text.AlignLeft
                    elide: Text.ElideRight
                    font.pixelSize: TextStyles.titleMedium
                }
                Text {
                    objectName: "watchedAt"
                    Layout.fillWidth: true
                    text: row.watchedAt
                    color: Theme.secondaryText
                    horizontalAlignment: Text.AlignLeft
                    elide: Text.ElideRight
                    font.pixelSize: TextStyles.bodyMedium
                }
            }
            MaterialIcon {
                name: "chevron_right"
                mirrored: true
            }
        }
    }
}
