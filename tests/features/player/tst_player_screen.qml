import QtQuick
import QtTest
import Kestrel.Localization
import Kestrel.Player
import Kestrel.Router
import Kestrel.Storage
import Kestrel.PlayerScreenTest

// Each test plays channels of its own ids: the stream found for a channel is kept for the whole run.
Item {
    id: stage
    width: 1280
    height: 900

    Component {
        id: screenComponent

        PlayerScreen {
            anchors.fill: parent
        }
    }

    SignalSpy {
        id: backClicks
        signalName: "clicked"
    }

    TestCase {
        id: testCase
        name: "PlayerScreen"
        when: windowShown

        readonly property var panels: ["startupInterstitial", "loadingPanel", "recoveringPanel", "errorPanel"]

        function init() {
            Localization.select(Languages.AppLanguage.en);
            Fixture.selectTv(false);
            Fixture.interstitialOnNextOpen(false);
            backClicks.clear();
            Router.go("/home");
            // Past the back-press gate's pause after any earlier test.
            Fixture.advance(1000);
        }

        function part(root, name) {
            const item = findChild(root, name);
            verify(item, name);
            return item;
        }

        // The player of channel id, pushed over a channel page, in the given form.
        function openScreen(id, tv) {
            Fixture.selectTv(tv);
            Router.push("/channels/5");
            Router.push("/player/" + id);
            const screen = createTemporaryObject(screenComponent, stage);
            verify(screen);
            // As the routed page does it: the location arrives once the page is built.
            screen.route = Router.pages[Router.pages.length - 1];
            return screen;
        }

        function openPlaying(id, tv) {
            Fixture.answer(id, "http://127.0.0.1:9/streams/" + id + "/master.m3u8");
            const screen = openScreen(id, tv);
            tryCompare(screen.session, "content", PlayerScreenState.Video);
            waitForRendering(screen);
            return screen;
        }

        // Exactly the panel shown is there, with the player's banner under the back button. The video
        // surface is always there, under the panels; it shows the video only when no panel covers it.
        function verifyShows(screen, panel) {
            const surface = part(screen, "videoSurface");
            if (panel === "videoSurface")
                tryVerify(() => surface.showsVideo && surface.player !== null, 5000, panel);
            else
                tryVerify(() => findChild(screen, panel), 5000, panel);
            for (const other of panels.filter(name => name !== panel))
                compare(findChild(screen, other), null, other);
            compare(surface.showsVideo, panel === "videoSurface");
            verify(part(screen, "backOverlay").visible);
        }

        function test_contentPanels_data() {
            return [
                { tag: "requesting the address", id: 101, panel: "loadingPanel", message: "Requesting playback URL..." },
                {
                    tag: "address failed",
                    id: 102,
                    failure: "This stream is currently offline. Please try again later.",
                    panel: "recoveringPanel",
                    message: "This stream is currently offline. Please try again later. Reconnecting automatically in 2s..."
                },
                {
                    tag: "stream cannot be decoded",
                    id: 103,
                    url: "http://127.0.0.1:9/streams/103/master.m3u8",
                    startFailure: "no decoder for hevc",
                    panel: "errorPanel",
                    message: "Unable to start the HLS stream: open failed no decoder for hevc"
                },
                { tag: "playing", id: 104, url: "http://127.0.0.1:9/streams/104/master.m3u8", panel: "videoSurface" }
            ];
        }
        function test_contentPanels(data) {
            if (data.url)
                Fixture.answer(data.id, data.url);
            if (data.failure)
                Fixture.fail(data.id, data.failure);
            if (data.startFailure)
                Fixture.failNextStart(data.startFailure);
            const screen = openScreen(data.id, false);
            // The container re-runs a failed search on its own before the screen hears of the failure.
            for (let i = 0; data.failure && i < 500 && screen.session.content !== PlayerScreenState.Recovering; ++i)
                Fixture.advance(100);
            verifyShows(screen, data.panel);
            const panel = part(screen, data.panel);
            if (data.message) {
                compare(part(panel, "message").text, data.message);
                compare(findChild(panel, "errorIcon") !== null, data.panel === "errorPanel");
            } else {
                compare(panel.player, screen.session.player);
                verify(panel.player);
            }
            if (data.panel === "errorPanel")
                compare(part(panel, "errorIcon").name, "error_outline");
            // The player's banner sits at the bottom of every panel but the start-up poster.
            const banner = part(screen, "bottomBanner");
            verify(part(banner, "slotViewStub"));
            compare(banner.y + banner.height, screen.height);
        }

        function test_interstitial_data() {
            return [{ tag: "phone", tv: false, id: 201, posterWidth: 320 }, { tag: "tv", tv: true, id: 202, posterWidth: 540 }];
        }
        // The poster stands alone on black with the back button, and the stream follows once it is over.
        function test_interstitial(data) {
            Fixture.interstitialOnNextOpen(true);
            Fixture.answer(data.id, "http://127.0.0.1:9/streams/" + data.id + "/master.m3u8");
            const screen = openScreen(data.id, data.tv);
            verifyShows(screen, "startupInterstitial");
            compare(findChild(screen, "bottomBanner"), null);
            const poster = part(screen, "defaultPosterFrame");
            compare(poster.width, data.posterWidth);
            const centre = poster.mapToItem(screen, poster.width / 2, poster.height / 2);
            compare(Qt.point(Math.round(centre.x), Math.round(centre.y)), Qt.point(screen.width / 2, screen.height / 2));
            verify(part(screen, "backButton").enabled);

            Fixture.advance(9000);
            verifyShows(screen, "videoSurface");
            verify(part(screen, "bottomBanner"));
        }

        // Once the video plays the back button fades out 3 s later; a tap anywhere brings it back for another
        // 3 s. While it fades out it takes no clicks.
        function test_backButtonFadesAndTapBringsItBack() {
            const screen = openPlaying(301, false);
            const overlay = part(screen, "backOverlay");
            Fixture.advance(2900);
            compare(overlay.opacity, 1);
            Fixture.advance(100);
            tryCompare(overlay, "opacity", 0);
            verify(!overlay.visible);

            mouseClick(part(screen, "videoSurface"), 400, 300);
            tryCompare(overlay, "opacity", 1);
            Fixture.advance(2900);
            verify(overlay.enabled);
            Fixture.advance(100);
            // A click on the fading button is only a tap on the page: the button is back, nothing more.
            backClicks.target = part(screen, "backButton");
            const where = overlay.mapToItem(screen, overlay.width / 2, overlay.height / 2);
            mouseClick(screen, where.x, where.y);
            compare(backClicks.count, 0);
            verify(overlay.enabled);
            tryCompare(overlay, "opacity", 1);
        }

        // A mouse double click on the video toggles the window's full screen; on a panel it does nothing.
        function test_doubleClickTogglesFullScreenOnVideoOnly() {
            const before = Fixture.fullScreenRequests().length;
            const waiting = openScreen(401, false);
            mouseDoubleClickSequence(part(waiting, "loadingPanel"), 300, 300);
            wait(0);
            compare(Fixture.fullScreenRequests().length, before);

            const playing = openPlaying(402, false);
            mouseDoubleClickSequence(part(playing, "videoSurface"), 300, 300);
            tryCompare(Fixture.fullScreenRequests(), "length", before + 1);
        }

        function test_backKeys_data() {
            return [
                { tag: "tv, pushed over the channel page", tv: true, id: 501, location: "/channels/5", pages: 2 },
                { tag: "tv, only location", tv: true, id: 502, only: true, location: "/home", pages: 1 },
                { tag: "phone: the remote's back is off", tv: false, id: 503, location: "/player/503", pages: 3 }
            ];
        }
        function test_backKeys(data) {
            let screen;
            if (data.only) {
                Fixture.selectTv(data.tv);
                Router.go("/player/" + data.id);
                screen = createTemporaryObject(screenComponent, stage, { route: Router.pages[0] });
            } else {
                screen = openScreen(data.id, data.tv);
            }
            compare(part(screen, "backHandler").activeFocus, data.tv);
            keyClick(Qt.Key_Escape);
            tryCompare(Router, "location", data.location);
            compare(Router.pages.length, data.pages);
        }

        // Zapping replaces the player's location: the page stays and its session switches channel, back to
        // loading until the new channel plays.
        function test_replacedRouteSwitchesTheSession() {
            const screen = openPlaying(701, false);
            const first = screen.session.player;
            // Channel 702's stream is never found; 703's is.
            Router.replaceTop("/player/702");
            // As the routed page does it: the kept page takes the new location.
            screen.route = Router.pages[Router.pages.length - 1];
            compare(screen.session.channelId, 702);
            verifyShows(screen, "loadingPanel");
            compare(part(part(screen, "loadingPanel"), "message").text, "Requesting playback URL...");

            Fixture.answer(703, "http://127.0.0.1:9/streams/703/master.m3u8");
            Router.replaceTop("/player/703");
            screen.route = Router.pages[Router.pages.length - 1];
            compare(screen.session.channelId, 703);
            verifyShows(screen, "videoSurface");
            verify(screen.session.player !== first);
            compare(Router.pages.length, 3);
        }

        function test_backButtonLeaves_data() {
            return [{ tag: "phone", tv: false, id: 601 }, { tag: "tv", tv: true, id: 602 }];
        }
        function test_backButtonLeaves(data) {
            const screen = openPlaying(data.id, data.tv);
            mouseClick(part(screen, "backButton"));
            tryCompare(Router, "location", "/channels/5");
        }
    }
}
