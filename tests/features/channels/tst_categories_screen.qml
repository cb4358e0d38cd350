import QtQuick
import QtQuick.Controls
import QtTest
import Kestrel.Channels
import Kestrel.Localization
import Kestrel.Router
import Kestrel.Storage
import Kestrel.Theme
import Kestrel.CategoriesTest

// The screen lives on a visible stage: the test case itself is not shown.
Item {
    id: stage
    width: 1280
    height: 720
    // As the app's window: right to left in Arabic.
    LayoutMirroring.enabled: Localization.rightToLeft
    LayoutMirroring.childrenInherit: true

    Component {
        id: screenComponent

        CategoriesScreen {
            anchors.fill: parent
        }
    }

    TestCase {
        id: testCase
        name: "CategoriesScreen"
        when: windowShown

        function init() {
            AppSettings.language = Languages.AppLanguage.en;
            Fixture.selectTv(false);
            tryCompare(Theme, "isTv", false);
        }

        function part(root, name) {
            const item = findChild(root, name);
            verify(item, name);
            return item;
        }

        // The screen at /categories (or /categories/<categoryId>), after the catalogue answered.
        function createScreen(categoryId) {
            const location = categoryId === undefined ? "/categories" : "/categories/" + categoryId;
            Router.go(location);
            const params = categoryId === undefined ? {} : { categoryId: categoryId };
            const screen = createTemporaryObject(screenComponent, stage, { route: { location: location, params: params } });
            verify(screen);
            Fixture.advance(10);
            waitForRendering(screen);
            return screen;
        }

        function card(screen, id) {
            const item = findChild(screen, "category-card-" + id);
            verify(item, "card " + id);
            return item;
        }

        function test_emptyList() {
            Fixture.answerCategories([]);
            const screen = createScreen();
            const panel = part(screen, "emptyPanel");
            tryCompare(panel, "visible", true);
            compare(part(panel, "title").text, "No categories yet");
            compare(part(panel, "message").text, "Categories returned by the API will appear here.");
            verify(!part(screen, "categoryGrid").visible);
        }

        function test_failureAndRetry() {
            Fixture.answerCategories(null);
            const screen = createScreen();
            tryCompare(part(screen, "errorMessage"), "text", "The catalogue is offline.");
            Fixture.answerCategories([{ id: 4, name: "News", channelsCount: 2 }]);
            mouseClick(part(screen, "retryButton"));
            Fixture.advance(10);
            tryVerify(() => findChild(screen, "category-card-4"));
        }

        function test_gridOpensACategory() {
            Fixture.answerCategories([{ id: 3, name: "News", channelsCount: 12 },
                                      { id: 7, name: "Movies", channelsCount: 1 }]);
            const screen = createScreen();
            compare(part(screen, "title").text, "Categories");
            verify(!part(screen, "allCategoriesAction").visible);
            const movies = card(screen, 7);
            compare(part(movies, "title").text, "Movies");
            compare(part(movies, "channelCount").text, "1 channels");
            compare(part(card(screen, 3), "channelCount").text, "12 channels");
            verify(!part(movies, "selectedBadge").visible);
            // Without an image the card shows the category icon.
            verify(part(movies, "fallbackIcon").visible);
            compare(part(movies, "fallbackIcon").name, "category");

            mouseClick(movies);
            compare(Router.location, "/categories/7");
        }

        // The phone grid's columns follow the width table; the cards keep their aspect ratio.
        function test_gridLayout() {
            const categories = [];
            for (let id = 1; id <= 7; ++id)
                categories.push({ id: id, name: "Category " + id, channelsCount: id });
            Fixture.answerCategories(categories);
            const screen = createScreen();
            const first = card(screen, 1);
            const sixth = card(screen, 6);
            const seventh = card(screen, 7);
            const firstAt = first.mapToItem(stage, 0, 0);
            // 1280 wide: six columns with 16 between cards and 16 outside.
            fuzzyCompare(firstAt.x, 16, 0.5);
            fuzzyCompare(sixth.mapToItem(stage, 0, 0).y, firstAt.y, 0.5);
            fuzzyCompare(sixth.mapToItem(stage, sixth.width, 0).x, 1280 - 16, 0.5);
            verify(seventh.mapToItem(stage, 0, 0).y > firstAt.y);
            fuzzyCompare(first.width / first.height, 0.88, 0.01);
        }

        // An image that fails to load leaves the category icon in its place.
        function test_failingImageShowsTheFallback() {
            Fixture.answerCategories([{ id: 5, name: "Sport", channelsCount: 3, iconUrl: "file:///nonexistent/sport.png" }]);
            const screen = createScreen();
            const icon = part(card(screen, 5), "fallbackIcon");
            tryVerify(() => icon.visible);
            compare(icon.name, "category");
        }

        function test_categoryRoute() {
            Fixture.answerChannels(7, ["Cinema One", "Cinema Two"]);
            const screen = createScreen(7);
            compare(part(screen, "title").text, "Categories");
            tryVerify(() => findChild(screen, "channel-card-2"));
            compare(part(findChild(screen, "channel-card-1"), "name").text, "Cinema One");
            verify(!findChild(screen, "categoryGrid"));

            const action = part(screen, "allCategoriesAction");
            verify(action.visible);
            compare(action.Accessible.name, "All categories");
            mouseClick(action);
            compare(Router.location, "/categories");
            compare(Router.pages.length, 1);
        }

        function test_tvFirstCardFocusedAndSelectOpens() {
            Fixture.selectTv(true);
            tryCompare(Theme, "isTv", true);
            Fixture.answerCategories([{ id: 3, name: "News", channelsCount: 12 },
                                      { id: 7, name: "Movies", channelsCount: 1 }]);
            const screen = createScreen();
            tryVerify(() => card(screen, 3).activeFocus);
            keyClick(Qt.Key_Right);
            verify(card(screen, 7).activeFocus);
            keyClick(Qt.Key_Left);
            verify(card(screen, 3).activeFocus);
            // The glow fades in: visible from the animation's first step on.
            tryVerify(() => part(card(screen, 3), "focusGlow").visible);
            keyClick(Qt.Key_Return);
            compare(Router.location, "/categories/3");
        }

        // The item's rectangle on the stage.
        function box(item) {
            return item.mapToItem(stage, 0, 0, item.width, item.height);
        }

        // As in the app, the location reaches the page once it is built. The "All categories" action still
        // takes its place in the header, beside the history action and inside the window, and the remote
        // reaches it with its label whole on screen, in every language.
        function test_tvAllCategoriesActionInTheHeader_data() {
            return [
                { tag: "en", language: Languages.AppLanguage.en, label: "All categories" },
                { tag: "fr", language: Languages.AppLanguage.fr, label: "Toutes les catégories" },
                { tag: "ar", language: Languages.AppLanguage.ar, label: "جميع الفئات" }
            ];
        }
        function test_tvAllCategoriesActionInTheHeader(data) {
            AppSettings.language = data.language;
            Fixture.selectTv(true);
            tryCompare(Theme, "isTv", true);
            Fixture.answerChannels(9, ["Cinema One", "Cinema Two"]);
            Router.go("/categories/9");
            const screen = createTemporaryObject(screenComponent, stage);
            verify(screen);
            screen.route = Router.pages[0];
            Fixture.advance(10);
            waitForRendering(screen);
            tryVerify(() => findChild(screen, "channel-card-1") && findChild(screen, "channel-card-1").activeFocus);

            keyClick(Qt.Key_Up);
            const action = part(screen, "allCategoriesAction");
            verify(action.activeFocus);
            const at = box(action);
            const history = box(part(screen, "historyAction"));
            verify(at.x >= 0 && at.x + at.width <= stage.width, JSON.stringify(at));
            compare(at.y, history.y);
            compare(at.height, history.height);
            // After the history action in reading order: to its right, or to its left in Arabic.
            if (data.language === Languages.AppLanguage.ar)
                verify(at.x + at.width <= history.x);
            else
                verify(at.x >= history.x + history.width);

            const tip = action.ToolTip.toolTip;
            tryVerify(() => tip.opened);
            const label = tip.contentItem;
            compare(label.text, data.label);
            verify(!label.truncated);
            const labelAt = box(label);
            verify(labelAt.x >= 0 && labelAt.x + labelAt.width <= stage.width, JSON.stringify(labelAt));
            verify(labelAt.y >= 0 && labelAt.y + labelAt.height <= stage.height, JSON.stringify(labelAt));
        }

        // Right to left, the categories' names, Latin ones too, line up at the right edge of their cards.
        function test_rightToLeftCardTitles() {
            AppSettings.language = Languages.AppLanguage.ar;
            Fixture.answerCategories([{ id: 3, name: "News", channelsCount: 12 }]);
            const title = part(card(createScreen(), 3), "title");
            verify(title.contentWidth < title.width);
            compare(title.effectiveHorizontalAlignment, Text.AlignRight);
        }
    }
}
