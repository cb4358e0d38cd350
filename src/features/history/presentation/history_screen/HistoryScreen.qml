pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kestrel.History
import Kestrel.Localization
import Kestrel.Router
import Kestrel.State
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
    // The list of entries while it is shown.
    property ListView shownList: null

    // The loader that shows the page hands its focus on only to a screen that asks for it.
    focus: true

    HistoryScreenState {
        id: historyState
        scope: ProviderScope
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
                    anchors.leftMargin: backButton.visible || tvBackAction.visible ? Units.spacingXxSmall
                                                                                  : Units.spacingLarge
                    anchors.rightMargin: Units.spacingLarge
                    spacing: 0

                    // TV form: the remote's way back as a control, where the focus rests while the history
                    // is empty; up from the first row reaches it.
                    TvFocusableAction {
                        id: tvBackAction
                        objectName: "tvBackAction"
                        visible: screen.tv
                        implicitWidth: Units.iconButton
                        implicitHeight: Units.iconButton
                        Layout.rightMargin: Units.spacingSmall
                        highlightRadius: Units.radiusTile
                        Accessible.role: Accessible.Button
                        Accessible.name: Localization.strings.back
                        onActivated: historyState.requestTvBack()
                        Keys.onDownPressed: event => event.accepted = body.focusList()

                        MaterialIcon {
                            anchors.centerIn: parent
                            name: "arrow_back"
                            mirrored: true
                        }
                    }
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
                id: body
                objectName: "body"

                // Moves the focus to the list's current row; false while there is none.
                // Without a return type: Qt 6.4's qmlcachegen crashes compiling it.
                function focusList() {
                    const list = screen.shownList;
                    if (!list || list.count === 0)
                        return false;
                    if (list.currentIndex < 0)
                        list.currentIndex = 0;
                    list.forceActiveFocus();
                    return true;
                }

                Layout.fillWidth: true
                Layout.fillHeight: true
                focus: true
                // Keys the list leaves unhandled: up from its first row, or any key while it is empty.
                Keys.onUpPressed: event => {
                    event.accepted = screen.tv;
                    if (event.accepted)
                        tvBackAction.forceActiveFocus();
                }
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

            // TV form: the focus arrives on the newest entry; with nothing to stand on in an empty history, on
            // the way back.
            function placeFocus() {
                if (screen.tv && !body.focusList())
                    tvBackAction.forceActiveFocus();
            }
            onValueChanged: {
                if (history.activeFocus || tvBackAction.activeFocus)
                    placeFocus();
            }
            Component.onCompleted: Qt.callLater(placeFocus) // qmllint disable type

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
                anchors.leftMargin: Units.spacingLarge
                anchors.rightMargin: Units.spacingLarge
                topMargin: Units.spacingLarge
                bottomMargin: Units.spacingLarge
                visible: history.value > 0
                focus: true
                clip: true
                spacing: Units.spacingMedium
                boundsBehavior: Flickable.StopAtBounds
                model: historyState.model
                Component.onCompleted: screen.shownList = list
                Component.onDestruction: {
                    if (screen.shownList === list)
                        screen.shownList = null;
                }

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
        implicitHeight: content.implicitHeight + 2 * Units.spacingMedium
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
            anchors.leftMargin: Units.spacingLarge
            anchors.rightMargin: Units.spacingLarge
            spacing: Units.spacingLarge

            MaterialIcon {
                name: "play_circle_outline"
                color: Theme.primary
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: Units.spacingXxSmall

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
