import QtQuick
import QtTest
import Kestrel.WebView
import Kestrel.WebViewTest

// The tested views live on a visible stage: the test case itself is not shown.
Item {
    id: stage
    width: 320
    height: 200

    TestCase {
        id: testCase
        name: "EmbeddedWebView"
        when: windowShown

        // Pages come from a local server; loading them takes the engine a moment.
        readonly property int loadTimeout: 20000

        Component {
            id: viewComponent

            EmbeddedWebView {
                width: stage.width
                height: implicitHeight
                pageHeight: 120
            }
        }

        function engineView(view: Item): Item {
            return findChild(view, "embeddedWebEngineView");
        }

        function createView(address: string): Item {
            const view = createTemporaryObject(viewComponent, stage, { url: address });
            verify(view);
            return view;
        }

        function test_pageLoads(): void {
            const view = createView(Fixture.url("ad"));
            compare(view.loading, true);
            compare(view.failed, false);
            tryCompare(view, "loading", false, loadTimeout);
            compare(view.failed, false);
            compare(view.implicitHeight, 120);
            compare(engineView(view).url.toString(), Fixture.url("ad"));
        }

        function test_failedPage_data() {
            return [
                { tag: "not found", address: Fixture.url("missing") },
                { tag: "connection refused", address: "http://127.0.0.1:1/" }
            ];
        }

        function test_failedPage(data): void {
            const view = createView(data.address);
            tryCompare(view, "failed", true, loadTimeout);
            compare(view.loading, false);
            compare(view.implicitHeight, 0);
            tryVerify(() => engineView(view) === null);
        }

        function test_refusedAddress_data() {
            return [
                { tag: "local file", address: "file:///etc/hostname" },
                { tag: "application resource", address: "qrc:/qt/qml/Kestrel/WebView/EmbeddedWebView.qml" },
                { tag: "data", address: "data:text/html,<p></p>" },
                { tag: "empty", address: "" }
            ];
        }

        // Refused addresses never reach the engine: no page view exists at all.
        function test_refusedAddress(data): void {
            const view = createView(data.address);
            compare(view.failed, true);
            compare(view.loading, false);
            compare(view.implicitHeight, 0);
            compare(engineView(view), null);
        }

        function test_refusedAddressReplacesLoadedPage(): void {
            const view = createView(Fixture.url("ad"));
            tryCompare(view, "loading", false, loadTimeout);
            view.url = "file:///etc/hostname";
            compare(view.failed, true);
            compare(view.implicitHeight, 0);
            tryVerify(() => engineView(view) === null);

            view.url = Fixture.url("ad");
            compare(view.failed, false);
            tryCompare(view, "loading", false, loadTimeout);
            compare(view.failed, false);
        }

        // The page's way into the application's resources is refused: it stays where it is, not failed,
        // and goes on to the next page of the server.
        function test_pageCannotLeaveTheNetwork(): void {
            const view = createView(Fixture.url("leaving"));
            tryVerify(() => engineView(view) && engineView(view).url.toString() === Fixture.url("after"),
                      loadTimeout);
            tryCompare(view, "loading", false, loadTimeout);
            compare(view.failed, false);
        }

        function test_newWindowGoesToSystemBrowser(): void {
            const view = createView(Fixture.url("ad"));
            tryCompare(view, "loading", false, loadTimeout);
            // The engine takes clicks once it has drawn the page, which no signal tells: tap until one lands.
            for (let attempt = 0; attempt < 100 && Fixture.launched().length === 0; ++attempt) {
                mouseClick(view, 20, 20);
                wait(200);
            }
            const launched = Fixture.launched();
            verify(launched.length > 0);
            // Only the tapped link: the pop-up the page tried on its own, without a tap, was dropped.
            for (const address of launched)
                compare(address, Fixture.url("advertiser"));
            compare(engineView(view).url.toString(), Fixture.url("ad"));
        }
    }
}
