pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import QtQuick.Shapes as Shapes
import Qt5Compat.GraphicalEffects as Effects
import Kestrel.Theme
import Kestrel.Localization
import Kestrel.Router
import Kestrel.Settings
import Kestrel.Storage
import Kestrel.Widgets

// The choice between the TV interface and the phone interface, with the language selector above the two
// cards so that a first-time user can pick the language before anything else. The screen looks the same in
// both interface forms and works with touch or a mouse alone, and with arrows, Enter and Back alone: the
// arrows move between the back button, the language button and the cards. The back key pops the screen,
// or closes the application when nothing lies below it.
TvBackHandler {
    id: screen

    // The location shown; this page takes no parameters.
    property var route
    // Arabic lays the cards out from the right: the TV card is then to the right of the phone card.
    readonly property bool mirrored: LayoutMirroring.enabled

    active: true
    autofocus: false
    canRequestFocus: false
    onBack: screenState.back()

    // Moves the focus for an arrow key to target; without a (visible) target the key passes on.
    function moveFocus(event: KeyEvent, target: Item) {
        if (target && target.visible)
            target.forceActiveFocus(Qt.TabFocusReason);
        else
            event.accepted = false;
    }

    // Saves the first choice only and goes home; the cards do nothing after it.
    ViewModeSelectionScreenState {
        id: screenState

        onCloseApplicationRequested: Qt.quit()
    }

    // The backdrop keeps its place in both text directions.
    Item {
        anchors.fill: parent
        clip: true
        LayoutMirroring.enabled: false
        LayoutMirroring.childrenInherit: true

        Shapes.Shape {
            anchors.fill: parent

            Shapes.ShapePath {
                strokeWidth: -1
                fillGradient: Shapes.LinearGradient {
                    x1: 0
                    y1: 0
                    x2: screen.width
                    y2: screen.height
                    GradientStop { position: 0.0; color: "#08131C" }
                    GradientStop { position: 0.5; color: "#102638" }
                    GradientStop { position: 1.0; color: "#071018" }
                }
                startX: 0
                startY: 0
                PathLine { x: screen.width; y: 0 }
                PathLine { x: screen.width; y: screen.height }
                PathLine { x: 0; y: screen.height }
                PathLine { x: 0; y: 0 }
            }
        }

        GlowBubble {
            size: 320
            glowColor: "#00B4D8"
            anchors.top: parent.top
            anchors.topMargin: -120
            anchors.right: parent.right
            anchors.rightMargin: -80
        }
        GlowBubble {
            size: 360
            glowColor: "#2DD4BF"
            anchors.left: parent.left
            anchors.leftMargin: -100
            anchors.bottom: parent.bottom
            anchors.bottomMargin: -140
        }
    }

    // Follows the focused control.
    FocusScrollView {
        id: scroller

        anchors.fill: parent
        // At least the height of the screen, so that the content sits vertically centred.
        contentHeight: Math.max(height, content.implicitHeight + 48)

        ColumnLayout {
            id: content

            x: 24
            y: (scroller.contentHeight - height) / 2
            width: scroller.width - 48
            spacing: 0

            BackButton {
                id: backButton

                visible: Router.canPop
                Layout.alignment: Qt.AlignLeft
                Layout.bottomMargin: 18
                Keys.onDownPressed: event => screen.moveFocus(event, languageSelector)
            }

            ColumnLayout {
                Layout.alignment: Qt.AlignHCenter
                Layout.fillWidth: true
                Layout.maximumWidth: 980
                spacing: 0

                Text {
                    objectName: "title"
                    Layout.fillWidth: true
                    text: Localization.strings.chooseYourViewingStyle
                    color: "white"
                    font.pixelSize: 36
                    font.weight: Font.Black
                    font.letterSpacing: -1.1
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                }
                Text {
                    Layout.fillWidth: true
                    Layout.topMargin: 18
                    text: Localization.strings.language
                    color: Qt.rgba(1, 1, 1, 0.86)
                    font.pixelSize: 16
                    font.weight: Font.ExtraBold
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                }
                AppLanguageSelector {
                    id: languageSelector

                    objectName: "languageSelector"
                    Layout.fillWidth: true
                    Layout.topMargin: 14
                    centered: true
                    autofocus: true
                    forceTv: true
                    Keys.onUpPressed: event => screen.moveFocus(event, backButton)
                    Keys.onDownPressed: event => screen.moveFocus(event, tvCard)
                }

                GridLayout {
                    id: cards

                    readonly property bool sideBySide: width >= 840

                    objectName: "modeCards"
                    Layout.fillWidth: true
                    Layout.topMargin: 28
                    columns: sideBySide ? 2 : 1
                    columnSpacing: 18
                    rowSpacing: 18

                    ModeCard {
                        id: tvCard

                        objectName: "tvCard"
                        mode: ViewModes.AppViewMode.tv
                        isCurrent: screenState.currentMode === mode
                        isBusy: screenState.choiceMade && screenState.pendingMode === mode
                        badge: "TV"
                        accent: "#2DD4BF"
                        iconName: "tv"
                        Keys.onUpPressed: event => screen.moveFocus(event, languageSelector)
                        Keys.onDownPressed: event => screen.moveFocus(event, cards.sideBySide ? null : phoneCard)
                        Keys.onLeftPressed: event => screen.moveFocus(event, cards.sideBySide && screen.mirrored ? phoneCard : null)
                        Keys.onRightPressed: event => screen.moveFocus(event, cards.sideBySide && !screen.mirrored ? phoneCard : null)
                        onActivated: screenState.select(mode)
                    }
                    ModeCard {
                        id: phoneCard

                        objectName: "phoneCard"
                        mode: ViewModes.AppViewMode.phone
                        isCurrent: screenState.currentMode === mode
                        isBusy: screenState.choiceMade && screenState.pendingMode === mode
                        badge: "PHONE"
                        accent: "#38BDF8"
                        iconName: "smartphone"
                        Keys.onUpPressed: event => screen.moveFocus(event, cards.sideBySide ? languageSelector : tvCard)
                        Keys.onLeftPressed: event => screen.moveFocus(event, cards.sideBySide && !screen.mirrored ? tvCard : null)
                        Keys.onRightPressed: event => screen.moveFocus(event, cards.sideBySide && screen.mirrored ? tvCard : null)
                        onActivated: screenState.select(mode)
                    }
                }
            }
        }
    }

    // A round tonal button with a back arrow; shown only when there is a screen to go back to.
    component BackButton: TvFocusableAction {
        id: button

        objectName: "backButton"
        implicitWidth: 48
        implicitHeight: 48
        highlightRadius: 24
        Accessible.role: Accessible.Button
        Accessible.name: Localization.strings.back
        ToolTip.text: Localization.strings.back
        ToolTip.visible: hover.hovered || showFocusHighlight
        onActivated: Router.pop()

        HoverHandler {
            id: hover
        }

        Rectangle {
            anchors.fill: parent
            radius: 24
            color: Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.18)
        }
        MaterialIcon {
            anchors.centerIn: parent
            name: "arrow_back"
            mirrored: true
            color: Theme.text
        }
    }

    // One interface form to choose. It looks active while it is focused or is the mode in effect, shows a
    // spinner while its mode is being saved, and does nothing once a choice has been made.
    component ModeCard: TvFocusableAction {
        id: card

        required property int mode
        property string badge
        property color accent
        property string iconName
        property bool isCurrent
        property bool isBusy
        readonly property bool active: isCurrent || showFocusHighlight

        property color fillStart: active ? tint(0.28) : "#0E1C28"
        property color fillEnd: active ? "#122433" : "#09141D"
        property color frameColor: active ? tint(0.92) : Theme.hairline
        property real frameWidth: active ? 2.4 : 1.2

        function tint(alpha: real): color {
            return Qt.rgba(accent.r, accent.g, accent.b, alpha);
        }

        Layout.fillWidth: true
        Layout.fillHeight: true
        // Equal shares of the row when side by side.
        Layout.preferredWidth: 1
        implicitWidth: body.implicitWidth + 52
        implicitHeight: body.implicitHeight + 52
        highlightRadius: 34
        scale: active ? 1.02 : 1.0
        Accessible.role: Accessible.Button
        Accessible.name: actionText.text

        Behavior on scale {
            NumberAnimation { duration: 160 }
        }
        Behavior on fillStart {
            ColorAnimation { duration: 180; easing.type: Easing.OutCubic }
        }
        Behavior on fillEnd {
            ColorAnimation { duration: 180; easing.type: Easing.OutCubic }
        }
        Behavior on frameColor {
            ColorAnimation { duration: 180; easing.type: Easing.OutCubic }
        }
        Behavior on frameWidth {
            NumberAnimation { duration: 180; easing.type: Easing.OutCubic }
        }

        Effects.RectangularGlow {
            anchors.fill: parent
            anchors.margins: -2
            glowRadius: 28
            cornerRadius: 34 + 2 + glowRadius
            color: card.tint(0.22)
            opacity: card.active ? 1 : 0
            visible: opacity > 0

            Behavior on opacity {
                NumberAnimation { duration: 180; easing.type: Easing.OutCubic }
            }
        }
        Rectangle {
            id: frameShape

            anchors.fill: parent
            radius: 34
            visible: false
        }
        Effects.LinearGradient {
            anchors.fill: parent
            source: frameShape
            start: Qt.point(0, 0)
            end: Qt.point(width, height)
            gradient: Gradient {
                GradientStop { position: 0.0; color: card.fillStart }
                GradientStop { position: 1.0; color: card.fillEnd }
            }
        }
        Rectangle {
            anchors.fill: parent
            radius: 34
            color: "transparent"
            border.color: card.frameColor
            border.width: card.frameWidth
        }

        ColumnLayout {
            id: body

            anchors.left: parent.left
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            anchors.margins: 26
            spacing: 0

            Rectangle {
                Layout.alignment: Qt.AlignHCenter
                implicitWidth: badgeText.implicitWidth + 28
                implicitHeight: badgeText.implicitHeight + 12
                radius: height / 2
                color: card.tint(0.18)

                Text {
                    id: badgeText

                    anchors.centerIn: parent
                    text: card.badge
                    color: card.accent
                    font.pixelSize: 14
                    font.weight: Font.Black
                    font.letterSpacing: 1.1
                }
            }
            Rectangle {
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: 18
                implicitWidth: 58
                implicitHeight: 58
                radius: 18
                color: card.tint(card.active ? 0.18 : 0.10)

                MaterialIcon {
                    anchors.centerIn: parent
                    name: card.iconName
                    size: 30
                    color: card.accent
                }
            }
            Rectangle {
                objectName: "actionBar"
                Layout.fillWidth: true
                Layout.topMargin: 24
                implicitHeight: Math.max(actionRow.implicitHeight + 28, 56)
                radius: 20
                color: card.active ? card.tint(0.18) : Qt.rgba(1, 1, 1, 0.06)
                border.width: 1
                border.color: card.active ? card.tint(0.70) : Theme.hairline

                RowLayout {
                    id: actionRow

                    anchors.fill: parent
                    anchors.leftMargin: 18
                    anchors.rightMargin: 18
                    spacing: 0

                    MaterialIcon {
                        objectName: "leadingIcon"
                        name: card.isCurrent ? "check_circle" : card.iconName
                        color: card.accent
                    }
                    Text {
                        id: actionText

                        Layout.fillWidth: true
                        Layout.leftMargin: 12
                        text: Localization.strings.selectViewMode(card.mode)
                        color: Theme.text
                        font.pixelSize: 16
                        font.weight: Font.ExtraBold
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                    }
                    BusyIndicator {
                        objectName: "spinner"
                        visible: card.isBusy
                        running: card.isBusy
                        Layout.preferredWidth: 24
                        Layout.preferredHeight: 24
                        padding: 0
                        Material.accent: Theme.primary
                    }
                    MaterialIcon {
                        objectName: "trailingArrow"
                        visible: !card.isBusy
                        Layout.leftMargin: 12
                        name: card.active ? "arrow_forward" : "chevron_right"
                        mirrored: true
                        color: card.accent
                    }
                }
            }
        }
    }

    // A soft disc of colour fading out from its centre; it takes no input.
    component GlowBubble: Shapes.Shape {
        id: bubble

        property real size
        property color glowColor

        width: size
        height: size

        Shapes.ShapePath {
            strokeWidth: -1
            fillGradient: Shapes.RadialGradient {
                centerX: bubble.size / 2
                centerY: bubble.size / 2
                centerRadius: bubble.size / 2
                focalX: bubble.size / 2
                focalY: bubble.size / 2
                GradientStop { position: 0.0; color: bubble.glowColor }
                GradientStop {
                    position: 1.0
                    color: Qt.rgba(bubble.glowColor.r, bubble.glowColor.g, bubble.glowColor.b, 0)
                }
            }
            PathAngleArc {
                centerX: bubble.size / 2
                centerY: bubble.size / 2
                radiusX: bubble.size / 2
                radiusY: bubble.size / 2
                startAngle: 0
                sweepAngle: 360
            }
        }
    }
}
