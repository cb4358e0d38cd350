import QtQuick
import QtQuick.Controls
import QtTest
import Kestrel.Channels
import Kestrel.Localization
import Kestrel.Router
import Kestrel.Storage
import Kestrel.ChannelsTest

// Each test shows its own category, so that the catalogue cached by another test never answers for it.
Item {
    id: stage
    width: 1280
    height: 900

    Component {
        id: listComponent

        ChannelsList {
            anchors.fill: parent
        }
    }

    Component {
        id: hostComponent

        Item {}
    }

    Component {
        id: mirroredHostComponent

        Item {
            LayoutMirroring.enabled: true
            LayoutMirroring.childrenInherit: true
        }
    }

    Component {
        id: tallHeader

        Rectangle {
            width: 100
            height: 600
        }
    }

    Component {
        id: layoutComponent

        ChannelGridLayout {}
    }

    TestCase {
        id: testCase
        name: "ChannelsList"
        when: windowShown

        function init() {
            AppSettings.language = Languages.AppLanguage.en;
            Router.go("/home");
            Fixture.breakFavorites(false);
        }

        function part(root, name) {
            const item = findChild(root, name);
            verify(item, name);
            return item;
        }

        function channels(count) {
            const list = [];
            for (let id = 1; id <= count; ++id)
                list.push({ id: id, name: "Channel " + id });
            return list;
        }

        // A list of the category on the stage, loaded.
        function createList(properties, host) {
            const list = createTemporaryObject(listComponent, host ?? stage, properties);
            verify(list);
            Fixture.advance(10);
            tryCompare(list, "shown", "data");
            waitForRendering(list);
            return list;
        }

        function card(list, id) {
            const item = findChild(list, "channel-card-" + id);
            verify(item, "card " + id);
            return item;
        }

        function test_emptyPanelTitle_data() {
            return [
                { tag: "empty category", categoryId: 101, answer: [], query: "", emptyMessage: "", title: "No channels found" },
                { tag: "own empty message", categoryId: 102, answer: [], query: "", emptyMessage: "Nothing here", title: "Nothing here" },
                { tag: "search without match", categoryId: 103, answer: channels(3), query: "  ZZZ ", emptyMessage: "Nothing here", title: "No matches" },
            ];
        }
        function test_emptyPanelTitle(data) {
            Fixture.answer(data.categoryId, data.answer);
            const list = createList({ categoryId: data.categoryId, query: data.query, emptyMessage: data.emptyMessage });
            const panel = part(list, "emptyPanel");
            compare(part(panel, "title").text, data.title);
            compare(part(panel, "message").text, Localization.strings.tryAnotherSearchOrCheckApi);
        }

        function test_searchNarrowsTheCards() {
            Fixture.answer(104, [{ id: 1, name: "Arte" }, { id: 2, name: "Sky", categoryName: "Movies" },
                                 { id: 3, name: "Euronews" }]);
            const list = createList({ categoryId: 104, query: " MOV" });
            const grid = part(list, "grid");
            compare(grid.count, 1);
            card(list, 2);
            list.query = "";
            compare(grid.count, 3);
        }

        function test_loadingErrorAndRetry() {
            Fixture.fail(105);
            const list = createTemporaryObject(listComponent, stage, { categoryId: 105, tv: true });
            compare(list.shown, "loading");
            part(list, "skeletonGrid");
            Fixture.advance(10);
            tryCompare(list, "shown", "error");
            const panel = part(list, "errorPanel");
            compare(part(panel, "title").text, "Unable to load channels");
            compare(part(panel, "message").text, "The catalogue is offline.");
            const retry = part(list, "retryButton");
            compare(retry.text, "Retry");
            verify(retry.activeFocus);

            Fixture.answer(105, channels(2));
            keyClick(Qt.Key_Return);
            Fixture.advance(10);
            tryCompare(list, "shown", "data");
            compare(part(list, "grid").count, 2);
        }

        function test_favoriteHeart() {
            Fixture.answer(106, [{ id: 1, name: "Arte", isFavorite: true }, { id: 2, name: "Euronews" }]);
            const list = createList({ categoryId: 106 });
            const marked = part(card(list, 1), "favoriteButton");
            const plain = part(card(list, 2), "favoriteButton");
            compare(part(marked, "favoriteIcon").name, "favorite");
            compare(marked.ToolTip.text, "Remove favorite");
            compare(part(plain, "favoriteIcon").name, "favorite_border");
            compare(plain.ToolTip.text, "Add favorite");

            // A toggle reaches the card through the favorite ids.
            mouseClick(plain);
            tryCompare(part(plain, "favoriteIcon"), "name", "favorite");
            mouseClick(plain);
            tryCompare(part(plain, "favoriteIcon"), "name", "favorite_border");
            verify(!part(list, "toast").visible);
        }

        function test_failedToggleShowsAMessage() {
            Fixture.answer(107, channels(1));
            const list = createList({ categoryId: 107 });
            Fixture.breakFavorites(true);
            const button = part(card(list, 1), "favoriteButton");
            mouseClick(button);
            const toast = part(list, "toast");
            tryCompare(toast, "visible", true);
            compare(toast.text, "Unable to update favorite.");
            compare(part(button, "favoriteIcon").name, "favorite_border");
        }

        function test_statusBadge() {
            Fixture.answer(108, [{ id: 1, name: "Arte" }, { id: 2, name: "Euronews", isLive: false }]);
            const list = createList({ categoryId: 108 });
            const live = part(card(list, 1), "statusBadge");
            const off = part(card(list, 2), "statusBadge");
            compare(part(live, "label").text, "LIVE");
            compare(part(live, "icon").name, "fiber_manual_record");
            compare(part(off, "label").text, "OFFLINE");
            compare(part(off, "icon").name, "pause_circle_outline");
            verify(!Qt.colorEqual(live.tint, off.tint));
        }

        function test_tvRemote() {
            Fixture.answer(109, channels(12));
            const list = createList({ categoryId: 109, tv: true });
            const first = card(list, 1);
            tryVerify(() => first.activeFocus);

            keyClick(Qt.Key_Right);
            verify(card(list, 2).activeFocus);
            keyClick(Qt.Key_Down);
            verify(card(list, 7).activeFocus);
            keyClick(Qt.Key_Left);
            verify(card(list, 6).activeFocus);
            keyClick(Qt.Key_Up);
            verify(card(list, 1).activeFocus);

            // Neither keys nor a click put focus on a favorite button.
            for (const key of [Qt.Key_Tab, Qt.Key_Tab, Qt.Key_Backtab])
                keyClick(key);
            mouseClick(part(first, "favoriteButton"));
            for (let id = 1; id <= 10; ++id)
                verify(!part(card(list, id), "favoriteButton").activeFocus, "favorite button " + id);

            card(list, 1).forceActiveFocus();
            keyClick(Qt.Key_Right);
            keyClick(Qt.Key_Return);
            compare(Router.location, "/channels/2");
        }

        // From wherever the grid stands, the first card (under a tall header) takes focus and glides to 18 %
        // of the view; without a card nothing changes.
        function test_focusFirstChannel() {
            Fixture.answer(115, channels(40));
            const list = createList({ categoryId: 115, tv: true, focusOnArrival: false, header: tallHeader });
            const grid = part(list, "grid");
            verify(!card(list, 1).activeFocus);
            grid.positionViewAtEnd();
            verify(list.focusFirstChannel());
            verify(card(list, 1).activeFocus);
            compare(grid.currentIndex, 0);
            tryVerify(() => {
                const first = card(list, 1);
                return Math.abs(first.mapToItem(grid, 0, 0).y - 0.18 * grid.height) < 1;
            });
            keyClick(Qt.Key_Right);
            verify(card(list, 2).activeFocus);

            Fixture.answer(116, []);
            const empty = createList({ categoryId: 116, tv: true });
            verify(!empty.firstChannelCard());
            verify(!empty.focusFirstChannel());
        }

        function test_phoneTapOpensTheChannel() {
            Fixture.answer(110, channels(2));
            const list = createList({ categoryId: 110 });
            mouseClick(part(card(list, 2), "name"));
            compare(Router.location, "/channels/2");
            // Opening records the channels shown, in order, as the player's lineup; a search narrows it.
            compare(Fixture.lineupIds(), [1, 2]);
            list.query = "2";
            mouseClick(part(card(list, 2), "name"));
            compare(Fixture.lineupIds(), [2]);
        }

        // The grid lays its cards out by the layout tables at its width.
        function test_columns_data() {
            return [
                { tag: "phone 1100", width: 1100, tv: false, columns: 6, skeletonColumns: 5, gap: 16, aspect: 0.82 },
                { tag: "phone 699", width: 699, tv: false, columns: 3, skeletonColumns: 3, gap: 16, aspect: 0.74 },
                { tag: "tv 1920", width: 1920, tv: true, columns: 5, skeletonColumns: 5, gap: 12, aspect: 0.84 },
                { tag: "tv 1280", width: 1280, tv: true, columns: 5, skeletonColumns: 5, gap: 10, aspect: 0.78 },
            ];
        }
        function test_columns(data) {
            const layout = createTemporaryObject(layoutComponent, testCase,
                                                 { availableWidth: data.width, tv: data.tv, skeleton: true });
            compare(layout.columns, data.skeletonColumns);

            Fixture.answer(111, channels(data.columns + 1));
            const host = createTemporaryObject(hostComponent, stage, { width: data.width, height: 2000 });
            const list = createList({ categoryId: 111, tv: data.tv }, host);
            const grid = part(list, "grid");
            compare(grid.layout.columns, data.columns);
            compare(grid.layout.gap, data.gap);
            compare(grid.layout.aspectRatio, data.aspect);

            // Where a card sits, leaving out the focused card's scale.
            const at = id => {
                const item = card(list, id);
                return item.parent.mapToItem(list, item.x, item.y);
            };
            const firstRow = at(1);
            const lastOfRow = at(data.columns);
            const nextRow = at(data.columns + 1);
            fuzzyCompare(firstRow.x, grid.layout.leftMargin, 0.5);
            fuzzyCompare(lastOfRow.y, firstRow.y, 0.5);
            verify(nextRow.y > firstRow.y);
            const first = card(list, 1);
            fuzzyCompare(first.width / first.height, data.aspect, 0.01);
            fuzzyCompare(lastOfRow.x + first.width, data.width - grid.layout.rightMargin, 0.5);
        }

        // Right to left, the first card sits at the right, the badge and heart swap corners and the names,
        // Latin ones too, line up at the right edge of the card.
        function test_mirrored() {
            Fixture.answer(112, channels(2));
            const host = createTemporaryObject(mirroredHostComponent, stage, { width: 1100, height: 900 });
            const list = createList({ categoryId: 112 }, host);
            const first = card(list, 1);
            const second = card(list, 2);
            const firstAt = first.parent.mapToItem(list, first.x, first.y);
            const secondAt = second.parent.mapToItem(list, second.x, second.y);
            verify(secondAt.x < firstAt.x);
            fuzzyCompare(firstAt.x + first.width, 1100 - part(list, "grid").layout.rightMargin, 0.5);
            verify(part(first, "statusBadge").x > part(first, "favoriteButton").x);
            const name = part(first, "name");
            verify(name.contentWidth < name.width);
            compare(name.effectiveHorizontalAlignment, Text.AlignRight);
        }

        // Without a logo, or when it fails to load, the card shows a TV icon.
        function test_logoFallback() {
            Fixture.answer(113, [{ id: 1, name: "Arte" }, { id: 2, name: "Sky", logoUrl: "file:///nonexistent/logo.png" }]);
            const list = createList({ categoryId: 113 });
            verify(part(card(list, 1), "fallbackIcon").visible);
            tryVerify(() => part(card(list, 2), "fallbackIcon").visible);
        }

        // On the phone, pulling the grid well past its top and letting go fetches the list again.
        function test_pullToRefresh() {
            Fixture.answer(114, channels(2));
            const list = createList({ categoryId: 114 });
            const grid = part(list, "grid");
            Fixture.answer(114, channels(3));
            mousePress(grid, 200, 50);
            for (let y = 60; y <= 450; y += 30)
                mouseMove(grid, 200, y);
            tryVerify(() => grid.pull >= grid.pullToRefresh);
            verify(part(list, "pullIndicator").visible);
            mouseRelease(grid, 200, 450);
            Fixture.advance(10);
            tryCompare(grid, "count", 3);
        }
    }
}
