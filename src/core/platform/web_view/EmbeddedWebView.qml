pragma ComponentBehavior: Bound
import QtQuick
import QtWebEngine
import Kestrel.WebView

// A web page from the network (an ad page) in a box of fixed height; the width comes from the layout.
// While the page loads the box stays transparent. When the address is refused or the page fails, the view
// becomes an empty box of zero size and shows nothing: what goes in its place is the caller's choice.
// The page cannot leave the network: the main page and every later navigation must be http or https, it
// cannot read local files, and what it opens in a new window (a link with target=_blank, or window.open
// after a tap) goes to the system browser through the URL launcher.
Item {
    id: root

    // The page's address. Any other scheme than http(s) (a local file, the application's resources) is
    // refused without being loaded.
    property url url
    // The height of the page box while it can show the page.
    property real pageHeight

    readonly property bool loading: internal.loading
    readonly property bool failed: internal.failed

    implicitHeight: root.failed ? 0 : root.pageHeight

    function load(): void {
        const allowed = WebAddressPolicy.mayShowPage(root.url);
        internal.failed = !allowed;
        internal.loading = allowed;
        if (allowed) {
            internal.page = root.url;
            internal.hasPage = true;
        }
    }

    onUrlChanged: root.load()
    Component.onCompleted: root.load()

    QtObject {
        id: internal

        property bool loading: true
        property bool failed: false
        // The address handed to the engine: only ever one the policy allows.
        property url page
        property bool hasPage: false

        function end(failed: bool): void {
            internal.loading = false;
            if (failed)
                internal.failed = true;
        }
    }

    // At most one page view, created once there is an address and destroyed when the view fails. (A
    // Repeater, not a Loader: Qt 6.4's Loader cannot create the bound components of this file.)
    Repeater {
        model: !root.failed && internal.hasPage ? 1 : 0

        delegate: WebEngineView {
            objectName: "embeddedWebEngineView"
            width: root.width
            height: root.height
            url: internal.page
            backgroundColor: "transparent"

            settings.localContentCanAccessFileUrls: false
            settings.localContentCanAccessRemoteUrls: false
            // Pop-ups need a tap; those that get one go to the system browser.
            settings.javascriptCanOpenWindows: false
            settings.errorPageEnabled: false
            settings.unknownUrlSchemePolicy: WebEngineSettings.DisallowUnknownUrlSchemes

            onLoadingChanged: loadingInfo => {
                switch (loadingInfo.status) {
                case WebEngineLoadingInfo.LoadStartedStatus:
                    internal.loading = true;
                    break;
                case WebEngineLoadingInfo.LoadFailedStatus:
                    internal.end(true);
                    break;
                default:
                    internal.end(false);
                }
            }
            onNavigationRequested: request => {
                const allowed = request.isMainFrame ? WebAddressPolicy.mayShowPage(request.url)
                                                    : WebAddressPolicy.mayShowFrame(request.url);
                if (!allowed)
                    request.reject();
            }
            // No new view inside the application: the address goes to the system browser.
            onNewWindowRequested: request => ExternalLinks.open(request.requestedUrl)
            onRenderProcessTerminated: internal.end(true)

            // The engine's own dialogs, menus and tooltips would bring texts of their own into the
            // application; a file dialog would let the page read local files. All are declined.
            onFileDialogRequested: request => {
                request.accepted = true;
                request.dialogReject();
            }
            onJavaScriptDialogRequested: request => {
                request.accepted = true;
                request.dialogReject();
            }
            onAuthenticationDialogRequested: request => {
                request.accepted = true;
                request.dialogReject();
            }
            onColorDialogRequested: request => {
                request.accepted = true;
                request.dialogReject();
            }
            onContextMenuRequested: request => request.accepted = true
            onTooltipRequested: request => request.accepted = true
        }
    }
}
