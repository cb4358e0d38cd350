pragma ComponentBehavior: Bound
import QtQuick
import Kestrel.AppUpdate
import Kestrel.Theme

// Every routed page passes through here: it shows the page of one location, and nothing (a box of zero
// size) when it has none. While the version gate requires an update, the required-update screen stands in
// for the page, whatever the location; the page itself is unloaded meanwhile and comes back afresh. A loading
// or failed gate shows the page. A focus scope, so that the focus the page gives its own controls survives
// the stack view focusing the page.
FocusScope {
    id: routedPage

    required property var route
    required property AppVersionGate gate

    property Item updateScreen: null

    implicitWidth: updateScreen ? updateScreen.implicitWidth : loader.implicitWidth
    implicitHeight: updateScreen ? updateScreen.implicitHeight : loader.implicitHeight

    Loader {
        id: loader
        objectName: "routedScreen"
        anchors.fill: parent
        active: !routedPage.gate.updateRequired
        focus: active
        source: routedPage.route ? routedPage.route.screen : ""
        // Screens that read their location (its parameters) declare a `route` property.
        onLoaded: {
            if (item.hasOwnProperty("route"))
                item.route = routedPage.route
        }
    }
    onRouteChanged: {
        if (loader.item && loader.item.hasOwnProperty("route"))
            loader.item.route = routedPage.route
    }

    // A Repeater and not a Loader: Qt 6.4's Loader refuses components of files with ComponentBehavior: Bound.
    Repeater {
        model: routedPage.gate.updateRequired ? 1 : 0
        onItemAdded: (index, item) => routedPage.updateScreen = item
        onItemRemoved: routedPage.updateScreen = null

        delegate: RequiredUpdateScreen {
            width: routedPage.width
            height: routedPage.height
            focus: true
            gateState: routedPage.gate.gateState
            isTv: Theme.isTv
        }
    }
}
