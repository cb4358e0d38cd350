import QtQuick
import QtTest
import Kestrel.History
import Kestrel.Localization
import Kestrel.Router
import Kestrel.Storage
import Kestrel.Theme
import Kestrel.HistoryTest

// The screen lives on a visible stage: the test case itself is not shown. Times show in UTC.
Item {
    id: stage
    width: 1280
    height: 900
    // As the app's window: right to left in Arabic.
    LayoutMirroring.enabled: Localization.rightToLeft
    LayoutMirroring.childrenInherit: true

    Component {
        id: screenComponent

        HistoryScreen {
            anchors.fill: parent
        }
    }

    TestCase {
        id: testCase
        name: "HistoryScreen"
        when: windowShown

        readonly property var threeEntries: [
            { id: 5, name: "Arte", watchedAt: "2024-03-05T07:09:30Z" },
            { id: 2, name: "BBC One", watchedAt: "2024-03-04T21:00:00Z" },
            { id: 8, name: "CNN", watchedAt: "2023-12-31T23:59:59Z" }
        ]

        function init() {
            AppSettings.language = Languages.AppLanguage.en;
            Fixture.selectTv(false);
            tryCompare(Theme, "isTv", false);
            Router.go("/home");
            // Past the back-press gate's pause after any earlier test.
            Fixture.advance(1000);
        }

        function part(root, name) {
            const item = findChild(root, name);
            verify(item, name);
            return item;
        }

        // The screen over these entries in the given form, pushed from /home or as the only location; still
        // reading the history.
        function createScreen(entries, tv, pushed) {
            Fixture.startWith(entries);
            Fixture.selectTv(tv);
            tryCompare(Theme, "isTv", tv);
            if (pushed)
                Router.push("/history");
            else
                Router.go("/history");
            const screen = createTemporaryObject(screenComponent, stage,
                                                 { route: Router.pages[Router.pages.length - 1], focus: true });
            verify(screen);
            return screen;
        }

        // The same, once the history is read.
        function openScreen(entries, tv, pushed) {
            const screen = createScreen(entries, tv, pushed);
            Fixture.advance(10);
            waitForRendering(screen);
            return screen;
        }

        function row(screen, index) {
            const list = part(screen, "historyList");
            const item = list.itemAtIndex(index);
            verify(item, "row " + index);
            return item;
        }

        function test_empty() {
            const screen = createScreen([], false, true);
            compare(part(screen, "title").text, "Watch history");
            const loading = part(screen, "loadingMessage");
            tryCompare(loading, "visible", true);
            compare(loading.text, "Loading watch history...");

            Fixture.advance(10);
            const panel = part(screen, "noHistoryPanel");
            tryCompare(panel, "visible", true);
            compare(part(panel, "title").text, "No watch history yet");
            compare(part(panel, "message").text, "Played channels will be stored locally on this device.");
            compare(panel.icon, "history");
            verify(!part(screen, "historyList").visible);
        }

        // One row per entry in stored order, with the time it was played; a tap opens the channel's page.
        function test_rows() {
            const screen = openScreen(threeEntries, false, true);
            const list = part(screen, "historyList");
            tryCompare(list, "count", 3);
            const expected = [["Arte", "2024-03-05 07:09"], ["BBC One", "2024-03-04 21:00"], ["CNN", "2023-12-31 23:59"]];
            for (let i = 0; i < expected.length; ++i) {
                compare(part(row(screen, i), "name").text, expected[i][0]);
                compare(part(row(screen, i), "watchedAt").text, expected[i][1]);
            }
            // 16 around the list, 12 between rows.
            const body = part(screen, "body");
            const first = row(screen, 0).mapToItem(body, 0, 0);
            fuzzyCompare(first.x, 16, 0.5);
            fuzzyCompare(first.y, 16, 0.5);
            fuzzyCompare(row(screen, 0).width, body.width - 32, 0.5);
            fuzzyCompare(row(screen, 1).mapToItem(body, 0, 0).y, first.y + row(screen, 0).height + 12, 0.5);

            mouseClick(row(screen, 1));
            compare(Router.location, "/channels/2");
        }

        // Right to left, a row's Latin name and its time line up at the right, beside the play icon.
        function test_rightToLeftRows() {
            AppSettings.language = Languages.AppLanguage.ar;
            const screen = openScreen(threeEntries, true, true);
            tryCompare(part(screen, "historyList"), "count", 3);
            for (const name of ["name", "watchedAt"]) {
                const text = part(row(screen, 1), name);
                verify(text.contentWidth < text.width, name);
                compare(text.effectiveHorizontalAlignment, Text.AlignRight, name);
            }
        }

        // Opening a channel records the history's channels, each once, newest first, as the player's lineup.
        function test_openingRecordsTheLineup() {
            const screen = openScreen(threeEntries.concat([{ id: 5, name: "Arte", watchedAt: "2023-01-01T00:00:00Z" }]),
                                      false, true);
            tryCompare(part(screen, "historyList"), "count", 4);
            mouseClick(row(screen, 2));
            compare(Router.location, "/channels/8");
            compare(Fixture.lineupIds(), [5, 2, 8]);
        }

        // A channel played while the page is open comes first as soon as the history is read again.
        function test_followsARecording() {
            const screen = openScreen([], false, true);
            tryCompare(part(screen, "noHistoryPanel"), "visible", true);
            Fixture.record({ id: 5, name: "Arte", watchedAt: "2024-03-05T07:09:00Z" });
            Fixture.advance(10);
            const list = part(screen, "historyList");
            tryCompare(list, "count", 1);
            verify(list.visible);

            Fixture.record({ id: 2, name: "BBC One", watchedAt: "2024-03-05T08:00:00Z" });
            // The list shown stays while it is read again.
            compare(list.count, 1);
            verify(list.visible);
            Fixture.advance(10);
            tryCompare(list, "count", 2);
            compare(part(row(screen, 0), "name").text, "BBC One");
            compare(part(row(screen, 0), "watchedAt").text, "2024-03-05 08:00");
        }

        function test_failureAndRetry() {
            const screen = createScreen(threeEntries, false, true);
            Fixture.breakReads(true);
            // The failure shows once the automatic re-runs are used up.
            for (let i = 0; i < 12; ++i)
                Fixture.advance(7000);
            tryCompare(part(screen, "body"), "shown", "error");
            compare(part(screen, "errorMessage").text, "The history cannot be read.");
            Fixture.breakReads(false);
            mouseClick(part(screen, "retryButton"));
            Fixture.advance(10);
            tryVerify(() => findChild(screen, "historyList")?.count === 3);
        }

        function test_tvBack_data() {
            return [
                { tag: "pushed from a page", pushed: true },
                { tag: "the only location", pushed: false }
            ];
        }
        function test_tvBack(data) {
            Router.go("/favorites");
            const screen = openScreen(threeEntries, true, data.pushed);
            if (data.pushed)
                compare(Router.pages.length, 2);
            keyClick(Qt.Key_Escape);
            compare(Router.location, data.pushed ? "/favorites" : "/home");
            compare(Router.pages.length, 1);
            // Past the gate's pause the page, on its way out, does not leave again.
            Fixture.advance(1000);
            keyClick(Qt.Key_Back);
            compare(Router.location, data.pushed ? "/favorites" : "/home");
        }

        // On the phone the back keys do nothing; the arrow shows when the page was pushed and pops it.
        function test_phoneBack() {
            let screen = openScreen(threeEntries, false, false);
            verify(!part(screen, "backButton").visible);
            screen.destroy();

            Router.go("/home");
            screen = openScreen(threeEntries, false, true);
            keyClick(Qt.Key_Escape);
            compare(Router.location, "/history");
            const back = part(screen, "backButton");
            verify(back.visible);
            mouseClick(back);
            compare(Router.location, "/home");
        }

        // With the remote alone: down through every row, each opened with another select key.
        function test_tvRemoteWalk() {
            const screen = openScreen(threeEntries, true, true);
            const keys = [Qt.Key_Return, Qt.Key_Enter, Qt.Key_Select];
            for (let i = 0; i < threeEntries.length; ++i) {
                if (i > 0)
                    keyClick(Qt.Key_Down);
                const current = row(screen, i);
                tryVerify(() => current.activeFocus, 1000, "row " + i);
                tryVerify(() => part(current, "focusRing").visible);
                keyClick(keys[i]);
                compare(Router.location, "/channels/" + threeEntries[i].id);
                Router.pop();
            }
            keyClick(Qt.Key_Down);
            verify(row(screen, 2).activeFocus);
        }
    }
}
