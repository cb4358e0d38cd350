pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Qt5Compat.GraphicalEffects as Effects
import Kestrel.Ads
import Kestrel.Localization
import Kestrel.Router
import Kestrel.Settings
import Kestrel.State
import Kestrel.Storage
import Kestrel.Theme
import Kestrel.Widgets

// The fourth destination: one scrolling column with the interface language, the interface form (its Change
// button opens the view-mode choice), the switch that reopens the last watched channel at start, a note that
// favorites and history stay on the device, the update download, and the built-in poster. On TV the remote's up and down arrows walk the controls in that order
// and the column follows the focus; the display-mode card is framed while the focus is inside it. The screen
// holds no state: it follows the language and the interface form as they change. A language or resume choice
// that cannot be saved shows a notice (it holds for the run).
AppScaffold {
    id: screen

    // The location shown; this page takes no parameters.
    property var route
    readonly property real margin: Theme.isTv ? 24 : 16

    // Moves the focus to the previous or next control of the column; at either end the key passes on.
    function step(event: KeyEvent, forward: bool) {
        const next = screen.Window.activeFocusItem?.nextItemInFocusChain(forward);
        for (let item = next; item; item = item.parent) {
            if (item === column) {
                next.forceActiveFocus(Qt.TabFocusReason);
                return;
            }
        }
        event.accepted = false;
    }

    title: Localization.strings.settings
    currentIndex: 3
    showHistoryAction: true

    SettingsScreenState {
        id: screenState
        scope: ProviderScope
    }

    Connections {
        target: AppSettings
        function onSaveFailed() {
            toast.open();
        }
    }

    Notice {
        id: toast
        objectName: "toast"
        text: Localization.strings.unableToSaveSetting
    }

    FocusScrollView {
        anchors.fill: parent
        // The column scrolls under the page header, not over it.
        clip: true
        contentHeight: column.implicitHeight + 2 * screen.margin

        ColumnLayout {
            id: column

            x: screen.margin
            y: screen.margin
            width: parent.width - 2 * screen.margin
            spacing: Units.spacingLarge
            Keys.onUpPressed: event => screen.step(event, false)
            Keys.onDownPressed: event => screen.step(event, true)

            SettingsCard {
                objectName: "languageCard"

                ListRow {
                    Layout.fillWidth: true
                    iconName: "language"
                    title: Localization.strings.language
                    subtitle: Localization.strings.chooseAppLanguage
                }
                // The control the page starts on in the TV form.
                AppLanguageSelector {
                    objectName: "languageSelector"
                    focus: true
                    Layout.fillWidth: true
                    Layout.topMargin: Units.spacingCozy
                }
            }

            SettingsFocusHighlight {
                objectName: "displayModeHighlight"
                Layout.fillWidth: true
                active: Theme.isTv

                SettingsCard {
                    objectName: "displayModeCard"
                    width: parent.width

                    ListRow {
                        Layout.fillWidth: true
                        iconName: Theme.isTv ? "tv" : "smartphone"
                        title: Localization.strings.displayMode
                        subtitle: Localization.strings.displayModeActive(AppSettings.viewMode)

                        FilledButton {
                            objectName: "changeButton"
                            text: Localization.strings.change
                            onActivated: Router.push("/view-mode")
                        }
                    }
                }
            }

            SettingsCard {
                objectName: "resumeCard"

                ListRow {
                    Layout.fillWidth: true
                    iconName: "play_circle_outline"
                    title: Localization.strings.resumeLastChannelOnStart
                    subtitle: Localization.strings.resumeLastChannelOnStartDescription

                    SettingsSwitch {
                        objectName: "resumeSwitch"
                        Layout.alignment: Qt.AlignVCenter
                        checked: AppSettings.resumeOnStart
                        Accessible.name: Localization.strings.resumeLastChannelOnStart
                        onActivated: AppSettings.resumeOnStart = !checked
                    }
                }
            }

            SettingsCard {
                objectName: "localDataCard"

                ListRow {
                    Layout.fillWidth: true
                    iconName: "storage"
                    title: Localization.strings.localConveniences
                    subtitle: Localization.strings.localConveniencesDescription
                }
            }

            SettingsCard {
                objectName: "updateCard"

                ListRow {
                    Layout.fillWidth: true
                    iconName: "system_update"
                    title: Localization.strings.update
                    subtitle: Localization.strings.updateSettingsDescription

                    FilledButton {
                        objectName: "updateButton"
                        text: Localization.strings.update
                        onActivated: screenState.openUpdate()
                    }
                }
            }

            DefaultPosterAd {
                objectName: "settingsPoster"
                Layout.fillWidth: true
                maxWidth: Theme.isTv ? 360 : 260
                cornerRadius: Units.radiusSheet
            }
        }
    }

    // A rounded panel in the card colours; what it holds is stacked inside its padding.
    component SettingsCard: Rectangle {
        default property alias content: cardColumn.data

        Layout.fillWidth: true
        implicitHeight: cardColumn.implicitHeight + 2 * cardColumn.y
        radius: Theme.cardRadius
        color: Theme.cardColor
        border.width: 1
        border.color: Theme.cardBorder

        ColumnLayout {
            id: cardColumn

            x: Units.spacingRoomy
            y: Units.spacingRoomy
            width: parent.width - 2 * x
            spacing: 0
        }
    }

    // An icon tile, a title over a subtitle, and whatever trails them (an action button).
    component ListRow: RowLayout {
        id: row

        property string iconName
        property string title
        property string subtitle

        spacing: Units.spacingCozy

        Rectangle {
            Layout.alignment: Qt.AlignTop
            implicitWidth: Units.iconButton
            implicitHeight: Units.iconButton
            radius: Units.radiusCozy
            color: Theme.primaryContainer

            MaterialIcon {
                objectName: "icon"
                anchors.centerIn: parent
                name: row.iconName
                color: Theme.primary
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Units.spacingXxSmall

            Text {
                objectName: "title"
                Layout.fillWidth: true
                text: row.title
                color: Theme.text
                font.pixelSize: TextStyles.titleMedium
                font.weight: Font.Bold
                horizontalAlignment: Text.AlignLeft
                wrapMode: Text.Wrap
            }
            Text {
                objectName: "subtitle"
                Layout.fillWidth: true
                text: row.subtitle
                color: Theme.secondaryText
                font.pixelSize: TextStyles.bodyMedium
                horizontalAlignment: Text.AlignLeft
                wrapMode: Text.Wrap
            }
        }
    }

    // A filled button in the primary colour. Its focus ring keeps a small gap to the fill, where a ring in
    // the fill's own colour would vanish.
    component FilledButton: TvFocusableAction {
        id: button

        readonly property int ringGap: 4
        property string text

        implicitWidth: label.implicitWidth + 2 * Units.spacingXLarge + 2 * ringGap
        implicitHeight: Units.chipHeight + 2 * ringGap
        highlightRadius: Units.radiusXLarge + ringGap
        Accessible.role: Accessible.Button
        Accessible.name: text

        Rectangle {
            anchors.fill: parent
            anchors.margins: button.ringGap
            radius: Units.radiusXLarge
            color: Theme.primary
        }
        Text {
            id: label

            objectName: "label"
            anchors.centerIn: parent
            text: button.text
            color: Theme.onPrimary
            font.pixelSize: TextStyles.labelLarge
            font.weight: Font.Bold
        }
    }

    // An on/off switch: a pill-shaped track, filled in the primary colour when on, with the thumb at the end
    // side. Like the buttons, its focus ring keeps a gap to the track.
    component SettingsSwitch: TvFocusableAction {
        id: toggle

        readonly property int ringGap: 4
        property bool checked

        implicitWidth: 52 + 2 * ringGap
        implicitHeight: 32 + 2 * ringGap
        highlightRadius: Units.radiusLarge + ringGap
        Accessible.role: Accessible.CheckBox
        Accessible.checkable: true
        Accessible.checked: checked

        Rectangle {
            id: track

            anchors.fill: parent
            anchors.margins: toggle.ringGap
            radius: height / 2
            color: toggle.checked ? Theme.primary : Theme.surfaceContainerHigh
            border.width: toggle.checked ? 0 : 2
            border.color: Theme.outline

            Rectangle {
                objectName: "thumb"
                readonly property int inset: toggle.checked ? 4 : 8

                anchors.verticalCenter: parent.verticalCenter
                anchors.left: toggle.checked ? undefined : parent.left
                anchors.right: toggle.checked ? parent.right : undefined
                anchors.leftMargin: inset
                anchors.rightMargin: inset
                width: toggle.checked ? 24 : 16
                height: width
                radius: width / 2
                color: toggle.checked ? Theme.onPrimary : Theme.outline
            }
        }
    }

    // Frames a whole card while the focus is anywhere inside it, when active (the TV form); otherwise the
    // card shows alone. It never takes the focus itself.
    component SettingsFocusHighlight: FocusScope {
        id: highlight

        property bool active
        readonly property bool focused: active && activeFocus
        default property alias child: slot.data

        implicitHeight: slot.childrenRect.height

        Effects.RectangularGlow {
            anchors.fill: parent
            glowRadius: Units.glowMedium
            cornerRadius: frame.radius + glowRadius
            color: Theme.focusGlow
            visible: highlight.active
            opacity: highlight.focused ? 1 : 0

            Behavior on opacity {
                NumberAnimation { duration: 160; easing.type: Easing.OutCubic }
            }
        }
        Item {
            id: slot

            anchors.fill: parent
        }
        Rectangle {
            id: frame

            objectName: "focusFrame"
            anchors.fill: parent
            anchors.margins: -Units.spacingXxSmall
            radius: Units.radiusHuge
            visible: highlight.active
            color: "transparent"
            border.color: highlight.focused ? Theme.focusFrame : "transparent"
            border.width: highlight.focused ? Units.focusBorderWidth : 0

            Behavior on border.color {
                ColorAnimation { duration: 160; easing.type: Easing.OutCubic }
            }
            Behavior on border.width {
                NumberAnimation { duration: 160; easing.type: Easing.OutCubic }
            }
        }
    }
}
