pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kestrel.Theme
import Kestrel.Localization
import Kestrel.State

// Shows an asynchronous provider's state: a spinner over `loadingMessage` while it loads (also while it
// re-runs after a failure or recomputes for a changed dependency), the previous outcome while it refreshes
// after an explicit Retry, an error panel with a Retry button, or `delegate` for the loaded value. A
// delegate that declares a `value` property gets the loaded value bound to it. In the TV form the error
// panel's Retry takes the focus when nothing else on the page holds it (the loading panel has no control), so
// that the remote can reach it.
Item {
    id: widget

    required property LoadStateHandle value
    property Component delegate
    property string loadingMessage

    signal retry

    // What is on screen: "loading", "error" or "data".
    readonly property string shown: {
        const state = widget.value;
        if (!state || (state.status === LoadStateHandle.Loading && !state.isRefreshing))
            return "loading";
        if (state.status === LoadStateHandle.Error || state.hasError)
            return "error";
        return "data";
    }

    // Whether the focus is on the widget's page around it (or in it) rather than on a control elsewhere.
    function focusAroundWidget() {
        const focused = widget.Window.activeFocusItem;
        if (!focused)
            return true;
        for (let item = widget; item; item = item.parent) {
            if (item === focused)
                return true;
        }
        for (let item = focused; item; item = item.parent) {
            if (item === widget)
                return true;
        }
        return false;
    }

    onShownChanged: {
        if (shown === "error" && Theme.isTv && widget.visible && focusAroundWidget())
            retryButton.forceActiveFocus();
    }

    implicitWidth: shown === "data" ? content.implicitWidth : shown === "error" ? errorPanel.implicitWidth :
                                                                                  loadingPanel.implicitWidth
    implicitHeight: shown === "data" ? content.implicitHeight : shown === "error" ? errorPanel.implicitHeight :
                                                                                    loadingPanel.implicitHeight

    // A Repeater and not a Loader: Qt 6.4's Loader refuses components of files with ComponentBehavior: Bound.
    Item {
        id: content

        property Item item: null

        anchors.fill: parent
        implicitWidth: item ? item.implicitWidth : 0
        implicitHeight: item ? item.implicitHeight : 0

        Repeater {
            model: widget.shown === "data" && widget.delegate ? 1 : 0
            delegate: widget.delegate
            onItemAdded: (index, item) => {
                item.anchors.fill = content;
                if (item.hasOwnProperty("value"))
                    item.value = Qt.binding(() => widget.value.value);
                content.item = item;
            }
            onItemRemoved: content.item = null
        }
    }

    Item {
        id: loadingPanel
        anchors.fill: parent
        visible: widget.shown === "loading"
        implicitWidth: loadingColumn.implicitWidth
        implicitHeight: loadingColumn.implicitHeight

        ColumnLayout {
            id: loadingColumn
            anchors.centerIn: parent
            width: Math.min(implicitWidth, loadingPanel.width)
            spacing: Units.spacingLarge

            BusyIndicator {
                Layout.alignment: Qt.AlignHCenter
                running: loadingPanel.visible
            }
            Text {
                objectName: "loadingMessage"
                Layout.fillWidth: true
                text: widget.loadingMessage
                color: Theme.text
                font.pixelSize: TextStyles.bodyMedium
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
            }
        }
    }

    Item {
        id: errorPanel
        anchors.fill: parent
        visible: widget.shown === "error"
        implicitWidth: errorColumn.implicitWidth + 2 * Units.spacingXxLarge
        implicitHeight: errorColumn.implicitHeight + 2 * Units.spacingXxLarge

        ColumnLayout {
            id: errorColumn
            anchors.centerIn: parent
            width: Math.min(implicitWidth, errorPanel.width - 2 * Units.spacingXxLarge)
            spacing: 0

            MaterialIcon {
                Layout.alignment: Qt.AlignHCenter
                name: "cloud_off"
                size: 48
            }
            Text {
                objectName: "errorMessage"
                Layout.fillWidth: true
                Layout.topMargin: Units.spacingMedium
                text: widget.value?.errorMessage || Localization.strings.somethingWentWrong
                color: Theme.text
                font.pixelSize: TextStyles.bodyLarge
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
            }
            Button {
                id: retryButton
                objectName: "retryButton"
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: Units.spacingLarge
                highlighted: true
                text: Localization.strings.retry
                contentItem: Row {
                    spacing: Units.spacingSmall

                    MaterialIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "refresh"
                        size: 18
                        color: Theme.onPrimary
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: retryButton.text
                        color: Theme.onPrimary
                        font: retryButton.font
                    }
                }
                onClicked: widget.retry()
                // Remote controls select with Enter and Select as well as Space.
                Keys.onReturnPressed: widget.retry()
                Keys.onEnterPressed: widget.retry()
                Keys.onSelectPressed: widget.retry()
            }
        }
    }
}
