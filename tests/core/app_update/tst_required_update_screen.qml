import QtQuick
import QtTest
import Kestrel.Router
import Kestrel.Storage
import Kestrel.AppUpdateTest

TestCase {
    id: testCase
    name: "RequiredUpdateScreen"
    when: windowShown

    readonly property string updateUrl: "https://downloads.example/kestrel-2.0.0.apk"

    function init() {
        Fixture.allowEveryVersion();
        Fixture.selectViewMode(ViewModes.AppViewMode.phone);
        AppSettings.language = Languages.AppLanguage.en;
        Router.go("/splash");
    }

    function createApp() {
        const component = Qt.createComponent("qrc:/qt/qml/Kestrel/App/IptvApp.qml");
        verify(component.status === Component.Ready, component.errorString());
        const app = createTemporaryObject(component, testCase);
        verify(app);
        app.requestActivate();
        tryVerify(() => app.active);
        return app;
    }

    function page(app) {
        const stack = findChild(app.contentItem, "pages");
        tryVerify(() => stack.currentItem && !stack.busy);
        return stack.currentItem;
    }

    // The required-update screen on the current page, or null.
    function updateScreen(app) {
        return findChild(page(app), "requiredUpdateCard");
    }

    function part(root, name) {
        const item = findChild(root, name);
        verify(item, name);
        return item;
    }

    function test_everyRouteShowsTheScreen_data() {
        return ["/splash", "/home", "/settings", "/view-mode", "/channels/12"].map(location => ({ tag: location }));
    }

    function test_everyRouteShowsTheScreen(data) {
        const app = createApp();
        Router.go(data.tag);
        tryCompare(page(app).route, "location", data.tag);
        verify(!updateScreen(app));
        const routedScreen = part(page(app), "routedScreen");
        verify(routedScreen.item);

        Fixture.requireUpdate("1.0.2", "2.0.0", testCase.updateUrl);
        tryVerify(() => updateScreen(app));
        const card = updateScreen(app);
        compare(part(card, "title").text, "Update required");
        compare(part(card, "message").text, "This app version can no longer display channel content. "
                + "Update the app to continue. Current: 1.0.2. Allowed: 2.0.0.");
        compare(part(card, "currentVersion").text, "Current version: 1.0.2");
        compare(part(card, "allowedVersion").text, "Allowed version: 2.0.0");
        // The page itself is gone while the screen stands in for it.
        compare(routedScreen.item, null);
        compare(page(app).route.location, data.tag);

        Fixture.allowEveryVersion();
        tryVerify(() => !updateScreen(app));
        verify(routedScreen.item);
        // Built afresh with its location.
        compare(routedScreen.item.route.location, data.tag);
    }

    // A gate that requires an update when the application starts hides the splash from the first frame.
    function test_requiredAtStart() {
        Fixture.requireUpdate("1.0.2", "2.0.0", testCase.updateUrl);
        const app = createApp();
        verify(updateScreen(app));
        compare(page(app).route.location, "/splash");
    }

    function test_loadingOrFailedGateShowsThePages_data() {
        return [{ tag: "loading" }, { tag: "failed" }];
    }

    function test_loadingOrFailedGateShowsThePages(data) {
        const app = createApp();
        Fixture.requireUpdate("1.0.2", "2.0.0", testCase.updateUrl);
        tryVerify(() => updateScreen(app));
        if (data.tag === "loading")
            Fixture.setLoading();
        else
            Fixture.setFailed();
        tryVerify(() => !updateScreen(app));
        verify(part(page(app), "routedScreen").item);
        Router.go("/home");
        tryCompare(page(app).route, "location", "/home");
        verify(!updateScreen(app));
    }

    function test_tvFocusesTheButtonAndSelectOpensTheAddress() {
        Fixture.selectViewMode(ViewModes.AppViewMode.tv);
        const app = createApp();
        Fixture.requireUpdate("1.0.2", "2.0.0", testCase.updateUrl);
        tryVerify(() => updateScreen(app));
        const button = part(updateScreen(app), "required-update-button");
        tryVerify(() => button.activeFocus);

        const opened = Fixture.openedAddresses().length;
        verify(Fixture.sendKey(button, Qt.Key_Select, false));
        Fixture.releaseKey(button, Qt.Key_Select);
        compare(Fixture.openedAddresses().slice(opened), [testCase.updateUrl]);
    }

    function test_switchingToTvFocusesTheButton() {
        const app = createApp();
        Fixture.requireUpdate("1.0.2", "2.0.0", testCase.updateUrl);
        tryVerify(() => updateScreen(app));
        const button = part(updateScreen(app), "required-update-button");
        // In phone form nothing takes the focus.
        waitForRendering(app.contentItem);
        wait(50);
        verify(!button.activeFocus);

        Fixture.selectViewMode(ViewModes.AppViewMode.tv);
        tryVerify(() => button.activeFocus);
    }

    function test_clickOpensTheAddress() {
        const app = createApp();
        Fixture.requireUpdate("1.0.2", "2.0.0", testCase.updateUrl);
        tryVerify(() => updateScreen(app));
        const opened = Fixture.openedAddresses().length;
        mouseClick(part(updateScreen(app), "required-update-button"));
        compare(Fixture.openedAddresses().slice(opened), [testCase.updateUrl]);
    }

    function test_arabicMirrorsTheCard() {
        const app = createApp();
        Fixture.requireUpdate("1.0.2", "2.0.0", testCase.updateUrl);
        tryVerify(() => updateScreen(app));
        const title = part(updateScreen(app), "title");
        compare(title.effectiveHorizontalAlignment, Text.AlignLeft);
        AppSettings.language = Languages.AppLanguage.ar;
        tryCompare(title, "effectiveHorizontalAlignment", Text.AlignRight);
    }
}
