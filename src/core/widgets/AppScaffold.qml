pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Shapes
import Kestrel.Theme
import Kestrel.Localization
import Kestrel.Router
import Kestrel.Widgets

// The frame of the four destinations (home, categories, favorites, settings): title, header actions, the
// page body and the navigation between the destinations. The TV form is a side panel with a navigation rail
// built for a remote control, with the TV back rules; the phone form is an app bar over the body and a
// bottom navigation bar. The form follows the effective view mode and swaps at once when it changes.
FocusScope {
    id: scaffold

    property string title
    // The selected destination, 0 to 3 in the order of `destinations`.
    property int currentIndex: 0
    // The page content: an instance of this component, or the items declared inside the frame.
    property Component body
    default property alias content: bodySlot.data
    // Extra header actions, shown after the history action.
    property list<Item> actions
    property bool showHistoryAction: true
    // TV form: the control the frame moved the focus to because the page offered none yet; null once the user
    // moves on. A page whose controls arrive later may take the focus from there.
    property Item parkedFocus: null

    // The destinations, identical in both forms and in this order. The icon font has one glyph for
    // live TV, category and settings: the unselected entry shows it in a quieter colour.
    readonly property var destinations: [
        { label: Localization.strings.home, location: "/home", icon: "live_tv", selectedIcon: "live_tv" },
        { label: Localization.strings.categories, location: "/categories", icon: "category", selectedIcon: "category" },
        { label: Localization.strings.favorites, location: "/favorites", icon: "favorite_border", selectedIcon: "favorite" },
        { label: Localization.strings.settings, location: "/settings", icon: "settings", selectedIcon: "settings" }
    ]

    // One form at a time, rebuilt when the view mode changes: the TV form then starts with clear flags.
    Repeater {
        model: Theme.isTv ? 1 : 0

        TvScaffold {
            objectName: "tvForm"
            width: scaffold.width
            height: scaffold.height
            focus: true
            title: scaffold.title
            currentIndex: scaffold.currentIndex
            showHistoryAction: scaffold.showHistoryAction
            actions: scaffold.actions
            destinations: scaffold.destinations
            body: bodySlot
            onParkedFocusChanged: scaffold.parkedFocus = parkedFocus
        }
    }

    Repeater {
        model: Theme.isTv ? 0 : 1

        PhoneScaffold {
            objectName: "phoneForm"
            width: scaffold.width
            height: scaffold.height
            focus: true
            title: scaffold.title
            currentIndex: scaffold.currentIndex
            showHistoryAction: scaffold.showHistoryAction
            actions: scaffold.actions
            destinations: scaffold.destinations
            body: bodySlot
        }
    }

    // Shown inside the body area of the current form. A Repeater and not a Loader creates `body`: Qt 6.4's
    // Loader refuses components of files with ComponentBehavior: Bound.
    FocusScope {
        id: bodySlot
        objectName: "body"
        anchors.fill: parent
        focus: true

        Repeater {
            model: scaffold.body ? 1 : 0
            delegate: scaffold.body
            onItemAdded: (index, item) => {
                item.anchors.fill = bodySlot;
                item.focus = true;
            }
        }
    }

    // What both forms share: the fields of the frame, and putting its body and actions in place.
    component FormBase: FocusScope {
        property string title
        property int currentIndex
        property bool showHistoryAction
        property var actions
        property var destinations
        property Item body

        function place(bodyArea: Item, actionRow: Item) {
            body.parent = bodyArea;
            for (let i = 0; i < actions.length; ++i)
                actions[i].parent = actionRow;
        }
    }

    component TvScaffold: FormBase {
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
                    anchors.margins: 12
                    anchors.rightMargin: 13
                    spacing: 0

                    BrandTile {
                        Layout.fillWidth: true
                    }

                    FocusScope {
                        id: rail
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        Layout.topMargin: 20
                        Layout.minimumWidth: 138
                        focus: true

                        Column {
                            width: parent.width
                            spacing: 4

                            Repeater {
                                id: railEntries
                                model: tv.destinations

                                delegate: RailEntry {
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
                        anchors.margins: 20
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
                            Layout.rightMargin: 10
                            Layout.preferredWidth: 44
                            Layout.preferredHeight: 44
                            highlightRadius: 22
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
                            spacing: 8
                        }
                    }

                    Rectangle {
                        id: divider
                        anchors.top: header.bottom
                        anchors.topMargin: 20
                        width: parent.width
                        height: 1
                        color: Qt.rgba(1, 1, 1, 0.06)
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

    // The brand tile at the top of the TV side panel: the artwork and "TV mode".
    component BrandTile: Item {
        id: tile

        readonly property real radius: 20

        implicitHeight: tileColumn.implicitHeight + 28

        Shape {
            anchors.fill: parent
            layer.enabled: true
            layer.samples: 4

            ShapePath {
                strokeWidth: -1
                fillGradient: LinearGradient {
                    x1: 0
                    y1: 0
                    x2: tile.width
                    y2: tile.height
                    GradientStop { position: 0; color: "#102638" }
                    GradientStop { position: 1; color: "#0A1822" }
                }
                startX: tile.radius
                startY: 0
                PathLine { x: tile.width - tile.radius; y: 0 }
                PathArc { x: tile.width; y: tile.radius; radiusX: tile.radius; radiusY: tile.radius }
                PathLine { x: tile.width; y: tile.height - tile.radius }
                PathArc { x: tile.width - tile.radius; y: tile.height; radiusX: tile.radius; radiusY: tile.radius }
                PathLine { x: tile.radius; y: tile.height }
                PathArc { x: 0; y: tile.height - tile.radius; radiusX: tile.radius; radiusY: tile.radius }
                PathLine { x: 0; y: tile.radius }
                PathArc { x: tile.radius; y: 0; radiusX: tile.radius; radiusY: tile.radius }
            }
        }

        Column {
            id: tileColumn
            anchors.centerIn: parent
            width: parent.width - 28
            spacing: 6

            Image {
                objectName: "brandImage"
                anchors.horizontalCenter: parent.horizontalCenter
                width: parent.width
                height: 58
                source: "assets/images/icon_phone.png"
                fillMode: Image.PreserveAspectFit
                sourceSize.height: 116
            }
            Text {
                width: parent.width
                text: Localization.strings.tvMode
                color: Theme.primary
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
                font.pixelSize: TextStyles.bodySmall
                font.weight: Font.Bold
            }
        }
    }

    // One destination of the TV rail: icon and label, a pill behind the selected one.
    component RailEntry: TvFocusableAction {
        id: entry

        required property var modelData
        property bool selected

        objectName: "railEntry"
        height: 56
        highlightRadius: 28
        Accessible.role: Accessible.PageTab
        Accessible.name: modelData.label
        Accessible.selected: selected

        Rectangle {
            anchors.fill: parent
            radius: 28
            color: entry.selected ? Theme.railIndicator : "transparent"
        }
        Row {
            anchors.verticalCenter: parent.verticalCenter
            x: 16
            spacing: 12

            MaterialIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: entry.selected ? entry.modelData.selectedIcon : entry.modelData.icon
                size: entry.selected ? Theme.railSelectedIconSize : Theme.railUnselectedIconSize
                color: entry.selected ? Theme.railSelectedIcon : Theme.railUnselectedIcon
            }
            Text {
                objectName: "label"
                anchors.verticalCenter: parent.verticalCenter
                width: entry.width - 16 - 12 - Theme.railSelectedIconSize - 8
                text: entry.modelData.label
                elide: Text.ElideRight
                color: entry.selected ? Theme.railSelectedIcon : Theme.railUnselectedIcon
                font.pixelSize: entry.selected ? Theme.railSelectedLabelSize : Theme.railUnselectedLabelSize
                font.weight: entry.selected ? Theme.railSelectedLabelWeight : Theme.railUnselectedLabelWeight
            }
        }
    }

    component PhoneScaffold: FormBase {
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
}
