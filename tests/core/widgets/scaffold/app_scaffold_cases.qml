pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtTest
import Kestrel.App
import Kestrel.Theme
import Kestrel.Router
import Kestrel.Widgets
import Kestrel.ScaffoldTest

// The tested frames live on a visible stage, which stands for the page on top of the stack.
Item {
    id: stage
    width: 1000
    height: 700

    readonly property var locations: ["/home", "/categories", "/favorites", "/settings"]

    Component {
        id: scaffoldComponent

        AppScaffold {
            anchors.fill: parent
            title: "Categories"
            currentIndex: 1

            TextField {
                objectName: "search"
                width: 200
            }
        }
    }

    Component {
        id: withActionComponent

        AppScaffold {
            anchors.fill: parent
            title: "Categories"
            currentIndex: 1
            actions: [
                Button {
                    objectName: "extraAction"
                    text: "extra"
                }
            ]
        }
    }

    // A page that gives its body as a component and focuses part of it.
    Component {
        id: componentBodyComponent

        AppScaffold {
            anchors.fill: parent
            title: "Favorites"
            currentIndex: 2
            body: Component {
                Button {
                    objectName: "bodyButton"
                    focus: true
                    text: "body"
                }
            }
        }
    }

    Component {
        id: appComponent

        IptvApp {
            width: 640
            height: 400
        }
    }

    TestCase {
        id: testCase
        name: "AppScaffold"
        when: windowShown

        // Starts from a router at stack (the first location gone to, the rest pushed) and a frame in the form
        // asked for; the back-press gate is clear of the previous test's presses.
        function createScaffold(tv, stack, properties, component) {
            Fixture.selectTv(tv);
            tryCompare(Theme, "isTv", tv);
            Router.go(stack[0]);
            for (let i = 1; i < stack.length; ++i)
                Router.push(stack[i]);
            const scaffold = createTemporaryObject(component ?? scaffoldComponent, stage, properties);
            verify(scaffold);
            waitForRendering(scaffold);
            Fixture.advance(1000);
            return scaffold;
        }

        function stackNow() {
            return Router.pages.map(page => page.location);
        }

        function backRules(scaffold) {
            return findChild(scaffold, "tvForm").backRules;
        }

        function entries(scaffold, name) {
            const found = [];
            const visit = item => {
                if (item.objectName === name)
                    found.push(item);
                for (let i = 0; i < item.children.length; ++i)
                    visit(item.children[i]);
            };
            visit(scaffold);
            return found;
        }

        // Waits for the back press to end, then for the frame the pop waits for to pass.
        function settle(scaffold) {
            tryVerify(() => !backRules(scaffold).backInFlight);
        }

        function test_tvBackKey_data() {
            return [
                { tag: "categories at the root: home", stack: ["/categories"], index: 1, after: ["/home"] },
                { tag: "home at the root: nothing", stack: ["/home"], index: 0, after: ["/home"] },
                { tag: "pushed page: popped", stack: ["/categories", "/history"], index: 1, after: ["/categories"] }
            ];
        }

        function test_tvBackKey(data) {
            const scaffold = createScaffold(true, data.stack, { currentIndex: data.index });
            tryVerify(() => scaffold.activeFocus);
            verify(Fixture.sendKey(scaffold, Qt.Key_Escape, false));
            // The pop waits for the end of the frame that the pop guard's change draws.
            verify(backRules(scaffold).backInFlight);
            settle(scaffold);
            compare(stackNow(), data.after);
        }

        function test_tvBackFirstLeavesTheTextField() {
            const scaffold = createScaffold(true, ["/categories"], {});
            const search = findChild(scaffold, "search");
            search.forceActiveFocus();
            verify(Fixture.sendKey(scaffold, Qt.Key_Escape, false));
            settle(scaffold);
            verify(!search.activeFocus);
            verify(scaffold.activeFocus);
            compare(stackNow(), ["/categories"]);

            Fixture.advance(450);
            verify(Fixture.sendKey(scaffold, Qt.Key_Backspace, false));
            settle(scaffold);
            compare(stackNow(), ["/home"]);
        }

        // Presses within 450 ms and key repeats are consumed without acting.
        function test_tvPressesActOnce_data() {
            return [
                { tag: "second press after 300 ms: consumed", autoRepeat: false, gap: 300 },
                { tag: "held key: repeats pass on", autoRepeat: true, gap: 500 }
            ];
        }

        function test_tvPressesActOnce(data) {
            const scaffold = createScaffold(true, ["/categories", "/history", "/channels/1"], {});
            tryVerify(() => scaffold.activeFocus);
            verify(Fixture.sendKey(scaffold, Qt.Key_Escape, false));
            settle(scaffold);
            Fixture.advance(data.gap);
            compare(Fixture.sendKey(scaffold, Qt.Key_Escape, data.autoRepeat), !data.autoRepeat);
            settle(scaffold);
            compare(stackNow(), ["/categories", "/history"]);
        }

        function test_tvRequestWhileOneWaitsForItsFrame() {
            const scaffold = createScaffold(true, ["/categories", "/history", "/channels/1"], {});
            const rules = backRules(scaffold);
            rules.requestBack();
            verify(rules.backInFlight);
            rules.requestBack();
            // The second request did nothing: the first one still waits.
            verify(rules.backInFlight);
            compare(stackNow(), ["/categories", "/history", "/channels/1"]);
            settle(scaffold);
            compare(stackNow(), ["/categories", "/history"]);
        }

        // The window's platform back (Alt+Left, the mouse's back button) reaches the page's TV frame; pages
        // without one pop when something is above them.
        function test_platformBack_data() {
            return [
                { tag: "tv frame at the root: home", tv: true, stack: ["/categories"], after: ["/home"] },
                { tag: "tv frame below a page: popped", tv: true, stack: ["/categories", "/history"], after: ["/categories"] },
                { tag: "phone frame below a page: popped", tv: false, stack: ["/categories", "/history"], after: ["/categories"] },
                { tag: "phone frame at the root: nothing", tv: false, stack: ["/categories"], after: ["/categories"] }
            ];
        }

        function test_platformBack(data) {
            const scaffold = createScaffold(data.tv, data.stack, {});
            PlatformBack.request(scaffold);
            if (data.tv)
                settle(scaffold);
            compare(stackNow(), data.after);
        }

        function test_rail() {
            const scaffold = createScaffold(true, ["/categories"], {});
            const rail = entries(scaffold, "railEntry");
            compare(rail.length, 4);
            compare(rail.map(entry => entry.selected), [false, true, false, false]);
            // Nothing in the body takes focus by itself: the selected entry has it.
            tryVerify(() => rail[1].activeFocus);

            verify(Fixture.sendKey(rail[1], Qt.Key_Down, false));
            verify(rail[2].activeFocus);
            verify(Fixture.sendKey(rail[2], Qt.Key_Down, false));
            verify(Fixture.sendKey(rail[3], Qt.Key_Down, false));
            verify(rail[3].activeFocus);
            verify(Fixture.sendKey(rail[3], Qt.Key_Up, false));
            verify(rail[2].activeFocus);

            // Right moves into the body, Left from there back to the rail's selected entry.
            verify(Fixture.sendKey(rail[2], Qt.Key_Right, false));
            verify(findChild(scaffold, "search").activeFocus);
            verify(Fixture.sendKey(scaffold, Qt.Key_Left, false));
            verify(rail[1].activeFocus);
        }

        function test_destinations_data() {
            const rows = [];
            for (const tv of [true, false]) {
                for (let index = 0; index < 4; ++index)
                    rows.push({ tag: (tv ? "tv " : "phone ") + stage.locations[index], tv: tv, index: index });
            }
            return rows;
        }

        // Choosing a destination goes to it, replacing the whole stack (also the current one).
        function test_destinations(data) {
            const scaffold = createScaffold(data.tv, ["/categories", "/history"], {});
            const entry = entries(scaffold, data.tv ? "railEntry" : "bottomEntry")[data.index];
            compare(data.tv ? entry.selected : entry.checked, data.index === 1);
            // Rail labels: 800 selected, 600 otherwise; bottom bar labels: 700.
            const weight = data.tv ? (data.index === 1 ? 800 : 600) : 700;
            compare(findChild(entry, "label").font.weight, weight);
            mouseClick(entry);
            compare(stackNow(), [stage.locations[data.index]]);
        }

        function test_header_data() {
            return [
                { tag: "tv, history shown", tv: true, show: true },
                { tag: "tv, history hidden", tv: true, show: false },
                { tag: "phone, history shown", tv: false, show: true },
                { tag: "phone, history hidden", tv: false, show: false }
            ];
        }

        function test_header(data) {
            const scaffold = createScaffold(data.tv, ["/categories"], { showHistoryAction: data.show },
                                            withActionComponent);
            const action = findChild(scaffold, "extraAction");
            compare(findChild(scaffold, "title").text, "Categories");
            const history = findChild(scaffold, "historyAction");
            compare(history.visible, data.show);
            // The extra action sits in the header, after the history action.
            verify(action.visible);
            const actionPos = action.mapToItem(scaffold, 0, 0);
            verify(actionPos.y < findChild(scaffold, "body").mapToItem(scaffold, 0, 0).y);
            if (data.show) {
                verify(actionPos.x >= history.mapToItem(scaffold, history.width, 0).x);
                mouseClick(history);
                compare(stackNow(), ["/categories", "/history"]);
            }
        }

        function test_bodyComponent_data() {
            return [{ tag: "tv", tv: true }, { tag: "phone", tv: false }];
        }

        // The body fills the area below the header; on TV what the page focuses keeps the focus.
        function test_bodyComponent(data) {
            const scaffold = createScaffold(data.tv, ["/favorites"], {}, componentBodyComponent);
            const button = findChild(scaffold, "bodyButton");
            verify(button);
            const area = findChild(scaffold, "body");
            compare(button.width, area.width);
            verify(area.width > 0 && area.height > 0);
            verify(area.mapToItem(scaffold, 0, 0).y > findChild(scaffold, "title").mapToItem(scaffold, 0, 0).y);
            if (data.tv)
                tryVerify(() => button.activeFocus);
        }

        // The window sends Alt+Left and the mouse's back button to the page on top; without a TV frame of
        // its own, that page is popped.
        function test_windowPlatformBack_data() {
            return [
                { tag: "Alt+Left", send: window => Fixture.pressAltLeft(window) },
                { tag: "mouse back button", send: window => Fixture.clickBackButton(window) }
            ];
        }

        function test_windowPlatformBack(data) {
            Router.go("/categories");
            const app = createTemporaryObject(appComponent, null);
            app.requestActivate();
            tryVerify(() => app.active);
            Router.push("/history");
            data.send(app);
            compare(stackNow(), ["/categories"]);
            data.send(app);
            compare(stackNow(), ["/categories"]);
        }

        // A change of the interface form swaps the frame at once and keeps the page's body.
        function test_formFollowsViewMode() {
            const scaffold = createScaffold(false, ["/categories"], {});
            verify(!findChild(scaffold, "sidePanel"));
            const search = findChild(scaffold, "search");
            Fixture.selectTv(true);
            tryVerify(() => findChild(scaffold, "sidePanel") !== null);
            compare(findChild(scaffold, "search"), search);
            verify(search.visible && search.width > 0);
            const rules = backRules(scaffold);
            verify(!rules.allowPop && !rules.backInFlight);
        }
    }
}
