pragma ComponentBehavior: Bound
import QtQuick
import Kestrel.AppUpdate
import Kestrel.Theme

// Every routed page passes through here: it shows the page of one location, and nothing (a box of zero
// size) when it has none. While the version gate requires an update, the required-update screen stands in
// for the page, whatever the location; the page itself is unloaded meanwhile and comes back afresh. A loading
// or failed gate shows the page. A focus scope, so that the focus the page gives its own controls survives
// the stack view focusing the page.
// Every routed screen declares a `route` property, and is built with its location in it: a screen knows its
// parameters (the channel it shows) before any of its bindings run, so it never asks for anything else first.
// A later location of the same screen goes to the screen in place (the player switching channels).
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
        focus: !routedPage.gate.updateRequired
    }

    // Builds the location's screen with the location in it, or hands a new location of the same screen to the
    // screen in place; nothing while an update is required.
    function showScreen() {
        const route = routedPage.route;
        if (routedPage.gate.updateRequired || !route)
            loader.source = "";
        else if (String(loader.source) !== String(route.screen))
            loader.setSource(route.screen, { route: route });
        else if (loader.item && loader.item.route.location !== route.location)
            loader.item.route = route;
    }
    Component.onCompleted: showScreen()
    onRouteChanged: showScreen()
    Connections {
        target: routedPage.gate
        function onUpdateRequiredChanged() {
            routedPage.showScreen();
        }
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
