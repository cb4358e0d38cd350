import QtQuick
import QtTest
import Kestrel.AppUpdateTest

// The running application over the demo backend: the server changes the allowed version, and the next poll
// brings the required-update screen in place of the current page, or takes it away.
TestCase {
    id: testCase
    name: "VersionGateEndToEnd"
    when: windowShown

    function updateScreen(app) {
        const stack = findChild(app.contentItem, "pages");
        return stack.currentItem ? findChild(stack.currentItem, "requiredUpdateCard") : null;
    }

    function test_theServerChangesTheAllowedVersion() {
        verify(Fixture.backendRunning());
        const component = Qt.createComponent("qrc:/qt/qml/Kestrel/App/IptvApp.qml");
        verify(component.status === Component.Ready, component.errorString());
        const app = createTemporaryObject(component, testCase);
        verify(app);

        // The start-up refresh takes version 1 into use, which allows the installed 1.0.2; it polls every 300 s.
        tryVerify(() => Fixture.activeConfigVersion() === 1, 10000);
        verify(!updateScreen(app));

        verify(Fixture.publishAllowedVersion("2.0.0", 60));
        Fixture.advance(299 * 1000);
        wait(50);
        verify(!updateScreen(app));
        Fixture.advance(1000);
        tryVerify(() => updateScreen(app), 10000);
        compare(Fixture.activeConfigVersion(), 2);

        verify(Fixture.publishAllowedVersion("1.0.2", 60));
        Fixture.advance(60 * 1000);
        tryVerify(() => !updateScreen(app), 10000);
        compare(Fixture.activeConfigVersion(), 3);
    }
}
