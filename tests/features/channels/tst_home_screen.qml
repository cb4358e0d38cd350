import QtQuick
import QtQuick.Controls
import QtTest
import Kestrel.Channels
import Kestrel.Localization
import Kestrel.Router
import Kestrel.Storage
import Kestrel.Theme
import Kestrel.HomeTest

// The catalogue is shared by every test: each test shows categories of its own, and answers the categories
// list it needs before it creates the screen.
Item {
    id: stage
    width: 1280
    height: 900
    // As the app's window: right to left in Arabic.
    LayoutMirroring.enabled: Localization.rightToLeft
    LayoutMirroring.childrenInherit: true

    Component {
        id: screenComponent

        HomeScreen {
            anchors.fill: parent
        }
    }

    TestCase {
        id: testCase
        name: "HomeScreen"
        when: windowShown

        readonly property var categories: [
            { id: 201, name: "News", channelsCount: 2 },
            { id: 202, name: "Sport", channelsCount: 3 }
        ]

        function init() {
            AppSettings.language = Languages.AppLanguage.en;
            Router.go("/home");
            Fixture.answerCategories(categories);
            Fixture.answerChannels(null, ["Arte", "Euronews", "Sky"], 1);
            Fixture.answerChannels(201, ["Euronews", "France 24"], 11);
            Fixture.answerChannels(202, ["Eurosport", "Canal", "Sky Sports"], 21);
            Fixture.advance(10);
        }

        function part(root, name) {
            const item = findChild(root, name);
            verify(item, name);
            return item;
        }

        // The layout of the current form, once it alone is shown.
        function layout(screen) {
            const name = Theme.isTv ? "tvLayout" : "phoneLayout";
            tryVerify(() => findChild(screen, name) && findChild(screen, name).opacity === 1);
            return findChild(screen, name);
        }

        function createScreen(tv) {
            Fixture.selectTv(tv);
            tryCompare(Theme, "isTv", tv);
            const screen = createTemporaryObject(screenComponent, stage);
            verify(screen);
            Fixture.advance(10);
            waitForRendering(screen);
            return screen;
        }

        function grid(screen) {
            return part(layout(screen), "grid");
        }

        function search(screen) {
            return part(Theme.isTv ? screen : layout(screen), "home.search");
        }

        function type(field, text) {
            field.forceActiveFocus();
            for (const character of text)
                keyClick(character);
        }

        function test_queryKeptAcrossCategoryChange() {
            const screen = createScreen(false);
            const field = search(screen);
            compare(field.placeholderText, "Search channels");
            type(field, "euro");
            compare(screen.homeState.query, "euro");
            compare(grid(screen).count, 1);

            mouseClick(part(layout(screen), "category-name-202"));
            compare(screen.homeState.selectedCategoryId, 202);
            Fixture.advance(10);
            compare(field.text, "euro");
            tryCompare(grid(screen), "count", 1);
            part(layout(screen), "channel-card-21");
            verify(part(layout(screen), "category-name-202").Accessible.selected);
            verify(!part(layout(screen), "category-name-all").Accessible.selected);
        }

        function test_clearButton_data() {
            return [{ tag: "phone", tv: false }, { tag: "tv", tv: true }];
        }
        function test_clearButton(data) {
            const screen = createScreen(data.tv);
            const field = search(screen);
            const clear = part(field, "clearSearch");
            verify(!clear.visible);
            type(field, " SKY");
            verify(clear.visible);
            compare(clear.ToolTip.text, "Clear search");
            compare(grid(screen).count, 1);
            mouseClick(clear);
            compare(field.text, "");
            compare(screen.homeState.query, "");
            verify(!clear.visible);
            compare(grid(screen).count, 3);
        }

        // Loading shows the placeholders, a failure one line of text; the grid does not care.
        function test_categoryStates() {
            Fixture.answerCategories(null);
            const phone = createScreen(false);
            const pills = [];
            for (const child of Array.from(part(layout(phone), "categorySkeleton").children)) {
                if (child.objectName === "skeletonPill")
                    pills.push(child.width);
            }
            // The failure of the refetch started in init shows once it ends.
            tryVerify(() => part(layout(phone), "categoriesError").visible);
            compare(part(layout(phone), "categoriesError").text, "Categories could not be loaded.");
            compare(grid(phone).count, 3);
            compare(pills, [68, 86, 104, 68, 86]);
        }

        // Right to left, the category strip starts at its right end, where "All" stands, also when the
        // categories do not fit.
        function test_rightToLeftStripStartsAtAll_data() {
            return [{ tag: "phone", tv: false, all: "category-name-all" },
                    { tag: "tv", tv: true, all: "category-card-all" }];
        }
        function test_rightToLeftStripStartsAtAll(data) {
            const many = [];
            for (let id = 301; id <= 320; ++id)
                many.push({ id: id, name: "Category " + id, channelsCount: 1 });
            Fixture.answerCategories(many);
            Fixture.advance(10);
            AppSettings.language = Languages.AppLanguage.ar;
            const screen = createScreen(data.tv);
            const all = part(layout(screen), data.all);
            const strip = all.parent.parent.parent; // the card row, the view's content, the view
            verify(strip.contentWidth > strip.width);
            tryVerify(() => {
                const at = all.mapToItem(strip, 0, 0);
                return at.x >= 0 && at.x + all.width <= strip.width;
            });
        }

        // Right to left, the Latin page title and a Latin query line up at the right like the Arabic texts.
        function test_rightToLeftLatinTexts_data() {
            return [{ tag: "phone", tv: false }, { tag: "tv", tv: true }];
        }
        function test_rightToLeftLatinTexts(data) {
            AppSettings.language = Languages.AppLanguage.ar;
            const screen = createScreen(data.tv);
            const title = part(screen, "title");
            compare(title.text, "Kestrel TV");
            verify(title.contentWidth < title.width);
            compare(title.effectiveHorizontalAlignment, Text.AlignRight);

            const field = search(screen);
            if (data.tv) {
                const all = part(layout(screen), "category-card-all");
                tryVerify(() => all.activeFocus);
                keyClick(Qt.Key_Up);
            } else {
                mouseClick(field);
            }
            verify(field.activeFocus);
            for (const character of "sky")
                keyClick(character);
            compare(field.text, "sky");
            compare(field.effectiveHorizontalAlignment, TextInput.AlignRight);
        }

        function test_noCategories_data() {
            return [{ tag: "phone", tv: false, all: "category-name-all" },
                    { tag: "tv", tv: true, all: "category-card-all" }];
        }
        function test_noCategories(data) {
            Fixture.answerCategories([]);
            Fixture.advance(10);
            const screen = createScreen(data.tv);
            const all = part(layout(screen), data.all);
            const shown = Array.from(all.parent.children).filter(child => child.objectName.startsWith(data.all.slice(0, -3)));
            compare(shown.length, 1);
            if (data.tv)
                compare(all.channelCount, 0);
        }

        function test_tvRemote() {
            Fixture.answerChannels(null, Array.from({ length: 12 }, (_, i) => "Channel " + (i + 1)), 1);
            Fixture.answerCategories(categories);
            Fixture.advance(10);
            const screen = createScreen(true);
            const tv = layout(screen);
            const all = part(tv, "category-card-all");
            tryVerify(() => all.activeFocus);
            compare(all.channelCount, 5);

            keyClick(Qt.Key_Right);
            verify(part(tv, "category-card-201").activeFocus);
            keyClick(Qt.Key_Return);
            compare(screen.homeState.selectedCategoryId, 201);
            // The strip is built again with the new list; the selected card gets the focus back.
            Fixture.advance(10);
            tryVerify(() => part(tv, "category-card-201").activeFocus);
            keyClick(Qt.Key_Down);
            tryVerify(() => part(tv, "channel-card-11").activeFocus);
            keyClick(Qt.Key_Up);
            verify(part(tv, "category-card-201").activeFocus);
            keyClick(Qt.Key_Up);
            const field = search(screen);
            verify(field.activeFocus);
            compare(field.placeholderText, "Search channels or categories");

            // Held down, the arrow still moves on to the first channel card.
            verify(Fixture.sendKey(field, Qt.Key_Down, true));
            tryVerify(() => part(tv, "channel-card-11").activeFocus);

            // Without a card the focus just leaves the field.
            type(field, "zzz");
            tryCompare(grid(screen), "count", 0);
            keyClick(Qt.Key_Down);
            verify(!field.activeFocus);
            verify(!findChild(tv, "channel-card-11"));
        }

        function test_refresh() {
            const screen = createScreen(false);
            mouseClick(part(layout(screen), "category-name-202"));
            Fixture.advance(10);
            tryCompare(grid(screen), "count", 3);
            const before = [Fixture.categoryFetches(), Fixture.channelFetches(202), Fixture.channelFetches(201),
                            Fixture.channelFetches(null)];
            mouseClick(part(layout(screen), "refreshButton"));
            compare([Fixture.categoryFetches(), Fixture.channelFetches(202), Fixture.channelFetches(201),
                     Fixture.channelFetches(null)], [before[0] + 1, before[1] + 1, before[2], before[3]]);
            // The list stays on screen while it refreshes.
            compare(grid(screen).count, 3);
        }

        // A change of view mode fades the other layout in; the page keeps its query and selection.
        function test_viewModeChange() {
            const screen = createScreen(false);
            type(search(screen), "sky");
            mouseClick(part(layout(screen), "category-name-202"));
            Fixture.selectTv(true);
            tryCompare(Theme, "isTv", true);
            const tv = part(screen, "tvLayout");
            verify(tv.opacity < 1);
            tryCompare(tv, "opacity", 1);
            tryVerify(() => !part(screen, "phoneLayout").visible);
            compare(search(screen).text, "sky");
            verify(part(tv, "category-card-202").selected);
            Fixture.selectTv(false);
            tryCompare(Theme, "isTv", false);
        }
    }
}
