pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kestrel.App
import Kestrel.AppUpdate
import Kestrel.State
import Kestrel.Theme
import Kestrel.Localization
import Kestrel.Router
import Kestrel.Widgets

// The root of the interface: the window, the dark theme of the current interface form, the language with
// its text direction, the page stack that follows the router, and the minimum-version gate that every page
// passes.
ApplicationWindow {
    id: window

    width: 1280
    height: 800
    visible: true
    title: "Kestrel TV"
    color: Theme.pageBackground
    locale: Qt.locale(Localization.languageCode) // qmllint disable type

    Material.theme: Material.Dark
    Material.primary: Theme.primary
    Material.accent: Theme.primary
    Material.background: Theme.pageBackground
    Material.foreground: Theme.text

    // Arabic lays the whole interface out right to left.
    LayoutMirroring.enabled: Localization.rightToLeft
    LayoutMirroring.childrenInherit: true

    Behavior on color {
        ColorAnimation { duration: 200 }
    }

    // Watched from the first frame to the end of the run, which keeps the configuration document polled.
    AppVersionGate {
        id: versionGate
        scope: ProviderScope
    }

    StackView {
        id: pages
        objectName: "pages"
        anchors.fill: parent
        focus: true

        Component.onCompleted: {
            const stack = Router.pages;
            for (let i = 0; i < stack.length; ++i)
                push(routedPage, { route: stack[i] }, StackView.Immediate);
        }

        Connections {
            target: Router
            function onReplacedAll(page) {
                pages.replace(null, routedPage, { route: page });
            }
            function onPushed(page) {
                pages.push(routedPage, { route: page });
            }
            function onPopped() {
                pages.pop();
            }
            // The same screen keeps its page and takes the new location (the player switching channels).
            function onTopReplaced(page) {
                const top = pages.currentItem as RoutedPage;
                if (top && top.route && String(top.route.screen) === String(page.screen))
                    top.route = page;
                else
                    pages.replace(pages.currentItem, routedPage, { route: page }, StackView.Immediate);
            }
        }
    }

    Component {
        id: routedPage
        RoutedPage {
            gate: versionGate
        }
    }

    // The desktop's platform back: Alt+Left and the mouse's back button. It goes to the page on top,
    // whose TV frame applies its back rules; other pages pop when something is above them. Not
    // StandardKey.Back, which also holds Backspace here: that key belongs to text fields and the TV back keys.
    Shortcut {
        sequence: "Alt+Left"
        context: Qt.ApplicationShortcut
        onActivated: PlatformBack.request(pages.currentItem)
    }

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.BackButton
        onPressed: PlatformBack.request(pages.currentItem)
    }

    // The desktop window's own keys, on every page and in both forms: F11 switches full screen, Ctrl+Q quits.
    Shortcut {
        sequence: "F11"
        context: Qt.ApplicationShortcut
        onActivated: WindowCommands.toggleFullScreen()
    }

    Shortcut {
        sequence: "Ctrl+Q"
        context: Qt.ApplicationShortcut
        onActivated: WindowCommands.quit()
    }
}
