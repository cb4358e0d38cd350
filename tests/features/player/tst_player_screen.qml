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
    // As the application's root does it.
    LayoutMirroring.enabled: Localization.rightToLeft
    LayoutMirroring.childrenInherit: true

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
            AppSettings.language = Languages.AppLanguage.en;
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

        // The player of channel id, pushed over a channel page (or the only location), in the given form.
        function openScreen(id, tv, only) {
            Fixture.selectTv(tv);
            if (only) {
                Router.go("/player/" + id);
            } else {
                Router.push("/channels/5");
                Router.push("/player/" + id);
            }
            // As the routed page does it: the page is built with its location.
            const screen = createTemporaryObject(screenComponent, stage, { route: Router.pages[Router.pages.length - 1] });
            verify(screen);
            return screen;
        }

        function openPlaying(id, tv, only) {
            Fixture.answer(id, "http://127.0.0.1:9/streams/" + id + "/master.m3u8");
            const screen = openScreen(id, tv, only);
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
                    tag: "address busy",
                    id: 102,
                    failure: "The IPTV server is temporarily unavailable. Please try again later.",
                    panel: "recoveringPanel",
                    message: "The IPTV server is temporarily unavailable. Please try again later. Reconnecting automatically in 2s..."
                },
                {
                    tag: "address offline",
                    id: 105,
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
                    message: "Unable to start the HLS stream: This device cannot decode the current stream profile. "
                             + "Try a different stream quality/source, or test on an Android TV device that supports "
                             + "this codec, such as HEVC/H.265 for some 4K channels."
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
            // The container re-runs a failed search by itself, 200 ms doubling up to 6.4 s, ten times: until
            // those re-runs are used up, 38.2 s after the first request, the address is still being requested.
            for (let elapsed = 0; data.failure && elapsed < 38200; elapsed += 100) {
                verifyShows(screen, "loadingPanel");
                compare(part(part(screen, "loadingPanel"), "message").text, "Requesting playback URL...", elapsed);
                Fixture.advance(100);
            }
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
                { tag: "tv, Escape, pushed over the channel page", tv: true, key: Qt.Key_Escape, id: 501, location: "/channels/5", pages: 2 },
                { tag: "tv, the remote's Back, only location", tv: true, key: Qt.Key_Back, id: 502, only: true, location: "/home", pages: 1 },
                { tag: "phone, Escape, pushed over the channel page", tv: false, key: Qt.Key_Escape, id: 503, location: "/channels/5", pages: 2 },
                { tag: "phone, Backspace, only location", tv: false, key: Qt.Key_Backspace, id: 504, only: true, location: "/home", pages: 1 }
            ];
        }
        // Both forms leave on the back keys, and the session ends with its "stopped" report once the page goes.
        function test_backKeys(data) {
            const screen = openPlaying(data.id, data.tv, data.only);
            verify(part(screen, "zapKeys").activeFocus);
            compare(Fixture.heartbeatsOf(data.id), ["playing s" + data.id]);
            keyClick(data.key);
            tryCompare(Router, "location", data.location);
            compare(Router.pages.length, data.pages);
            // As the page stack does with the page it no longer shows.
            screen.destroy();
            tryVerify(() => Fixture.heartbeatsOf(data.id).length === 2);
            compare(Fixture.heartbeatsOf(data.id), ["playing s" + data.id, "stopped s" + data.id]);
        }

        // Zapping replaces the player's location: the page stays and its session switches channel, back to
        // loading until the new channel plays.
        function test_replacedRouteSwitchesTheSession() {
            const screen = openPlaying(721, false);
            const first = screen.session.player;
            // Channel 722's stream is never found; 723's is.
            Router.replaceTop("/player/722");
            // As the routed page does it: the kept page takes the new location.
            screen.route = Router.pages[Router.pages.length - 1];
            compare(screen.session.channelId, 722);
            verifyShows(screen, "loadingPanel");
            compare(part(part(screen, "loadingPanel"), "message").text, "Requesting playback URL...");

            Fixture.answer(723, "http://127.0.0.1:9/streams/723/master.m3u8");
            Router.replaceTop("/player/723");
            screen.route = Router.pages[Router.pages.length - 1];
            compare(screen.session.channelId, 723);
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

        function test_spacePausesAndResumes_data() {
            return [{ tag: "phone", tv: false, id: 801 }, { tag: "tv", tv: true, id: 802 }];
        }
        // Space pauses the video and plays it again; while the channel list or the stream information is open,
        // Space is theirs and the video plays on.
        function test_spacePausesAndResumes(data) {
            const screen = openPlaying(data.id, data.tv);
            tryVerify(() => Fixture.playing());
            keyClick(Qt.Key_Space);
            tryVerify(() => !Fixture.playing());
            keyClick(Qt.Key_Space);
            tryVerify(() => Fixture.playing());
            compare(Fixture.playerCalls().filter(call => call === "pause" || call === "play"), ["play", "pause", "play"]);

            keyClick(Qt.Key_Return);
            verify(screen.zap.panelOpen);
            keyClick(Qt.Key_Space);
            verify(screen.zap.panelOpen);
            keyClick(Qt.Key_Escape);
            tryCompare(screen.zap, "panelOpen", false);

            // In the stream information, Space plays the focused track.
            Fixture.describeStream();
            keyClick(Qt.Key_I);
            verify(part(screen, "streamInfoPanel").visible);
            keyClick(Qt.Key_Down);
            keyClick(Qt.Key_Space);
            compare(Fixture.playerCalls().filter(call => call.startsWith("select")), ["select audio 2"]);
            compare(Fixture.playerCalls().filter(call => call === "pause"), ["pause"]);
            compare(Router.location, "/player/" + data.id);
        }

        function test_streamInfoPanel_data() {
            return [
                { tag: "English, I", language: Languages.AppLanguage.en, key: Qt.Key_I, id: 711, title: "Stream information" },
                { tag: "Arabic, Info", language: Languages.AppLanguage.ar, key: Qt.Key_Info, id: 712, title: "معلومات البث" }
            ];
        }
        // In the TV form: the key opens the panel at the top end corner with the figures, the arrows walk the
        // track rows without leaving them, Enter plays a track, and Back closes the panel before it leaves.
        function test_streamInfoPanel(data) {
            AppSettings.language = data.language;
            const screen = openPlaying(data.id, true);
            Fixture.describeStream();
            const panel = part(screen, "streamInfoPanel");
            verify(!panel.visible);

            Fixture.sendKey(screen, data.key, false);
            Fixture.releaseKey(screen, data.key);
            verify(panel.visible);
            compare(part(panel, "streamInfoTitle").text, data.title);
            compare(part(panel, "resolution").text, "1920×1080");
            compare(part(panel, "bitrate").text, "3.2 Mb/s");
            const topLeft = panel.mapToItem(screen, 0, 0);
            compare(topLeft.y, 16);
            compare(topLeft.x, data.language === Languages.AppLanguage.ar ? 16 : screen.width - 16 - panel.width);

            // The playing audio track has the focus; the arrows stop at the last row.
            verify(part(panel, "trackRow0").activeFocus);
            keyClick(Qt.Key_Down);
            verify(part(panel, "trackRow1").activeFocus);
            keyClick(Qt.Key_Return);
            compare(Fixture.playerCalls().filter(call => call.startsWith("select")), ["select audio 2"]);
            compare(part(part(panel, "trackRow1"), "check").opacity, 1);
            compare(part(part(panel, "trackRow0"), "check").opacity, 0);
            for (let i = 0; i < 4; ++i)
                keyClick(Qt.Key_Down);
            const off = part(panel, "trackRow3");
            verify(off.activeFocus);
            compare(part(off, "label").text, Localization.strings.streamInfoSubtitlesOff);
            compare(Router.location, "/player/" + data.id);

            keyClick(Qt.Key_Escape);
            verify(!panel.visible);
            compare(Router.location, "/player/" + data.id);
            compare(screen.Window.activeFocusItem, part(screen, "zapKeys"));
            Fixture.advance(1000);
            keyClick(Qt.Key_Escape);
            tryCompare(Router, "location", "/channels/5");
        }

        function test_aspectModes_data() {
            return [
                { tag: "TV, English, A", tv: true, language: Languages.AppLanguage.en, key: Qt.Key_A, id: 731,
                  names: ["Fit", "Fill", "Zoom"], note: "Picture: Fill" },
                { tag: "TV, Arabic, the remote's Zoom key", tv: true, language: Languages.AppLanguage.ar,
                  key: Qt.Key_Zoom, id: 732, names: ["ملاءمة", "ملء", "تكبير"], note: "الصورة: ملء" },
                { tag: "phone, French, a tap on the row", tv: false, language: Languages.AppLanguage.fr, key: Qt.Key_A,
                  id: 733, names: ["Adapter", "Remplir", "Agrandir"], note: "Image : Remplir" }
            ];
        }
        // The picture starts whole (fit); the player's key moves it to fill and names the mode for a moment; the
        // stream information's picture row shows the mode and moves it on (Enter, or a tap in the phone form);
        // the channel opened again later is drawn in the mode chosen for it.
        function test_aspectModes(data) {
            AppSettings.language = data.language;
            let screen = openPlaying(data.id, data.tv);
            compare(Fixture.playerAspectMode(), "fit");

            Fixture.sendKey(screen, data.key, false);
            Fixture.releaseKey(screen, data.key);
            compare(Fixture.playerAspectMode(), "fill");
            const note = part(screen, "aspectNote");
            verify(note.visible);
            compare(note.text, data.note);
            Fixture.advance(3000);
            verify(!note.visible);

            keyClick(Qt.Key_I);
            const panel = part(screen, "streamInfoPanel");
            verify(panel.visible);
            const row = part(panel, "pictureRow");
            compare(part(row, "pictureMode").text, data.names[1]);
            if (data.tv) {
                verify(row.activeFocus);
                keyClick(Qt.Key_Return);
            } else {
                mouseClick(row);
            }
            compare(Fixture.playerAspectMode(), "zoom");
            compare(part(row, "pictureMode").text, data.names[2]);
            keyClick(Qt.Key_Escape);
            verify(!panel.visible);

            screen.destroy();
            wait(0);
            screen = openPlaying(data.id, data.tv);
            compare(Fixture.playerAspectMode(), "zoom");
            Fixture.sendKey(screen, data.key, false);
            Fixture.releaseKey(screen, data.key);
            compare(Fixture.playerAspectMode(), "fit");
        }

        function test_zapKeys_data() {
            return [{ tag: "phone", tv: false }, { tag: "tv", tv: true }];
        }
        // Channel keys and typed numbers switch in place, with the banner of the new channel.
        function test_zapKeys(data) {
            const screen = openScreen(701, data.tv);
            const depth = Router.pages.length;
            const banner = part(screen, "zapBanner");
            verify(!banner.shown);

            keyClick(Qt.Key_PageDown);
            compare(Router.location, "/player/702");
            compare(Router.pages.length, depth);
            verify(banner.shown);
            compare(part(banner, "name").text, "Zap 702");
            compare(part(banner, "number").text, "2");

            keyClick(Qt.Key_4);
            const typed = part(screen, "typedNumber");
            verify(typed.visible);
            compare(typed.text, "4");
            Fixture.advance(1500);
            compare(Router.location, "/player/704");
            verify(!typed.visible);
            compare(part(banner, "name").text, "Zap 704");

            keyClick(Qt.Key_9);
            keyClick(Qt.Key_Return);
            compare(part(screen, "zapNote").text, "No channel 9");
            compare(Router.location, "/player/704");
            Fixture.advance(3000);
            tryCompare(banner, "visible", false);
        }

        function test_channelListPanel_data() {
            return [
                { tag: "tv, left to right", tv: true, language: Languages.AppLanguage.en, title: "Channels" },
                { tag: "phone, right to left", tv: false, language: Languages.AppLanguage.ar, title: "القنوات" }
            ];
        }
        // Enter opens the list at the start edge (the right one in Arabic) on the playing channel; Back closes it
        // before the player sees it; Down and Enter switch; a tap on a row switches too.
        function test_channelListPanel(data) {
            AppSettings.language = data.language;
            const screen = openScreen(702, data.tv);
            compare(findChild(screen, "channelListPanel"), null);
            keyClick(Qt.Key_Return);
            const panel = part(screen, "channelListPanel");
            compare(part(panel, "title").text, data.title);
            const left = panel.mapToItem(screen, 0, 0).x;
            compare(left, data.language === Languages.AppLanguage.ar ? screen.width - panel.width : 0);
            const list = part(panel, "channelList");
            compare(list.count, 4);
            compare(list.currentIndex, 1);
            verify(list.currentItem.playing);
            // The names line up at the start edge too, Latin ones in Arabic as well.
            const name = part(list.currentItem, "name");
            verify(name.contentWidth < name.width);
            compare(name.effectiveHorizontalAlignment,
                    data.language === Languages.AppLanguage.ar ? Text.AlignRight : Text.AlignLeft);

            keyClick(Qt.Key_Escape);
            tryCompare(screen.zap, "panelOpen", false);
            compare(Router.location, "/player/702");

            keyClick(Qt.Key_Return);
            keyClick(Qt.Key_Down);
            compare(part(screen, "channelList").currentIndex, 2);
            keyClick(Qt.Key_Return);
            compare(Router.location, "/player/703");
            tryCompare(screen.zap, "panelOpen", false);

            keyClick(Qt.Key_Return);
            const rows = part(screen, "channelList");
            waitForRendering(rows);
            mouseClick(rows.itemAtIndex(0));
            compare(Router.location, "/player/701");
            tryCompare(screen.zap, "panelOpen", false);
        }
    }
}
