pragma ComponentBehavior: Bound
import QtQuick
import Kestrel.Theme
import Kestrel.Localization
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
}
