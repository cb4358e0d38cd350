import QtQuick
import QtTest
import Kestrel.LogoTest
import Kestrel.Router

// The logos of the demo backend's channels along a user's walk in the phone form: each card shows the picture
// it asked for, and a logo that failed shows once its back-off has passed or once its list is shown again.
// (Test functions run in name order; the failures come first, before the logos they hit are cached.)
TestCase {
    id: testCase
    name: "ChannelLogos"
    when: windowShown
    width: 720
    height: 1280

    function init() {
        verify(Fixture.backendIsRunning());
        Fixture.selectTv(false);
    }

    function cleanup() {
        Router.go("/splash");
    }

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

    // Waits until the page stack has finished its transition, so that a click lands where the item rests.
    function settle(app) {
        const stack = findChild(app.contentItem, "pages");
        tryVerify(() => !stack.busy, 5000);
    }

    // The channel grid that shows `card`.
    function gridOf(card) {
        let item = card;
        while (item && item.objectName !== "grid")
            item = item.parent;
        verify(item, "the grid of " + card.objectName);
        return item;
    }

    function picture(card) {
        return findChild(card, "remoteImage");
    }

    // The cards the grid has made, for the channels it shows now.
    function cardsOf(grid) {
        const cards = [];
        const cells = grid.contentItem.children;
        for (let i = 0; i < cells.length; ++i) {
            const card = cells[i].children[0];
            if (card && card.objectName.startsWith("channel-card-"))
                cards.push(card);
        }
        return cards;
    }

    // Every card shows a picture, from its own logo's address, and that address was asked for (in this run:
    // pictures shown once come from the caches later).
    function verifyOwnLogos(grid) {
        const cards = cardsOf(grid);
        verify(cards.length > 0);
        for (const card of cards) {
            tryCompare(picture(card), "status", Image.Ready, 20000, card.name);
            compare(String(picture(card).source), card.logoUrl, card.name);
            verify(Fixture.requestCount(card.logoUrl) > 0, card.logoUrl);
            verify(!findChild(card, "fallbackIcon").visible, card.name);
        }
    }

    function test_failedLogosShowAgain() {
        // Channel 1's logo fails once with a server error; channel 2's answers bytes that are no picture twice.
        verify(Fixture.failImage("/media/logos/1.png", 1, 500));
        verify(Fixture.failImage("/media/logos/2.png", 2, 200));
        const app = createApp();
        Router.go("/home");
        const once = waitFor(app.contentItem, "channel-card-1");
        const broken = waitFor(app.contentItem, "channel-card-2");
        for (const card of [once, broken]) {
            tryCompare(picture(card), "status", Image.Error, 20000, card.name);
            verify(findChild(card, "fallbackIcon").visible);
        }

        // Asked again 2 s after the failure, not before.
        Fixture.advance(1999);
        compare(picture(once).status, Image.Error);
        Fixture.advance(1);
        tryCompare(picture(once), "status", Image.Ready, 20000);
        verify(!findChild(once, "fallbackIcon").visible);
        compare(Fixture.requestCount(once.logoUrl), 2);
        tryCompare(picture(broken), "status", Image.Error, 20000);
        compare(Fixture.requestCount(broken.logoUrl), 2);

        // The fault has passed when the user, back from another channel's page, sees the grid again: the logo
        // shows at once, long before its next back-off (5 s) would pass.
        settle(app);
        mouseClick(waitFor(app.contentItem, "channel-card-3"));
        tryCompare(Router, "location", "/channels/3");
        settle(app);
        mouseClick(waitFor(findChild(app.contentItem, "pages").currentItem, "backButton"));
        tryCompare(Router, "location", "/home");
        tryCompare(picture(broken), "status", Image.Ready, 20000);
        verify(!findChild(broken, "fallbackIcon").visible);
        compare(Fixture.requestCount(broken.logoUrl), 3);
    }

    function test_shownLogosAreTheOnesAskedFor() {
        const app = createApp();
        Router.go("/home");
        const grid = gridOf(waitFor(app.contentItem, "channel-card-1"));
        verifyOwnLogos(grid);

        // Further down the grid, with the cards made for the rows scrolled to.
        settle(app);
        for (let i = 0; i < 3; ++i) {
            mouseDrag(grid, grid.width / 2, grid.height * 0.8, 0, -grid.height * 0.6);
            tryVerify(() => !grid.moving, 5000);
        }
        verify(grid.contentY > 0);
        verifyOwnLogos(grid);

        // Another category's channels in the same grid.
        const tab = waitFor(app.contentItem, "category-name-2");
        mouseClick(tab);
        tryVerify(() => tab.selected);
        const sports = waitFor(app.contentItem, "channel-card-7");
        tryVerify(() => findChild(app.contentItem, "channel-card-1") === null);
        verifyOwnLogos(gridOf(sports));
    }
}
