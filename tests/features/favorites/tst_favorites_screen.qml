import QtQuick
import QtTest
import Kestrel.Favorites
import Kestrel.Router
import Kestrel.Storage
import Kestrel.Theme
import Kestrel.FavoritesTest

// The screen lives on a visible stage: the test case itself is not shown.
Item {
    id: stage
    width: 1280
    height: 900

    Component {
        id: screenComponent

        FavoritesScreen {
            anchors.fill: parent
        }
    }

    TestCase {
        id: testCase
        name: "FavoritesScreen"
        when: windowShown

        function init() {
            AppSettings.language = Languages.AppLanguage.en;
            Fixture.selectTv(false);
            tryCompare(Theme, "isTv", false);
            Router.go("/favorites");
        }

        function part(root, name) {
            const item = findChild(root, name);
            verify(item, name);
            return item;
        }

        function card(screen, id) {
            return part(screen, "channel-card-" + id);
        }

        // The screen over these stored favorites (ids from 1), still reading them.
        function createScreen(names) {
            Fixture.startWith(names);
            const screen = createTemporaryObject(screenComponent, stage, { route: Router.pages[0] });
            verify(screen);
            return screen;
        }

        // The same, once the favorites are read.
        function loadedScreen(names) {
            const screen = createScreen(names);
            Fixture.advance(10);
            waitForRendering(screen);
            return screen;
        }

        function test_emptyUnderTheBanner() {
            const screen = createScreen([]);
            compare(part(screen, "title").text, "Favorites");
            const loading = part(screen, "loadingMessage");
            tryCompare(loading, "visible", true);
            compare(loading.text, "Loading favorites...");

            Fixture.advance(10);
            waitForRendering(screen);
            const panel = part(screen, "noFavoritesPanel");
            tryCompare(panel, "visible", true);
            verify(!loading.visible);
            compare(part(panel, "title").text, "No favorites yet");
            compare(part(panel, "message").text, "Favorite channels from the home grid to find them here.");
            compare(panel.icon, "favorite_border");
            const banner = part(screen, "banner");
            verify(banner.visible && banner.height > 0);
            verify(banner.mapToItem(stage, 0, banner.height).y <= panel.mapToItem(stage, 0, 0).y + 0.5);
            verify(!findChild(screen, "channel-card-1"));
        }

        // The controller's order (the stored one, newest first), nothing filtered out.
        function test_listInTheControllersOrder() {
            const screen = loadedScreen(["Arte", "BBC One", "CNN"]);
            const first = card(screen, 1);
            compare(part(first, "name").text, "Arte");
            compare(part(card(screen, 3), "name").text, "CNN");
            verify(first.mapToItem(stage, 0, 0).x < card(screen, 2).mapToItem(stage, 0, 0).x);
            verify(card(screen, 2).mapToItem(stage, 0, 0).x < card(screen, 3).mapToItem(stage, 0, 0).x);
            verify(!part(screen, "noFavoritesPanel").visible);
            mouseClick(first);
            compare(Router.location, "/channels/1");
        }

        // The refresh action reads the stored favorites again; the list on screen stays meanwhile.
        function test_refreshKeepsTheListWhileReading() {
            const screen = loadedScreen(["Arte"]);
            const action = part(screen, "refreshAction");
            compare(action.Accessible.name, "Refresh favorites");
            Fixture.store(["Arte", "BBC One"]);
            const reads = Fixture.fetches();
            mouseClick(action);
            compare(Fixture.fetches(), reads + 1);
            waitForRendering(screen);
            verify(card(screen, 1).visible);
            verify(!part(screen, "loadingMessage").visible);
            verify(!findChild(screen, "channel-card-2"));

            Fixture.advance(10);
            tryVerify(() => findChild(screen, "channel-card-2"));
        }

        // A card's heart takes its channel off at once; the last one leaves the empty panel.
        function test_removingFromACard() {
            const screen = loadedScreen(["Arte", "BBC One"]);
            mouseClick(part(card(screen, 1), "favoriteButton"));
            tryVerify(() => !findChild(screen, "channel-card-1"));
            verify(card(screen, 2).visible);
            verify(!part(screen, "noFavoritesPanel").visible);

            mouseClick(part(card(screen, 2), "favoriteButton"));
            tryCompare(part(screen, "noFavoritesPanel"), "visible", true);
            tryVerify(() => !findChild(screen, "channel-card-2"));
            compare(Fixture.storedCount(), 0);
        }

        function test_failureAndRetry() {
            Fixture.startWith(["Arte"]);
            Fixture.breakReads(true);
            const screen = createTemporaryObject(screenComponent, stage, { route: Router.pages[0] });
            // The failure shows once the automatic re-runs are used up.
            for (let i = 0; i < 12; ++i)
                Fixture.advance(7000);
            tryCompare(part(screen, "favoritesBody"), "shown", "error");
            compare(part(screen, "errorMessage").text, "The favorites cannot be read.");
            Fixture.breakReads(false);
            mouseClick(part(screen, "retryButton"));
            Fixture.advance(10);
            tryVerify(() => findChild(screen, "channel-card-1"));
        }

        // With the remote alone: across the cards, up to the refresh action and back down.
        function test_tvRemoteWalk() {
            Fixture.selectTv(true);
            tryCompare(Theme, "isTv", true);
            const screen = loadedScreen(["Arte", "BBC One"]);
            tryVerify(() => card(screen, 1).activeFocus);
            keyClick(Qt.Key_Right);
            verify(card(screen, 2).activeFocus);
            keyClick(Qt.Key_Return);
            compare(Router.location, "/channels/2");

            keyClick(Qt.Key_Left);
            verify(card(screen, 1).activeFocus);
            keyClick(Qt.Key_Up);
            const action = part(screen, "refreshAction");
            verify(action.activeFocus);
            const reads = Fixture.fetches();
            keyClick(Qt.Key_Return);
            compare(Fixture.fetches(), reads + 1);
            Fixture.advance(10);
            keyClick(Qt.Key_Down);
            tryVerify(() => card(screen, 1).activeFocus);

            // The frame's history action lies beside the refresh action.
            keyClick(Qt.Key_Up);
            keyClick(Qt.Key_Left);
            verify(findChild(screen, "historyAction").activeFocus);
            keyClick(Qt.Key_Right);
            verify(action.activeFocus);
            keyClick(Qt.Key_Left);
            keyClick(Qt.Key_Return);
            compare(Router.location, "/history");
        }
    }
}
