import QtQuick
import QtTest
import Kestrel.Player
import Kestrel.Router
import Kestrel.Storage
import Kestrel.WatchTest

// Watching a channel of the bundled demo backend through the whole app, with real video drawn through
// OpenGL and in real time: a picture and the way back, a stream that breaks and mends itself, and a channel
// off the air that keeps being asked for. Nothing here waits a fixed time; every wait is a generous poll of
// what the screen shows, and what a passing state shows is recorded as it shows, so that a busy machine that
// looks late still sees it.
TestCase {
    id: testCase
    name: "WatchDemoChannel"
    when: windowShown
    width: 960
    height: 540

    // Reaching a picture takes a few seconds (the first play of a channel also encodes its stream).
    readonly property int playbackTimeout: 40000
    // A page, a focus or a key's answer on a busy machine (a sanitizer build among parallel tests).
    readonly property int uiTimeout: 20000

    function init() {
        AppSettings.language = Languages.AppLanguage.en;
        verify(Fixture.backendIsRunning());
        verify(Fixture.resetBackend());
        Fixture.forgetOpenedChannels();
    }

    function createApp(tv) {
        Fixture.selectTv(tv);
        const component = Qt.createComponent("qrc:/qt/qml/Kestrel/App/IptvApp.qml");
        verify(component.status === Component.Ready, component.errorString());
        const app = createTemporaryObject(component, testCase);
        verify(app !== null);
        // No window manager runs on the private X server: the app's window takes the keyboard itself, as a
        // window manager would give it to a new window.
        app.requestActivate();
        tryVerify(() => app.active, uiTimeout, "an active window");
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
        return stack.currentItem;
    }

    // The player screen on top of the stack.
    function playerScreen(app) {
        tryVerify(() => Router.location.startsWith("/player/"), uiTimeout);
        const screen = findChild(settle(app), "routedScreen").item;
        verify(screen && screen.session, "player screen");
        return screen;
    }

    // Opens the player of a channel over its page, as its Play action does.
    function openPlayer(app, channelId) {
        Router.go("/channels/" + channelId);
        Router.push("/player/" + channelId);
        return playerScreen(app);
    }

    // Every message and caption the screen's session shows, in order, repeats dropped (`texts`), and what the
    // screen showed with each text as it first came (`shownWith[text]`: the content, the spinner, the back
    // button and the recovery panel): the walk must not miss a text that the next failure replaces within a
    // fraction of a second, nor read the screen only after it has moved on.
    function recordTexts(screen) {
        const session = screen.session;
        const record = { texts: [], shownWith: {} };
        const update = () => {
            for (const text of [session.message, session.caption]) {
                if (text === "" || record.texts[record.texts.length - 1] === text)
                    continue;
                record.texts.push(text);
                if (!(text in record.shownWith)) {
                    record.shownWith[text] = {
                        content: session.content,
                        spinner: session.showSpinner,
                        backButton: session.backOverlayVisible,
                        recoveringPanel: findChild(screen, "recoveringPanel") !== null
                    };
                }
            }
        };
        session.messageChanged.connect(update);
        session.captionChanged.connect(update);
        update();
        return record;
    }

    // The share of points on a coarse grid over the item that are not (nearly) black.
    function litShare(item) {
        const image = grabImage(item);
        let lit = 0;
        let all = 0;
        for (let y = 4; y < image.height; y += 16) {
            for (let x = 4; x < image.width; x += 16, ++all) {
                const pixel = image.pixel(x, y);
                if (pixel.r + pixel.g + pixel.b > 0.2)
                    ++lit;
            }
        }
        return all > 0 ? lit / all : 0;
    }

    // The running video fills the screen: the session shows its player, started, and the test pattern is on
    // screen (the caption box and back button cover only a little of it).
    function verifyPicture(screen) {
        tryCompare(screen.session, "content", PlayerScreenState.Video, playbackTimeout);
        verify(screen.session.player !== null);
        const surface = waitFor(screen, "videoSurface");
        tryVerify(() => litShare(surface) > 0.5, playbackTimeout, "a picture on the video surface");
    }

    // The backend heard of the session the player ended: "playing" (every 15 s while it lasts), then
    // "stopped", all for the channel. The session may have been reported before: the channel's address is
    // kept for the run, so an earlier walk's session comes back, and a retry (a slow start on a busy
    // machine, or a stream the earlier walk broke) stops it and plays it again. Reports are sent without
    // waiting for one another, so a retry's "stopped" may reach the backend before the "playing" sent
    // just before it.
    function verifyReportedSession(channelId) {
        tryVerify(() => {
            const beats = Fixture.heartbeats();
            return beats.length > 0 && beats[beats.length - 1].state === "stopped";
        }, uiTimeout, "a stopped heartbeat");
        const beats = Fixture.heartbeats();
        const session = beats[beats.length - 1].playback_session_id;
        verify(session !== "");
        const ofSession = beats.filter(beat => beat.playback_session_id === session).map(beat => beat.state);
        verify(ofSession.every(state => state === "playing" || state === "stopped"), ofSession.join());
        compare(ofSession[ofSession.length - 2], "playing");
        for (const beat of beats)
            compare(beat.channel_id, channelId);
    }

    // Zapping by the remote inside the player: each switch plays the new channel in the same screen, and one
    // Back still leaves for the channel page the player was opened from.
    function test_keyboardZapsThroughTheSportsChannels() {
        const app = createApp(true);
        // The Sports list opens the channel: it is the list the player zaps through.
        const screen = playSummitSportsByRemote(app);
        const depth = Router.pages.length;
        tryVerify(() => screen.activeFocus, uiTimeout);

        keyClick(Qt.Key_PageDown);
        compare(Router.location, "/player/8");
        compare(screen.session.channelId, 8);
        verifyPicture(screen);
        verify(findChild(screen, "zapBanner").shown);

        keyClick(Qt.Key_L); // back to 7
        compare(Router.location, "/player/7");
        tryCompare(screen.session, "content", PlayerScreenState.Video, playbackTimeout);

        keyClick(Qt.Key_Return); // the channel list, on 7
        waitFor(screen, "channelList");
        keyClick(Qt.Key_Down);
        keyClick(Qt.Key_Return);
        compare(Router.location, "/player/8");
        tryCompare(screen.session, "content", PlayerScreenState.Video, playbackTimeout);

        keyClick(Qt.Key_1);
        keyClick(Qt.Key_0);
        tryCompare(Router, "location", "/player/10", uiTimeout);
        verifyPicture(screen);

        compare(Router.pages.length, depth);
        keyClick(Qt.Key_Escape);
        tryCompare(Router, "location", "/channels/7", uiTimeout);
        tryVerify(() => {
            const beats = Fixture.heartbeats();
            return beats.length > 0 && beats[beats.length - 1].state === "stopped"
                && beats[beats.length - 1].channel_id === 10;
        }, uiTimeout, "the last session stopped");
        // Each channel played was reported playing, then stopped. (The order between channels is the
        // session's own test: the backend may handle two reports sent in turn out of turn.)
        for (const id of [7, 8, 10]) {
            const states = Fixture.heartbeats().filter(beat => beat.channel_id === id).map(beat => beat.state);
            verify(states.includes("playing"), id);
            compare(states[states.length - 1], "stopped", id);
        }
    }

    // By the remote: from home to Sports, its first channel, Summit Sports One (7), and Play.
    function playSummitSportsByRemote(app) {
        Router.go("/home");
        waitFor(app.contentItem, "category-card-all");
        settle(app);
        // The strip may be built again as the list arrives: the card is looked up each time.
        tryVerify(() => {
            const all = findChild(app.contentItem, "category-card-all");
            return all !== null && all.activeFocus;
        }, uiTimeout, "the focus on All");
        keyClick(Qt.Key_Right); // News
        keyClick(Qt.Key_Right); // Sports, whose first channel is Summit Sports One (7)
        // The strip is built again as the list refills: its card is looked up each time.
        const onSports = () => {
            const sports = findChild(app.contentItem, "category-card-2");
            return sports !== null && sports.activeFocus;
        };
        tryVerify(onSports, uiTimeout, "the focus on Sports");
        keyClick(Qt.Key_Return);
        waitFor(app.contentItem, "channel-card-7");
        tryVerify(() => findChild(app.contentItem, "channel-card-1") === null, uiTimeout);
        // The focus stays on the category chosen, or the refilled list gives it to its first card; from the
        // category, Down reaches the card.
        const card = findChild(app.contentItem, "channel-card-7");
        settle(app);
        tryVerify(() => card.activeFocus || onSports(), uiTimeout, "the focus on Sports or its first card");
        if (!card.activeFocus)
            keyClick(Qt.Key_Down);
        tryVerify(() => card.activeFocus, uiTimeout);
        keyClick(Qt.Key_Return);
        tryCompare(Router, "location", "/channels/7", uiTimeout);

        const play = waitFor(settle(app), "playAction");
        tryVerify(() => play.activeFocus, uiTimeout);
        keyClick(Qt.Key_Return);
        const screen = playerScreen(app);
        verifyPicture(screen);
        return screen;
    }

    function test_remoteWalkFromHomeToThePictureAndBack() {
        const app = createApp(true);
        const screen = playSummitSportsByRemote(app);

        // The remote's back leaves the player for the page it was opened from.
        tryVerify(() => screen.activeFocus, uiTimeout);
        keyClick(Qt.Key_Escape);
        tryCompare(Router, "location", "/channels/7", uiTimeout);
        verifyReportedSession(7);
    }

    function test_mouseWalkLeavesByTheBackButton() {
        const app = createApp(false);
        Router.go("/home");
        // Home shows its channels first: the strip is built for good (a busy machine may build it again as
        // the answers come).
        waitFor(app.contentItem, "channel-card-1");
        const tab = waitFor(app.contentItem, "category-name-2");
        settle(app);
        mouseClick(tab);
        const card = waitFor(app.contentItem, "channel-card-7");
        tryVerify(() => findChild(app.contentItem, "channel-card-1") === null, uiTimeout);
        settle(app);
        mouseClick(card);
        tryCompare(Router, "location", "/channels/7", uiTimeout);
        const play = waitFor(findChild(settle(app), "phoneLayout"), "playButton");
        mouseClick(play);
        const screen = playerScreen(app);
        verifyPicture(screen);

        // The back button fades out 3 s after the picture starts; a tap on the picture brings it back for 3 s,
        // taking clicks from the moment it starts to fade in. A busy machine may let those 3 s pass before the
        // click: then the user taps again.
        const overlay = findChild(screen, "backOverlay");
        const backButton = findChild(overlay, "backButton");
        const left = () => Router.location === "/channels/7";
        for (let taps = 0; taps < 5 && !left(); ++taps) {
            mouseClick(screen, screen.width / 2, screen.height / 2);
            tryVerify(() => overlay.enabled && overlay.visible, uiTimeout, "the back button");
            mouseClick(backButton);
            tryVerify(() => left() || !overlay.enabled, uiTimeout, "the back button pressed or gone");
        }
        tryCompare(Router, "location", "/channels/7", uiTimeout);
        verifyReportedSession(7);
    }

    // The media playlist answering 404 ends the stream as soon as the player has played what it holds (a
    // few seconds): mpv's HLS reader gives up on a playlist it cannot reload. Failing segments alone would
    // leave the player waiting for data until its 30 s stall limit. The first retry comes 2 s after the
    // failure is seen; the failures are cleared at once, so that retry finds the stream healthy (if the poll
    // were late, the next one, 5 s later, would).
    function test_brokenStreamRecoversByItself() {
        const app = createApp(true);
        const screen = openPlayer(app, 7);
        verifyPicture(screen);
        const record = recordTexts(screen);
        const texts = record.texts;

        verify(Fixture.failRequests("/streams/7/media.m3u8", 1000, 404));
        // mpv notices once its buffer runs dry, or at the latest at the player's 30 s stall limit (a busy
        // machine may get there).
        const countdown = () => texts.find(text => text.includes("Reconnecting automatically in 2s..."));
        tryVerify(() => countdown() !== undefined, 60000, "the countdown caption");
        verify(Fixture.resetBackend());
        verify(record.shownWith[countdown()].spinner);
        verify(record.shownWith[countdown()].backButton);

        tryVerify(() => texts.includes("Reconnecting stream..."), uiTimeout, "the retry");
        tryCompare(screen.session, "caption", "", playbackTimeout);
        verifyPicture(screen);
        verify(!screen.session.showSpinner);
    }

    // In French, a media playlist that its server refuses is told in French: the screen's own opening and
    // one sentence for the cause, none of the video back end's English, and the cause said once. (Which
    // sentence depends on how much of ffmpeg's log the failed start had seen: refused or not readable.)
    function test_refusedPlaylistIsToldInTheInterfaceLanguage() {
        AppSettings.language = Languages.AppLanguage.fr;
        verify(Fixture.failRequests("/streams/7/media.m3u8", 1000, 503));
        const app = createApp(true);
        const screen = openPlayer(app, 7);
        const texts = recordTexts(screen).texts;
        const opening = "Impossible de démarrer le flux HLS : ";
        const told = /^Impossible de démarrer le flux HLS : [^.]+\. Reconnexion automatique dans \d+s\.\.\.$/;
        tryVerify(() => texts.some(text => told.test(text)), playbackTimeout, "the French message");
        for (const text of texts) {
            verify(!/stream|could|failed|HTTP error|503/i.test(text), text);
            verify(text.indexOf(opening) === text.lastIndexOf(opening), text);
        }
    }

    // A channel taken off the air answers its play request with a message of the backend's own. The state
    // container asks again by itself at once (200 ms, doubling, ten times: about 38 s in all) while the
    // screen still shows the address being requested; once it gives up, the message shows with the screen's
    // back-off countdown, and after 2 s it asks again.
    function test_offlineChannelKeepsRetrying() {
        const message = "This channel is off the air right now. Please try again later.";
        verify(Fixture.setChannelOffline(3, true));
        const app = createApp(true);
        const screen = openPlayer(app, 3);
        const record = recordTexts(screen);
        const texts = record.texts;
        const playRequests = () => Fixture.requestCount("/api/v1/channels/3/play");

        tryVerify(() => playRequests() >= 2, uiTimeout, "a second play request");
        compare(screen.session.content, PlayerScreenState.Loading);
        const countdown = message + " Reconnecting automatically in 2s...";
        tryVerify(() => texts.includes(countdown), 60000, "the countdown");
        compare(texts.slice(0, texts.indexOf(countdown)), ["Requesting playback URL..."]);
        compare(record.shownWith[countdown].content, PlayerScreenState.Recovering);
        verify(record.shownWith[countdown].recoveringPanel);
        const asked = playRequests();
        tryVerify(() => texts.indexOf("Reconnecting stream...") > texts.indexOf(countdown), uiTimeout, "the retry");
        tryVerify(() => playRequests() > asked, uiTimeout, "the retry's play request");
        compare(Fixture.heartbeats().length, 0);
    }

    // A plain MPEG-TS address that never ends, as play endpoints and playlists give: the manifest check
    // takes its first bytes and lets the player have it.
    function test_endlessTransportStreamPlays() {
        verify(Fixture.setStreamKind(9, "endless-ts"));
        const app = createApp(true);
        const screen = openPlayer(app, 9);
        const texts = recordTexts(screen).texts;
        verifyPicture(screen);
        for (const text of texts)
            verify(!text.includes("cannot load the manifest"), text);
        verify(Fixture.requestCount("/streams/9/live.ts") >= 2, "the check's request and the player's");
    }

    // A radio: an HLS stream of sound alone plays, and the screen shows the channel's logo and name over
    // the empty picture. It stays started while several segments play (the player keeps reloading its
    // playlist): no retry, no spinner.
    function test_audioOnlyStreamPlaysUnderTheChannelsLogoAndName() {
        verify(Fixture.setStreamKind(26, "audio-only-hls"));
        const app = createApp(true);
        const screen = openPlayer(app, 26);
        const texts = recordTexts(screen).texts;
        tryCompare(screen.session, "content", PlayerScreenState.Video, playbackTimeout);
        tryVerify(() => !screen.session.showSpinner, playbackTimeout, "the spinner gone");
        const card = waitFor(screen, "soundOnlyCard");
        compare(findChild(card, "soundOnlyName").text, "Blue Note Lounge");
        const logo = findChild(card, "soundOnlyLogo");
        compare(logo.source, screen.zap.channelLogoUrl);
        tryCompare(findChild(logo, "remoteImage"), "status", Image.Ready, uiTimeout, "the logo shown");

        const reloads = Fixture.requestCount("/streams/26/media.m3u8");
        tryVerify(() => Fixture.requestCount("/streams/26/media.m3u8") >= reloads + 3, playbackTimeout,
                  "three playlist reloads");
        compare(screen.session.content, PlayerScreenState.Video);
        verify(!screen.session.showSpinner);
        compare(Fixture.requestCount("/api/v1/channels/26/play"), 1);
        compare(texts.filter(text => text.includes("Reconnecting")), []);
    }
}
