pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import QtQuick.Shapes as Shapes
import Qt5Compat.GraphicalEffects as Effects
import Kestrel.State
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
        scope: ProviderScope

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
                    GradientStop { position: 0.0; color: Theme.welcomeBackdropTop }
                    GradientStop { position: 0.5; color: Theme.welcomeBackdropMiddle }
                    GradientStop { position: 1.0; color: Theme.pageBackground }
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
            glowColor: Theme.seed
            anchors.top: parent.top
            anchors.topMargin: -120 // theme: a backdrop glow, placed partly off the page
            anchors.right: parent.right
            anchors.rightMargin: -80 // theme: a backdrop glow, placed partly off the page
        }
        GlowBubble {
            size: 360
            glowColor: Theme.accentTeal
            anchors.left: parent.left
            anchors.leftMargin: -100 // theme: a backdrop glow, placed partly off the page
            anchors.bottom: parent.bottom
            anchors.bottomMargin: -140 // theme: a backdrop glow, placed partly off the page
        }
    }

    // Follows the focused control.
    FocusScrollView {
        id: scroller

        anchors.fill: parent
        // At least the height of the screen, so that the content sits vertically centred.
        contentHeight: Math.max(height, content.implicitHeight + 2 * Units.spacingXxLarge)

        ColumnLayout {
            id: content

            x: Units.spacingXxLarge
            y: (scroller.contentHeight - height) / 2
            width: scroller.width - 2 * Units.spacingXxLarge
            spacing: 0

            BackButton {
                id: backButton

                visible: Router.canPop
                Layout.alignment: Qt.AlignLeft
                Layout.bottomMargin: Units.spacingRoomy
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
                    font.pixelSize: TextStyles.displaySmall
                    font.weight: Font.Black
                    font.letterSpacing: -1.1
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                }
                Text {
                    Layout.fillWidth: true
                    Layout.topMargin: Units.spacingRoomy
                    text: Localization.strings.language
                    color: Theme.subtitleText
                    font.pixelSize: TextStyles.bodyLarge
                    font.weight: Font.ExtraBold
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                }
                AppLanguageSelector {
                    id: languageSelector

                    objectName: "languageSelector"
                    Layout.fillWidth: true
                    Layout.topMargin: Units.spacingCozy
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
                    Layout.topMargin: Units.spacingWide
                    columns: sideBySide ? 2 : 1
                    columnSpacing: Units.spacingRoomy
                    rowSpacing: Units.spacingRoomy

                    ModeCard {
                        id: tvCard

                        objectName: "tvCard"
                        mode: ViewModes.AppViewMode.tv
                        isCurrent: screenState.currentMode === mode
                        isBusy: screenState.choiceMade && screenState.pendingMode === mode
                        badge: "TV"
                        accent: Theme.accentTeal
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
                        accent: Theme.accentSky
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
        highlightRadius: Units.radiusXxLarge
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
            radius: Units.radiusXxLarge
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

        property color fillStart: active ? tint(0.28) : Theme.modeCardRestTop
        property color fillEnd: active ? Theme.modeCardActiveBottom : Theme.modeCardRestBottom
        property color frameColor: active ? tint(0.92) : Theme.hairline
        property real frameWidth: active ? Units.focusBorderWidth : Units.restBorderWidth

        function tint(alpha: real): color {
            return Qt.rgba(accent.r, accent.g, accent.b, alpha); // theme: the accent, faded
        }

        Layout.fillWidth: true
        Layout.fillHeight: true
        // Equal shares of the row when side by side.
        Layout.preferredWidth: 1
        implicitWidth: body.implicitWidth + 2 * Units.spacingGenerous
        implicitHeight: body.implicitHeight + 2 * Units.spacingGenerous
        highlightRadius: Units.radiusPanel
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
            anchors.margins: -Units.spacingHairline
            glowRadius: Units.glowWide
            cornerRadius: Units.radiusPanel + Units.spacingHairline + glowRadius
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
            radius: Units.radiusPanel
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
            radius: Units.radiusPanel
            color: "transparent"
            border.color: card.frameColor
            border.width: card.frameWidth
        }

        ColumnLayout {
            id: body

            anchors.left: parent.left
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            anchors.margins: Units.spacingGenerous
            spacing: 0

            Rectangle {
                Layout.alignment: Qt.AlignHCenter
                implicitWidth: badgeText.implicitWidth + 2 * Units.spacingCozy
                implicitHeight: badgeText.implicitHeight + 2 * Units.spacingXSmall
                radius: height / 2
                color: card.tint(0.18)

                Text {
                    id: badgeText

                    anchors.centerIn: parent
                    text: card.badge
                    color: card.accent
                    font.pixelSize: TextStyles.bodyMedium
                    font.weight: Font.Black
                    font.letterSpacing: 1.1
                }
            }
            Rectangle {
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: Units.spacingRoomy
                implicitWidth: 58
                implicitHeight: 58
                radius: Units.radiusRoomy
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
                Layout.topMargin: Units.spacingXxLarge
                implicitHeight: Math.max(actionRow.implicitHeight + 2 * Units.spacingCozy, Units.rowHeight)
                radius: Units.radiusXLarge
                color: card.active ? card.tint(0.18) : Theme.quietFill
                border.width: 1
                border.color: card.active ? card.tint(0.70) : Theme.hairline

                RowLayout {
                    id: actionRow

                    anchors.fill: parent
                    anchors.leftMargin: Units.spacingRoomy
                    anchors.rightMargin: Units.spacingRoomy
                    spacing: 0

                    MaterialIcon {
                        objectName: "leadingIcon"
                        name: card.isCurrent ? "check_circle" : card.iconName
                        color: card.accent
                    }
                    Text {
                        id: actionText

                        Layout.fillWidth: true
                        Layout.leftMargin: Units.spacingMedium
                        text: Localization.strings.selectViewMode(card.mode)
                        color: Theme.text
                        font.pixelSize: TextStyles.bodyLarge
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
                        Layout.leftMargin: Units.spacingMedium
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
                    color: Qt.rgba(bubble.glowColor.r, bubble.glowColor.g, bubble.glowColor.b, 0) // theme: glow, faded out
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
