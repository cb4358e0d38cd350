import QtQuick
import QtTest
import Kestrel.App
import Kestrel.Localization
import Kestrel.Router
import Kestrel.Storage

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
        Localization.select(Languages.AppLanguage.ar);
        compare(Localization.strings.home, "الرئيسية");
        verify(app.contentItem.LayoutMirroring.enabled);
        compare(app.locale.textDirection, Qt.RightToLeft);
        Localization.select(Languages.AppLanguage.en);
        verify(!app.contentItem.LayoutMirroring.enabled);
    }
}
