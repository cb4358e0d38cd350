pragma ComponentBehavior: Bound
import QtQuick

// Every routed page passes through here: it shows the page of one location, and nothing (a box of zero
// size) when it has none. A focus scope, so that the focus the page gives its own controls survives the
// stack view focusing the page.
FocusScope {
    id: routedPage

    required property var route

    implicitWidth: loader.item ? loader.implicitWidth : 0
    implicitHeight: loader.item ? loader.implicitHeight : 0

    Loader {
        id: loader
        anchors.fill: parent
        focus: true
        source: routedPage.route ? routedPage.route.screen : ""
        // Screens that read their location (its parameters) declare a `route` property.
        onLoaded: {
            if (item.hasOwnProperty("route"))
                item.route = routedPage.route
        }
    }
}
