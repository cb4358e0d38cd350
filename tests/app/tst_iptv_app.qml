import QtQuick
import QtTest
import Kestrel.App
import Kestrel.Localization
import Kestrel.Router
import Kestrel.Storage
import Kestrel.IptvAppTest

TestCase {
    id: testCase
    name: "IptvApp"
    when: windowShown

    function createApp() {
        const component = Qt.createComponent("qrc:/qt/qml/Kestrel/App/IptvApp.qml");
        verify(component.status === Component.Ready, component.errorString());
        const app = createTemporaryObject(component, testCase);
        verify(app !== null);
        return app;
    }

    function pages(app) {
        return findChild(app.contentItem, "pages");
    }

    function test_startsAtTheSplash() {
        const app = createApp();
        compare(app.title, "Kestrel TV");
        compare(Router.location, "/splash");
        const stack = pages(app);
        compare(stack.depth, 1);
        tryVerify(() => stack.currentItem.route.route === "/splash");
    }

    function test_routerDrivesThePageStack() {
        const app = createApp();
        const stack = pages(app);
        Router.go("/home");
        Router.push("/channels/12");
        tryCompare(stack, "depth", 2);
        compare(stack.currentItem.route.params.channelId, 12);
        Router.pop();
        tryCompare(stack, "depth", 1);
        compare(stack.currentItem.route.location, "/home");
        Router.go("/splash");
    }

    function test_arabicMirrorsTheLayout() {
        const app = createApp();
        verify(!app.contentItem.LayoutMirroring.enabled);
        AppSettings.language = Languages.AppLanguage.ar;
        compare(Localization.strings.home, "الرئيسية");
        verify(app.contentItem.LayoutMirroring.enabled);
        compare(app.locale.textDirection, Qt.RightToLeft);
        AppSettings.language = Languages.AppLanguage.en;
        verify(!app.contentItem.LayoutMirroring.enabled);
    }

    function test_windowKeys_data() {
        return [{ tag: "tv form, home", tv: true, location: "/home" }, { tag: "phone form, settings", tv: false, location: "/settings" }];
    }
    // On any page of either form, F11 switches the window to full screen and back, and Ctrl+Q quits.
    function test_windowKeys(data) {
        Fixture.selectTv(data.tv);
        const app = createApp();
        Router.go(data.location);
        tryVerify(() => pages(app).currentItem.route.location === data.location);
        const switched = Fixture.fullScreenRequests();
        const quits = Fixture.quitRequests();

        keyClick(Qt.Key_F11);
        tryVerify(() => Fixture.fullScreenRequests().length === switched.length + 1);
        keyClick(Qt.Key_F11);
        tryVerify(() => Fixture.fullScreenRequests().length === switched.length + 2);
        compare(Fixture.fullScreenRequests().slice(switched.length), [true, false]);
        compare(Fixture.quitRequests(), quits);

        keyClick(Qt.Key_Q, Qt.ControlModifier);
        compare(Fixture.quitRequests(), quits + 1);
        compare(Router.location, data.location);
        Router.go("/splash");
    }
}
