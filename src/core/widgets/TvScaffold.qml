pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kestrel.State
import Kestrel.Theme
import Kestrel.Localization
import Kestrel.Router
import Kestrel.Widgets

// The TV form of the page frame: a side panel with a navigation rail built for a remote control, the header
// and the body, with the TV back rules and the repair of a focus that lands on no control.
ScaffoldForm {
    id: tv

    readonly property TvScaffoldState backRules: rules

    function focusRailEntry(index: int) {
        const entry = railEntries.itemAt(Math.max(0, Math.min(index, railEntries.count - 1)));
        if (entry)
            entry.forceActiveFocus();
    }

    // Moves the focus into the body: to what the body keeps focused, else (unless onlyKept) to its
    // first focusable item. False when there is nothing to focus there.
    function focusBody(onlyKept: bool): bool {
        const before = tv.Window.activeFocusItem;
        tv.body.forceActiveFocus();
        const kept = tv.Window.activeFocusItem;
        if (kept !== tv.body && (onlyKept || tv.isControl(kept)))
            return true;
        const next = onlyKept ? null : tv.body.nextItemInFocusChain(true);
        for (let item = next; item && tv.isControl(next); item = item.parent) {
            if (item === tv.body) {
                next.forceActiveFocus();
                return true;
            }
        }
        if (before)
            before.forceActiveFocus();
        return false;
    }

    // Whether the remote can stand on item: a control that takes the focus and is shown.
    function isControl(item: Item): bool {
        return item !== null && item.activeFocusOnTab && item.visible;
    }
    function contains(item: Item): bool {
        for (let at = item; at; at = at.parent) {
            if (at === tv)
                return true;
        }
        return false;
    }
    // The first control of the header that is not a text field (where a remote's focus would start
    // typing), else the selected rail entry.
    function focusHeaderOrRail() {
        for (const control of header.controls()) {
            control.forceActiveFocus();
            if (!(tv.Window.activeFocusItem instanceof TextInput))
                return;
        }
        tv.focusRailEntry(tv.currentIndex);
    }
    // Focus that lands on no control inside the frame (a page's empty panel, a panel that went away, a
    // text field left by Back) moves to the body's first control, else to the header's first, else to
    // the rail. The frame's choice stays "parked" until the user moves: a body whose content is still
    // loading may claim the focus from there once its controls arrive.
    property Item parkedFocus: null
    function repairFocus() {
        const current = tv.Window.activeFocusItem;
        if (current !== tv.parkedFocus)
            tv.parkedFocus = null;
        if (!current || !tv.visible || tv.isControl(current) || !tv.contains(current) || tv.initialFocusPending)
            return;
        if (!tv.focusBody(false))
            tv.focusHeaderOrRail();
        tv.parkedFocus = tv.Window.activeFocusItem;
    }
    Connections {
        target: tv.Window.window
        function onActiveFocusItemChanged() {
            Qt.callLater(tv.repairFocus); // qmllint disable type
        }
    }

    // A page that focuses part of its body keeps that; otherwise the selected rail entry starts. Only an
    // active window says where the focus lies: until the window manager activates the window (which may
    // come a moment after the first page is built), the choice waits.
    property bool initialFocusPending: false
    function takeInitialFocus() {
        tv.initialFocusPending = !rules.windowActive;
        if (tv.initialFocusPending)
            return;
        if (!tv.focusBody(true))
            tv.focusRailEntry(tv.currentIndex);
    }
    Connections {
        target: rules
        enabled: tv.initialFocusPending
        function onWindowActiveChanged() {
            tv.takeInitialFocus();
        }
    }

    Component.onCompleted: {
        place(bodyArea, actionRow);
        Qt.callLater(takeInitialFocus); // qmllint disable type
    }
    onActionsChanged: place(bodyArea, actionRow)

    TvScaffoldState {
        id: rules
        scope: ProviderScope
        frame: tv
        currentIndex: tv.currentIndex
    }

    TvBackHandler {
        anchors.fill: parent
        focus: true
        autofocus: false
        canRequestFocus: false
        onBack: rules.requestBack()

        Rectangle {
            id: sidePanel
            objectName: "sidePanel"
            anchors.left: parent.left
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            width: 196
            color: Theme.railBackground

            Rectangle {
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.bottom: parent.bottom
                width: 1
                color: Theme.hairline
            }

            ColumnLayout {
                anchors.fill: parent
                anchors.margins: Units.spacingMedium
                anchors.rightMargin: 13
                spacing: 0

                TvBrandTile {
                    Layout.fillWidth: true
                }

                FocusScope {
                    id: rail
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Layout.topMargin: Units.spacingXLarge
                    Layout.minimumWidth: 138
                    focus: true

                    Column {
                        width: parent.width
                        spacing: Units.spacingXxSmall

                        Repeater {
                            id: railEntries
                            model: tv.destinations

                            delegate: TvRailEntry {
                                required property int index
                                width: rail.width
                                selected: index === tv.currentIndex
                                focus: selected
                                onActivated: Router.go(modelData.location)
                                Keys.onUpPressed: tv.focusRailEntry(index - 1)
                                Keys.onDownPressed: tv.focusRailEntry(index + 1)
                                Keys.onRightPressed: event => event.accepted = !LayoutMirroring.enabled && tv.focusBody(false)
                                Keys.onLeftPressed: event => event.accepted = LayoutMirroring.enabled && tv.focusBody(false)
                            }
                        }
                    }
                }
            }
        }

        FocusScope {
            anchors.left: sidePanel.right
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            focus: true

            // Not a layout: in Qt 6.4 a layout inside another one does not lay itself out again when one
            // of its items changes size, and an action a page shows once it is built would stay outside.
            Item {
                anchors.fill: parent

                // The header's controls (the history action, then the page's actions) are a row for the
                // remote: the arrows move along it, down returns to the body, and past its start the rail
                // takes over.
                RowLayout {
                    id: header
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.top: parent.top
                    anchors.margins: Units.spacingXLarge
                    spacing: 0

                    function controls() {
                        const list = Array.from(actionRow.children);
                        list.unshift(historyAction);
                        return list.filter(control => control.visible);
                    }
                    // Moves the focus by step along the header; false at either end.
                    function move(step: int) {
                        const list = header.controls();
                        const at = list.findIndex(control => control.activeFocus);
                        if (at < 0 || at + step < 0 || at + step >= list.length)
                            return false;
                        list[at + step].forceActiveFocus();
                        return true;
                    }
                    // right: the Right arrow, else Left. Right to left, Right leads toward the row's start,
                    // and past the start lies the rail.
                    function moveToward(right: bool, event: KeyEvent) {
                        const step = right !== LayoutMirroring.enabled ? 1 : -1;
                        event.accepted = header.move(step);
                        if (!event.accepted && step < 0) {
                            event.accepted = true;
                            tv.focusRailEntry(tv.currentIndex);
                        }
                    }

                    Keys.onLeftPressed: event => header.moveToward(false, event)
                    Keys.onRightPressed: event => header.moveToward(true, event)
                    Keys.onDownPressed: event => event.accepted = tv.focusBody(false)

                    Text {
                        objectName: "title"
                        Layout.fillWidth: true
                        text: tv.title
                        color: Theme.text
                        horizontalAlignment: Text.AlignLeft
                        elide: Text.ElideRight
                        font.pixelSize: TextStyles.headlineSmall
                        font.weight: Font.Black
                    }
                    TvFocusableAction {
                        id: historyAction
                        objectName: "historyAction"
                        visible: tv.showHistoryAction
                        Layout.rightMargin: Units.spacingCompact
                        Layout.preferredWidth: Units.iconButton
                        Layout.preferredHeight: Units.iconButton
                        highlightRadius: Units.radiusTile
                        Accessible.role: Accessible.Button
                        Accessible.name: Localization.strings.watchHistory
                        ToolTip.visible: showFocusHighlight
                        ToolTip.text: Localization.strings.watchHistory
                        onActivated: Router.push("/history")

                        Rectangle {
                            anchors.fill: parent
                            radius: width / 2
                            color: Theme.primaryContainer

                            MaterialIcon {
                                anchors.centerIn: parent
                                name: "history"
                            }
                        }
                    }
                    Row {
                        id: actionRow
                        spacing: Units.spacingSmall
                    }
                }

                Rectangle {
                    id: divider
                    anchors.top: header.bottom
                    anchors.topMargin: Units.spacingXLarge
                    width: parent.width
                    height: 1
                    color: Theme.quietFill
                }

                // Keys the body leaves unhandled toward the rail move there.
                FocusScope {
                    id: bodyArea
                    anchors.top: divider.bottom
                    anchors.bottom: parent.bottom
                    width: parent.width
                    focus: true
                    // Up past the top of the page's own content reaches the header, nearest the page first.
                    Keys.onUpPressed: event => {
                        const controls = header.controls();
                        event.accepted = controls.length > 0;
                        if (event.accepted)
                            controls[controls.length - 1].forceActiveFocus();
                    }
                    Keys.onLeftPressed: event => {
                        event.accepted = !LayoutMirroring.enabled;
                        if (event.accepted)
                            tv.focusRailEntry(tv.currentIndex);
                    }
                    Keys.onRightPressed: event => {
                        event.accepted = LayoutMirroring.enabled;
                        if (event.accepted)
                            tv.focusRailEntry(tv.currentIndex);
                    }
                }
            }
        }
    }
}
