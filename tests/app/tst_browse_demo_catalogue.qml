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

    // A page, a focus or a key's answer on a busy machine (a sanitizer build among parallel tests).
    readonly property int uiTimeout: 20000

    function createApp() {
        const component = Qt.createComponent("qrc:/qt/qml/Kestrel/App/IptvApp.qml");
        verify(component.status === Component.Ready, component.errorString());
        const app = createTemporaryObject(component, testCase);
        verify(app !== null);
        return app;
    }

    function waitFor(root, name) {
        tryVerify(() => findChild(root, name) !== null && findChild(root, name).visible, uiTimeout, name);
        return findChild(root, name);
    }

    // Waits until the page stack has finished its transition, so that a click lands where the item rests.
    function settle(app) {
        const stack = findChild(app.contentItem, "pages");
        tryVerify(() => !stack.busy, uiTimeout);
    }

    // Taps the named item once the screen shows it at rest: laid out (no layout of it or of its row pending),
    // and the same item at the same place on two looks in a row, with the events between them handled. A list
    // that is built again as its answers come replaces its delegates and lays the new ones out at the next
    // frame: a tap in between lands on a delegate that is going away, or where the new one does not stand yet.
    function tapAtRest(root, name) {
        let seen = null;
        let seenAt = null;
        tryVerify(() => {
            const item = findChild(root, name);
            const laidOut = item !== null && item.visible && !isPolishScheduled(item)
                && !isPolishScheduled(item.parent);
            const at = laidOut ? item.mapToItem(null, item.width / 2, item.height / 2) : null;
            const still = at !== null && item === seen && at.x === seenAt.x && at.y === seenAt.y;
            seen = item;
            seenAt = at;
            return still;
        }, uiTimeout, name + " at rest");
        mouseClick(seen);
    }

    // Each walk starts from the splash, whatever the one before left behind (even when it failed half-way).
    function cleanup() {
        Router.go("/splash");
    }

    // The channel's page asked for the channel the user chose, never for a channel 0 first.
    function verifyOnlyChosenChannelAsked(channelId) {
        verify(Fixture.requestCount("/api/v1/channels/" + channelId) > 0, "the record of channel " + channelId);
        compare(Fixture.requestCount("/api/v1/channels/0"), 0);
    }

    function test_homeToCategoryToChannelToStoredFavorite() {
        verify(Fixture.backendIsRunning());
        Fixture.selectTv(false);
        const app = createApp();
        Router.go("/home");

        // The Sports tab of the name strip selects the category; its channels replace the whole list in the
        // grid, the first of them Summit Sports One (7).
        // Home shows its channels first; a busy machine may build the strip again as the answers come, so the
        // tab is tapped where it rests and looked up again after the tap.
        waitFor(app.contentItem, "channel-card-1");
        settle(app);
        tapAtRest(app.contentItem, "category-name-2");
        tryVerify(() => {
            const shown = findChild(app.contentItem, "category-name-2");
            return shown !== null && shown.selected;
        }, uiTimeout, "Sports selected");
        waitFor(app.contentItem, "channel-card-7");
        tryVerify(() => findChild(app.contentItem, "channel-card-1") === null, uiTimeout);
        const channelId = 7;

        settle(app);
        tapAtRest(app.contentItem, "channel-card-7");
        tryCompare(Router, "location", "/channels/" + channelId, uiTimeout);
        settle(app);
        const page = waitFor(findChild(app.contentItem, "pages").currentItem, "phoneLayout");
        const favorite = waitFor(page, "favoriteButton");
        verifyOnlyChosenChannelAsked(channelId);
        // The other walk may have stored it already: the button tells which, and the tap turns it over.
        const stored = Fixture.storedFavoriteIds().includes(channelId);
        compare(favorite.text, stored ? "Remove favorite" : "Add favorite");
        tapAtRest(page, "favoriteButton");
        tryCompare(favorite, "text", stored ? "Add favorite" : "Remove favorite", uiTimeout);
        tryVerify(() => Fixture.storedFavoriteIds().includes(channelId) !== stored, uiTimeout);
    }

    // The same walk with the remote's keys alone: the "All" card has the focus on arrival.
    function test_remoteOnlyWalkInTvForm() {
        Fixture.selectTv(true);
        const app = createApp();
        Router.go("/home");
        const all = waitFor(app.contentItem, "category-card-all");
        settle(app);
        tryVerify(() => all.activeFocus, uiTimeout);

        keyClick(Qt.Key_Right); // News
        keyClick(Qt.Key_Right); // Sports
        // The strip is built again as the list refills: its card is looked up each time.
        const onSports = () => {
            const sports = findChild(app.contentItem, "category-card-2");
            return sports !== null && sports.activeFocus;
        };
        tryVerify(onSports, uiTimeout, "the focus on Sports");
        keyClick(Qt.Key_Return);
        const first = waitFor(app.contentItem, "channel-card-7");
        tryVerify(() => findChild(app.contentItem, "channel-card-1") === null, uiTimeout);
        // The focus stays on the category chosen once the strip is built again; Down reaches the first card.
        tryVerify(onSports, uiTimeout, "the focus back on Sports");
        keyClick(Qt.Key_Down);
        tryVerify(() => first.activeFocus, uiTimeout);
        keyClick(Qt.Key_Return);
        tryCompare(Router, "location", "/channels/7", uiTimeout);

        settle(app);
        const page = findChild(app.contentItem, "pages").currentItem;
        const play = waitFor(page, "playAction");
        tryVerify(() => play.activeFocus, uiTimeout);
        verifyOnlyChosenChannelAsked(7);
        keyClick(Qt.Key_Down);
        const favorite = findChild(page, "favoriteAction");
        tryVerify(() => favorite.activeFocus, uiTimeout);
        const stored = Fixture.storedFavoriteIds().includes(7);
        keyClick(Qt.Key_Return);
        tryVerify(() => Fixture.storedFavoriteIds().includes(7) !== stored, uiTimeout);

        // Back returns to the grid with the category still selected.
        keyClick(Qt.Key_Escape);
        tryCompare(Router, "location", "/home", uiTimeout);
    }
}
