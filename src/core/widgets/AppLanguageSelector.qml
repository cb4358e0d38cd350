pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kestrel.Theme
import Kestrel.Localization
import Kestrel.Storage
import Kestrel.Widgets

// The interface language control. In the TV form it is a focusable button that opens a dialog listing the
// three languages; in the phone form it is a drop-down list. Picking the language already in effect changes
// and saves nothing; any other pick switches the whole interface at once and is saved in the background.
FocusScope {
    id: selector

    // 320 wide and centred, with centred text; otherwise the full width with start-aligned text.
    property bool centered: false
    // Take the focus when first shown.
    property bool autofocus: false
    // The TV form also in the phone interface.
    property bool forceTv: false

    readonly property bool tvForm: forceTv || Theme.isTv
    // The language dialog of the TV form.
    readonly property Popup dialog: languageDialog

    // The languages in the order every list shows them, with their native names.
    readonly property var languages: [
        { language: Languages.AppLanguage.en, name: "English", code: "EN" },
        { language: Languages.AppLanguage.fr, name: "Français", code: "FR" },
        { language: Languages.AppLanguage.ar, name: "العربية", code: "AR" }
    ]

    function indexOf(language: int): int {
        return Math.max(0, languages.findIndex(entry => entry.language === language));
    }

    // "Français (FR)": the language shown as the selection.
    function selectionLabel(language: int): string {
        const entry = languages[indexOf(language)];
        return entry.name + " (" + entry.code + ")";
    }

    // "FR  Français": an entry of the drop-down list.
    function listLabel(language: int): string {
        const entry = languages[indexOf(language)];
        return entry.code + "  " + entry.name;
    }

    function choose(language: int) {
        if (language !== AppSettings.language)
            AppSettings.language = language;
    }

    implicitWidth: centered ? 320 : (tvForm ? tvButton.implicitWidth : phoneSelector.implicitWidth)
    implicitHeight: tvForm ? tvButton.implicitHeight : phoneSelector.implicitHeight

    Component.onCompleted: {
        if (autofocus)
            forceActiveFocus();
    }

    // Both forms stay built; the one of the current interface form is shown and holds the focus. Equal space
    // on both sides keeps the control in the same place in both text directions.
    TvLanguageButton {
        id: tvButton

        x: (selector.width - width) / 2
        width: selector.centered ? Math.min(320, selector.width) : selector.width
        height: selector.height
        visible: selector.tvForm
        focus: selector.tvForm
        label: selector.selectionLabel(Localization.language)
        centered: selector.centered
        onActivated: languageDialog.openWith(Localization.language)
    }

    PhoneLanguageSelector {
        id: phoneSelector

        x: (selector.width - width) / 2
        width: selector.centered ? Math.min(320, selector.width) : selector.width
        height: selector.height
        visible: !selector.tvForm
        focus: !selector.tvForm
        centered: selector.centered
        languages: selector.languages
        currentIndex: selector.indexOf(Localization.language)
        displayText: selector.selectionLabel(Localization.language)
        listLabel: language => selector.listLabel(language)
        onActivated: index => selector.choose(selector.languages[index].language)
    }

    TvLanguageDialog {
        id: languageDialog

        languages: selector.languages
        onChosen: language => {
            selector.choose(language);
            close();
        }
    }

    // The remote-control form: a rounded button showing the language; its arrow points up while focused.
    component TvLanguageButton: TvFocusableAction {
        id: button

        property string label
        property bool centered

        objectName: "languageButton"
        implicitWidth: 320
        implicitHeight: 58
        highlightRadius: Units.radiusRoomy
        scale: showFocusHighlight ? 1.01 : 1.0
        Accessible.role: Accessible.Button
        Accessible.name: label

        Behavior on scale {
            NumberAnimation {
                duration: Units.durationQuick
            }
        }

        Rectangle {
            anchors.fill: parent
            radius: Units.radiusRoomy
            color: Theme.cardColor
            border.color: button.showFocusHighlight ? Theme.focusFrame :
                                                      Theme.outline
            border.width: button.showFocusHighlight ? 2.2 : 1.4
        }

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: Units.spacingCompact
            anchors.rightMargin: Units.spacingLarge
            spacing: Units.spacingMedium

            Rectangle {
                implicitWidth: 38
                implicitHeight: 38
                radius: Units.radiusMedium
                color: Theme.selectedFill

                MaterialIcon {
                    anchors.centerIn: parent
                    name: "language"
                    size: 22
                    color: Theme.primary
                }
            }
            Text {
                objectName: "label"
                Layout.fillWidth: true
                text: button.label
                color: Theme.text
                font.pixelSize: TextStyles.bodyLarge
                font.weight: Font.DemiBold
                elide: Text.ElideRight
                maximumLineCount: 1
                horizontalAlignment: button.centered ? Text.AlignHCenter : Text.AlignLeft
            }
            MaterialIcon {
                objectName: "trailingArrow"
                name: button.showFocusHighlight ? "keyboard_arrow_up" : "keyboard_arrow_down"
                color: Theme.text
            }
        }
    }

    // The touch form: a language tile and a drop-down list inside one rounded box.
    component PhoneLanguageSelector: FocusScope {
        id: box

        property bool centered
        property var languages
        property alias currentIndex: combo.currentIndex
        property alias displayText: combo.displayText
        property var listLabel
        signal activated(int index)

        implicitWidth: 320
        implicitHeight: Units.rowHeight

        Rectangle {
            anchors.fill: parent
            radius: Theme.cardRadius
            color: Theme.cardColor
            border.color: Theme.cardBorder
            border.width: 1
        }

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: Units.spacingSmall
            anchors.rightMargin: Units.spacingXxSmall
            spacing: Units.spacingSmall

            Rectangle {
                implicitWidth: 36
                implicitHeight: 36
                radius: Units.radiusSmall
                color: Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.14)

                MaterialIcon {
                    anchors.centerIn: parent
                    name: "language"
                    size: 20
                    color: Theme.primary
                }
            }
            ComboBox {
                id: combo

                objectName: "languageDropDown"
                Layout.fillWidth: true
                focus: true
                flat: true
                model: box.languages
                background: null
                Accessible.name: displayText
                onActivated: index => box.activated(index)

                contentItem: Text {
                    leftPadding: Units.spacingSmall
                    rightPadding: combo.indicator ? combo.indicator.width + Units.spacingXxSmall : Units.spacingXxSmall
                    text: combo.displayText
                    color: Theme.text
                    font.pixelSize: TextStyles.bodyLarge
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    verticalAlignment: Text.AlignVCenter
                    horizontalAlignment: box.centered ? Text.AlignHCenter : Text.AlignLeft
                }
                delegate: ItemDelegate {
                    required property var modelData
                    required property int index

                    width: ListView.view ? ListView.view.width : implicitWidth
                    highlighted: combo.highlightedIndex === index
                    text: box.listLabel(modelData.language)
                }
            }
        }
    }

    // The modal list of languages; the language in effect is marked and holds the focus when it opens.
    component TvLanguageDialog: Popup {
        id: dialog

        // The language in effect when the dialog opened: marked with a check and focused first.
        property int current
        property var languages
        signal chosen(int language)

        function openWith(language: int) {
            current = language;
            const index = languages.findIndex(entry => entry.language === language);
            const option = options.itemAt(index);
            if (option)
                option.focus = true;
            open();
        }

        parent: Overlay.overlay
        anchors.centerIn: parent
        width: Math.min(420, parent ? parent.width - 48 : 420)
        modal: true
        focus: true
        padding: Units.spacingXxLarge
        // The back keys close it through the handler below.
        closePolicy: Popup.CloseOnPressOutside

        background: Rectangle {
            radius: Units.radiusWide
            color: Theme.cardColor
            border.color: Theme.hairline
        }
        Overlay.modal: Rectangle {
            color: Theme.modalScrim
        }

        // Escape, Backspace and the remote's Back all close it (Popup itself knows Escape, and Back only on
        // Android), debounced like every other back press.
        TvBackHandler {
            width: parent.width
            implicitHeight: column.implicitHeight
            focus: true
            canRequestFocus: false
            onBack: dialog.close()

            ColumnLayout {
                id: column
                width: parent.width
                // The dialog lies above the page, outside the window content that carries the text direction.
                LayoutMirroring.enabled: Localization.rightToLeft
                LayoutMirroring.childrenInherit: true
                spacing: 0

                Text {
                    Layout.fillWidth: true
                    text: Localization.strings.language
                    color: Theme.text
                    font.pixelSize: TextStyles.titleLarge
                    font.weight: Font.Bold
                    horizontalAlignment: Text.AlignLeft
                }
                Text {
                    Layout.fillWidth: true
                    Layout.topMargin: Units.spacingXSmall
                    Layout.bottomMargin: Units.spacingRoomy
                    text: Localization.strings.chooseAppLanguage
                    color: Theme.secondaryText
                    font.pixelSize: TextStyles.bodyMedium
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignLeft
                }
                Repeater {
                    id: options

                    model: dialog.languages

                    TvLanguageOption {
                        required property var modelData
                        required property int index

                        Layout.fillWidth: true
                        Layout.topMargin: index > 0 ? Units.spacingCompact : 0
                        objectName: "languageOption_" + modelData.code
                        name: modelData.name
                        code: modelData.code
                        selected: modelData.language === dialog.current
                        onActivated: dialog.chosen(modelData.language)
                        Keys.onUpPressed: options.itemAt(index - 1)?.forceActiveFocus()
                        Keys.onDownPressed: options.itemAt(index + 1)?.forceActiveFocus()
                    }
                }
            }
        }
    }

    // One language of the dialog: its native name and code, with a check when it is the one in effect.
    component TvLanguageOption: TvFocusableAction {
        id: option

        property string name
        property string code
        property bool selected
        readonly property bool active: selected || showFocusHighlight

        implicitWidth: 280
        implicitHeight: Units.rowHeight
        highlightRadius: Units.radiusLarge
        scale: showFocusHighlight ? 1.01 : 1.0
        Accessible.role: Accessible.Button
        Accessible.name: name

        Behavior on scale {
            NumberAnimation {
                duration: Units.durationQuick
            }
        }

        Rectangle {
            anchors.fill: parent
            radius: Units.radiusLarge
            color: option.active ? Theme.selectedFill :
                                   Theme.faintFill
            border.color: option.active ? Theme.focusFrame :
                                          Theme.hairline
            border.width: option.active ? 2 : 1.2
        }

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: Units.spacingRoomy
            anchors.rightMargin: Units.spacingLarge
            spacing: Units.spacingMedium

            Text {
                Layout.fillWidth: true
                text: option.name
                color: Theme.text
                font.pixelSize: TextStyles.bodyLarge
                font.weight: Font.DemiBold
                elide: Text.ElideRight
                maximumLineCount: 1
                horizontalAlignment: Text.AlignLeft
            }
            Text {
                text: option.code
                color: Theme.mutedText
                font.pixelSize: TextStyles.labelDense
                font.weight: Font.Bold
            }
            MaterialIcon {
                objectName: "trailingIcon"
                name: option.selected ? "check_circle" : option.showFocusHighlight ? "arrow_forward" : "translate"
                mirrored: name === "arrow_forward"
                color: Theme.primary
            }
        }
    }
}
