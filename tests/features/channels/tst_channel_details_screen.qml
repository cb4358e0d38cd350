import QtQuick
import QtTest
import Kestrel.Channels
import Kestrel.Localization
import Kestrel.Router
import Kestrel.Storage
import Kestrel.ChannelDetailsTest

// Each test shows channels of its own ids, so that a record kept by another test never answers for them.
Item {
    id: stage
    width: 1280
    height: 900
    // As the app's window: right to left in Arabic.
    LayoutMirroring.enabled: Localization.rightToLeft
    LayoutMirroring.childrenInherit: true

    Component {
        id: screenComponent

        ChannelDetailsScreen {
            anchors.fill: parent
        }
    }

    TestCase {
        id: testCase
        name: "ChannelDetailsScreen"
        when: windowShown

        readonly property string notReadyText: "This stream is not ready yet. Check the backend worker/channel status and try again."

        function init() {
            Localization.select(Languages.AppLanguage.en);
            Fixture.selectTv(false);
            Fixture.breakFavorites(false);
            Router.go("/home");
            // Past the back-press gate's pause after any earlier test.
            Fixture.advance(1000);
        }

        function part(root, name) {
            const item = findChild(root, name);
            verify(item, name);
            return item;
        }

        // The page of channel id, loaded, in the given form, at the top of the router's stack.
        function openScreen(id, fields, tv) {
            Fixture.answer(id, fields);
            Fixture.selectTv(tv);
            Router.push("/channels/" + id);
            const screen = createTemporaryObject(screenComponent, stage, { route: Router.pages[Router.pages.length - 1] });
            verify(screen);
            Fixture.advance(10);
            tryVerify(() => findChild(screen, tv ? "tvLayout" : "phoneLayout"));
            waitForRendering(screen);
            return screen;
        }

        function test_notPlayable_data() {
            return [{ tag: "phone", tv: false, id: 11 }, { tag: "tv", tv: true, id: 12 }];
        }
        function test_notPlayable(data) {
            const screen = openScreen(data.id, { name: "Arte", isPlayable: false }, data.tv);
            const description = part(screen, "description");
            verify(description.visible);
            compare(description.text, notReadyText);
            if (data.tv) {
                const play = part(screen, "playAction");
                verify(play.activeFocus);
                compare(play.label, "Stream not ready");
                compare(part(play, "icon").name, "hourglass_empty");
                fuzzyCompare(play.opacity, 0.68, 0.001);
                keyClick(Qt.Key_Return);
                keyClick(Qt.Key_Space);
            } else {
                const play = part(screen, "playButton");
                verify(!play.enabled);
                compare(play.text, "Stream not ready");
                compare(part(play, "icon").name, "hourglass_empty");
                mouseClick(play);
            }
            compare(Router.location, "/channels/" + data.id);
        }

        function test_playableWithoutDescription_data() {
            return [{ tag: "phone", tv: false, id: 21 }, { tag: "tv", tv: true, id: 22 }];
        }
        function test_playableWithoutDescription(data) {
            const screen = openScreen(data.id, { name: "Arte", categoryName: "Culture" }, data.tv);
            verify(!part(screen, "description").visible);
            compare(part(screen, "name").text, "Arte");
            compare(part(screen, "categoryName").text, "Culture");
            compare(part(screen, "title").text, "Channel");
            compare(part(screen, "backButton").visible, !data.tv);
        }

        // Right to left, the channel's Latin name, category and description line up at the right.
        function test_rightToLeftTexts_data() {
            return [{ tag: "phone", tv: false, id: 25 }, { tag: "tv", tv: true, id: 26 }];
        }
        function test_rightToLeftTexts(data) {
            Localization.select(Languages.AppLanguage.ar);
            const screen = openScreen(data.id, { name: "Arte", categoryName: "Culture", description: "Films and concerts." },
                                      data.tv);
            for (const name of ["name", "categoryName", "description"]) {
                const text = part(screen, name);
                verify(text.contentWidth < text.width, name);
                compare(text.effectiveHorizontalAlignment, Text.AlignRight, name);
            }
        }

        function test_playPushesThePlayer_data() {
            return [{ tag: "phone", tv: false, id: 31 }, { tag: "tv", tv: true, id: 32 }];
        }
        function test_playPushesThePlayer(data) {
            const screen = openScreen(data.id, { name: "Arte" }, data.tv);
            if (data.tv) {
                const play = part(screen, "playAction");
                compare(play.label, "Play live stream");
                compare(play.opacity, 1);
                keyClick(Qt.Key_Return);
            } else {
                const play = part(screen, "playButton");
                compare(play.text, "Play stream");
                mouseClick(play);
            }
            compare(Router.location, "/player/" + data.id);
        }

        function test_recordFavoriteShowsRemove_data() {
            return [{ tag: "phone", tv: false, id: 41 }, { tag: "tv", tv: true, id: 42 }];
        }
        function test_recordFavoriteShowsRemove(data) {
            const screen = openScreen(data.id, { name: "Arte", isFavorite: true }, data.tv);
            verify(!Fixture.isLocalFavorite(data.id));
            if (data.tv) {
                const favorite = part(screen, "favoriteAction");
                compare(favorite.label, "Remove favorite");
                compare(part(favorite, "icon").name, "favorite");
                compare(favorite.accentColor, Qt.color("#FF6B6B"));
                keyClick(Qt.Key_Down);
                verify(favorite.activeFocus);
                keyClick(Qt.Key_Return);
            } else {
                const favorite = part(screen, "favoriteButton");
                compare(favorite.text, "Remove favorite");
                mouseClick(favorite);
            }
            // The favorites decide: the channel was not among them, so it is added.
            tryVerify(() => Fixture.isLocalFavorite(data.id));
        }

        // A favorite that cannot be saved keeps the mark it had, and the page says so.
        function test_failedFavoriteShowsANotice_data() {
            return [{ tag: "phone", tv: false, id: 43 }, { tag: "tv", tv: true, id: 44 }];
        }
        function test_failedFavoriteShowsANotice(data) {
            const screen = openScreen(data.id, { name: "Arte" }, data.tv);
            Fixture.breakFavorites(true);
            const toast = part(screen, "toast");
            verify(!toast.visible);
            const favorite = part(screen, data.tv ? "favoriteAction" : "favoriteButton");
            if (data.tv) {
                keyClick(Qt.Key_Down);
                verify(favorite.activeFocus);
                keyClick(Qt.Key_Return);
            } else {
                mouseClick(favorite);
            }
            tryCompare(toast, "visible", true);
            compare(toast.text, "Unable to update favorite.");
            compare(data.tv ? favorite.label : favorite.text, "Add favorite");
            compare(part(favorite, "icon").name, "favorite_border");
            verify(!Fixture.isLocalFavorite(data.id));
            if (data.tv)
                verify(favorite.activeFocus);
        }

        function test_tvBackTwiceLeavesOnce() {
            Router.push("/channels/3");
            const screen = openScreen(51, { name: "Arte" }, true);
            keyClick(Qt.Key_Escape);
            compare(Router.location, "/channels/3");
            Fixture.advance(200);
            keyClick(Qt.Key_Back);
            compare(Router.location, "/channels/3");
            // Past the gate's pause the page, still on its way out, does not leave again.
            Fixture.advance(500);
            keyClick(Qt.Key_Escape);
            compare(Router.location, "/channels/3");
            compare(Router.pages.length, 2);
        }

        function test_tvBackFromOnlyLocationGoesHome() {
            Fixture.answer(52, { name: "Arte" });
            Router.go("/channels/52");
            Fixture.selectTv(true);
            const screen = createTemporaryObject(screenComponent, stage, { route: Router.pages[0] });
            Fixture.advance(10);
            tryVerify(() => findChild(screen, "tvLayout"));
            keyClick(Qt.Key_Escape);
            compare(Router.location, "/home");
            compare(Router.pages.length, 1);
        }

        function test_phoneBackPopsAtOnce() {
            const screen = openScreen(53, { name: "Arte" }, false);
            // The TV back handling is off: back keys do nothing here.
            keyClick(Qt.Key_Escape);
            compare(Router.location, "/channels/53");
            mouseClick(part(screen, "backButton"));
            compare(Router.location, "/home");
        }

        function test_logo_data() {
            return [
                { tag: "no address", id: 61, logoUrl: undefined },
                { tag: "address that fails", id: 62, logoUrl: "http://127.0.0.1:9/logo.png" }
            ];
        }
        function test_logo(data) {
            const fields = { name: "Arte" };
            if (data.logoUrl)
                fields.logoUrl = data.logoUrl;
            const screen = openScreen(data.id, fields, true);
            const icon = part(screen, "fallbackIcon");
            tryVerify(() => icon.visible);
            compare(icon.name, "live_tv");
            compare(icon.size, 96);
            verify(!part(part(screen, "logo"), "remoteImage").visible);
        }

        function test_loadingErrorAndRetry() {
            Router.push("/channels/71");
            const screen = createTemporaryObject(screenComponent, stage, { route: Router.pages[1] });
            compare(part(screen, "loadingMessage").text, "Loading channel...");
            // The failure shows once the automatic re-runs are used up.
            for (let i = 0; i < 12; ++i)
                Fixture.advance(7000);
            const body = part(screen, "body");
            tryCompare(body, "shown", "error");
            compare(part(screen, "errorMessage").text, "Channel not found.");

            Fixture.answer(71, { name: "Arte" });
            mouseClick(part(screen, "retryButton"));
            Fixture.advance(10);
            tryCompare(body, "shown", "data");
            compare(part(screen, "name").text, "Arte");
        }
    }
}
