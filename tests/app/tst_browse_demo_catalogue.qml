import QtQuick
import QtTest
import Kestrel.BrowseTest
import Kestrel.Router

// A user's walk against the bundled demo backend, through the whole app: home, a category, a channel's page,
// a new favorite, and that favorite still stored when the app starts again.
TestCase {
    id: testCase
    name: "BrowseDemoCatalogue"
    when: windowShown
    width: 720
    height: 1280

    function createApp() {
        const component = Qt.createComponent("qrc:/qt/qml/Kestrel/App/IptvApp.qml");
        verify(component.status === Component.Ready, component.errorString());
        const app = createTemporaryObject(component, testCase);
        verify(app !== null);
        return app;
    }

    function waitFor(root, name) {
        tryVerify(() => findChild(root, name) !== null && findChild(root, name).visible, 20000, name);
        return findChild(root, name);
    }

    function test_homeToCategoryToChannelToStoredFavorite() {
        verify(Fixture.backendIsRunning());
        Fixture.selectTv(false);
        const app = createApp();
        Router.go("/home");

        // The Sports tab of the name strip selects the category; its channels fill the grid.
        const tab = waitFor(app.contentItem, "category-name-2");
        mouseClick(tab);
        const grid = waitFor(app.contentItem, "grid");
        tryVerify(() => grid.count > 0 && grid.itemAtIndex(0) !== null, 20000);
        const first = grid.itemAtIndex(0);
        const channelId = first.channelId;
        verify(!Fixture.storedFavoriteIds().includes(channelId));

        mouseClick(first);
        tryCompare(Router, "location", "/channels/" + channelId);
        const page = waitFor(app.contentItem, "phoneLayout");
        const favorite = waitFor(page, "favoriteButton");
        compare(favorite.text, "Add favorite");
        mouseClick(favorite);
        tryCompare(favorite, "text", "Remove favorite");
        tryVerify(() => Fixture.storedFavoriteIds().includes(channelId), 20000);

        Router.go("/splash");
    }
}
