pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kestrel.AppUpdate
import Kestrel.Localization
import Kestrel.Theme
import Kestrel.Widgets

// Shown in place of every page while the installed version is not the allowed one: why the app stops, both
// versions, and one Update button that opens the update address. There is no way past it. The card's content
// starts at the leading edge (the right in Arabic). On TV the button takes the focus once the screen's first
// frame is out, and again when the interface switches to TV while the screen is up.
FocusScope {
    id: screen

    required property appVersionGateState gateState
    required property bool isTv

    readonly property string allowedVersionText: gateState.allowedVersion || "-"
    property bool focusRequested: false

    // The button takes the focus at the end of the next frame, if the screen is still shown then.
    function requestUpdateButtonFocus() {
        if (!isTv)
            return;
        focusRequested = true;
        if (Window.window)
            Window.window.update();
    }

    onIsTvChanged: requestUpdateButtonFocus()
    Component.onCompleted: requestUpdateButtonFocus()

    Connections {
        target: screen.Window.window
        enabled: screen.focusRequested

        function onFrameSwapped() {
            screen.focusRequested = false;
            if (screen.visible && screen.isTv)
                updateButton.forceActiveFocus();
        }
    }

    DiagonalBackdrop {
        anchors.fill: parent
    }

    Flickable {
        id: scroller

        anchors.fill: parent
        contentWidth: width
        // At least the height of the screen, so that the card sits in the middle.
        contentHeight: Math.max(height, card.height + 2 * card.margin)
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        Rectangle {
            id: card

            readonly property int margin: 24
            readonly property int padding: Units.spacingWide

            objectName: "requiredUpdateCard"
            anchors.horizontalCenter: parent.horizontalCenter
            y: (scroller.contentHeight - height) / 2
            width: Math.min(Units.contentMaxWidth, scroller.width - 2 * margin)
            height: content.implicitHeight + 2 * padding
            radius: Theme.cardRadius
            color: Theme.cardColor
            border.width: 1
            border.color: Theme.cardBorder

            Column {
                id: content

                x: card.padding
                y: card.padding
                width: card.width - 2 * card.padding

                MaterialIcon {
                    anchors.left: parent.left
                    name: "system_update"
                    size: 56
                    color: Theme.primary
                }
                Item { width: 1; height: 18 }
                Text {
                    objectName: "title"
                    width: content.width
                    text: Localization.strings.updateRequiredTitle
                    color: Theme.text
                    font.pixelSize: TextStyles.headlineSmall
                    font.weight: Font.Black
                    horizontalAlignment: Text.AlignLeft
                    wrapMode: Text.Wrap
                }
                Item { width: 1; height: 12 }
                Text {
                    objectName: "message"
                    width: content.width
                    text: Localization.strings.updateRequiredMessage(screen.gateState.installedVersion,
                                                                     screen.allowedVersionText)
                    color: Theme.text
                    font.pixelSize: TextStyles.bodyLarge
                    lineHeight: TextStyles.paragraphLineHeight
                    horizontalAlignment: Text.AlignLeft
                    wrapMode: Text.Wrap
                }
                Item { width: 1; height: 18 }
                Text {
                    objectName: "currentVersion"
                    width: content.width
                    text: Localization.strings.currentVersionLabel(screen.gateState.installedVersion)
                    color: Theme.text
                    font.pixelSize: TextStyles.bodyMedium
                    horizontalAlignment: Text.AlignLeft
                    wrapMode: Text.Wrap
                }
                Item { width: 1; height: 6 }
                Text {
                    objectName: "allowedVersion"
                    width: content.width
                    text: Localization.strings.allowedVersionLabel(screen.allowedVersionText)
                    color: Theme.text
                    font.pixelSize: TextStyles.bodyMedium
                    horizontalAlignment: Text.AlignLeft
                    wrapMode: Text.Wrap
                }
                // The button's own gap around its fill belongs to the 24 above it.
                Item { width: 1; height: 24 - updateButton.ringGap }
                UpdateButton {
                    id: updateButton

                    width: content.width
                    onActivated: AppUpdate.launchAppUpdateUrl(screen.gateState.updateUrl)
                }
            }
        }
    }

    // A full-width filled button with a download icon. The focus ring shows on TV around the filled shape,
    // which keeps a small gap to it: a ring in the fill's own colour would vanish on its edge.
    component UpdateButton: TvFocusableAction {
        id: button

        readonly property int ringGap: 4

        objectName: "required-update-button"
        implicitHeight: Units.touchTarget + 2 * ringGap
        highlightRadius: Units.radiusXxLarge + ringGap
        Accessible.role: Accessible.Button
        Accessible.name: label.text

        Rectangle {
            anchors.fill: parent
            anchors.margins: button.ringGap
            radius: Units.radiusXxLarge
            color: Theme.primary
        }
        Row {
            anchors.centerIn: parent
            spacing: Units.spacingSmall

            MaterialIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: "download"
                size: 20
                color: Theme.onPrimary
            }
            Text {
                id: label

                anchors.verticalCenter: parent.verticalCenter
                text: Localization.strings.update
                color: Theme.onPrimary
                font.pixelSize: TextStyles.labelLarge
                font.weight: Font.Medium
            }
        }
    }
}
