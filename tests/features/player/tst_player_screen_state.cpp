/*
 * Drives PlayerScreenState without any QML, through a Session that wires a ProviderContainer to
 * fakes for the video player, backend, address source, network, lifecycle, window and store. A
 * test scripts the addresses, calls open() for channel 7, feeds in events such as player values,
 * zaps or lifecycle changes, and compares the state's content and caption with the calls the fakes
 * noted. Scripting has to come before open(), which already runs the event loop and lets the first
 * request take its outcome. Waits run on the fake clock and pass when a test advances it; posted
 * work needs Session::settle().
 */
#include "core/ads/playback_startup_ad_service.h"
#include "core/errors/api_exception.h"
#include "core/network/network_status.h"
#include "core/platform/app_lifecycle.h"
#include "core/platform/screen_wake_lock.h"
#include "core/platform/system_ui_mode.h"
#include "core/router/app_router.h"
#include "core/storage/app_language_controller.h"
#include "core/storage/app_view_mode_controller.h"
#include "core/window/desktop_window.h"
#include "features/channels/presentation/channels_providers.h"
#include "features/player/presentation/playback_providers.h"
#include "features/player/presentation/player_screen_state.h"
#include "support/fake_app_lifecycle.h"
#include "support/fake_clock.h"
#include "support/fake_desktop_window.h"
#include "support/fake_screen_wake_lock.h"
#include "support/fake_video_player.h"
#include "support/heartbeat_recorder.h"
#include "support/preferences_override.h"

#include <QCoro/QCoroTimer>
#include <QInputDevice>
#include <QMetaEnum>
#include <QSignalSpy>
#include <QTest>

#include <deque>
#include <map>
#include <variant>

using namespace kestrel;
using namespace kestrel::testing;
using namespace std::chrono_literals;

namespace {

// The path ends in .m3u8 but a query follows it; the first test still expects the HLS hint for
// this address.
const QString streamAddress = QStringLiteral("https://cdn.example/live/7/index.m3u8?token=a");
const QString offlineText = QStringLiteral("This stream is currently offline. Please try again later.");
// The screen's own opening plus the sentence for VideoFailureKind::Refused. Neither "Could not
// open" nor "HTTP 503" from refusedStart() is part of it.
const QString refusedStartMessage
    = QStringLiteral("Unable to start the HLS stream: The stream's server refused the request.");

// A start that the stream's server refuses.
VideoPlayerException refusedStart()
{
    return VideoPlayerException(VideoFailureKind::Refused, QStringLiteral("Could not open"),
                                QStringLiteral("HTTP 503"));
}

// Without a session id the record describes a stream that has no heartbeats to send. The single
// header lets a test see that headers reach the player.
PlaybackUrl urlWithSession(std::optional<QString> sessionId, QString address = streamAddress)
{
    return PlaybackUrl(std::move(address), std::move(sessionId), {{QStringLiteral("Referer"), QStringLiteral("r")}});
}

// The channels' playback address: a channel with its own record gets it; any other request takes the next
// scripted outcome (a record, or the message of an ApiException); with none left it keeps failing with the
// last message, or never answers.
class ScriptedPlaybackUrls
{
public:
    explicit ScriptedPlaybackUrls(Clock &clock) : _clock(clock) {}

    // Looked up before the outcomes and not used up: the same channel gets the same record on each
    // request.
    std::map<qint64, PlaybackUrl> byChannel;
    // Taken from the front, one per request, whatever the channel. With s1 and s2 queued, opening
    // channel 7 takes s1 and a zap to 8 takes s2.
    std::deque<std::variant<PlaybackUrl, QString>> outcomes;
    // Comes into play when the outcomes have run out, so a test can reset it and queue a record to
    // let the stream come back.
    std::optional<QString> failingForever;
    QList<Milliseconds> requestTimes;
    QList<qint64> requestedChannels;

    // Notes the request, yields once to the event loop, then answers from byChannel, the next
    // outcome, failingForever or not at all, in that order of precedence.
    QCoro::Task<PlaybackUrl> next(qint64 channelId)
    {
        // Noted before the first suspension, so a request that is abandoned later is still
        // counted, with the fake time at which it was made.
        requestTimes.append(_clock.elapsed());
        requestedChannels.append(channelId);
        // As over the network, the answer never arrives inside the request.
        co_await QCoro::sleepFor(0ms);
        if (const auto own = byChannel.find(channelId); own != byChannel.end())
            co_return own->second;
        if (outcomes.empty()) {
            // A day of fake time is longer than the tests advance, so the request stays open and
            // the screen keeps its loading state.
            if (!failingForever)
                co_await _clock.delay(24h);
            throw ApiException(failingForever.value_or(QStringLiteral("never")));
        }
        // Copied, not referenced: pop_front() on the next line destroys the element.
        const auto outcome = outcomes.front();
        outcomes.pop_front();
        if (const auto *message = std::get_if<QString>(&outcome))
            throw ApiException(*message);
        PlaybackUrl url = std::get<PlaybackUrl>(outcome);
        co_return url;
    }

private:
    Clock &_clock;
};

// The online changes the player hears of.
struct OnlineFeed
{
    // Filled when the container runs the isOnlineChangesProvider override. set() dereferences it
    // unchecked, so tests call open() first, which makes the player listen.
    std::optional<StreamSink<bool>> sink;
    void set(bool online) const { sink->add(online); }
};

// interstitialDue and switchesSince7 write the same two store keys; if both are given,
// switchesSince7 is applied last and wins.
struct Options
{
    AppLanguage language = AppLanguage::en;
    AppViewMode viewMode = AppViewMode::tv;
    bool interstitialDue = false; // the start-up decision shows the interstitial
    bool brokenStore = false; // the start-up decision cannot be stored
    std::optional<int> switchesSince7 = {}; // channel 7 was opened last, this many switches after an interstitial
    bool slowStore = false; // the start-up decision's store takes 100 ms to open
};

// The platform's system bars: what the player asked of them.
class SystemUiRecorder final : public SystemUiMode
{
public:
    // Holds "enter" and "restore" in call order, so a test can tell that full screen was entered
    // once and not left in between.
    QStringList calls;

    QCoro::Task<> enterImmersiveSticky() override
    {
        calls.append(QStringLiteral("enter"));
        co_return;
    }
    QCoro::Task<> restoreEdgeToEdge() override
    {
        calls.append(QStringLiteral("restore"));
        co_return;
    }
};

// One player screen over fakes: its clock, video players, backend, address source, network, lifecycle,
// window and router (home, then the channel's page, then the player).
class Session
{
public:
    // urls keeps a reference to clock, so clock has to be declared, and thereby constructed,
    // first.
    explicit Session(Options options = {}) : urls(clock)
    {
        auto store = std::make_shared<MemoryPreferenceStore>();
        // Channel 1 counts as the last one opened, with two switches since an interstitial.
        // Opening channel 7 is then the third switch, which is the one that shows it.
        if (options.interstitialDue) {
            store->values[PlaybackStartupAdService::lastChannelIdKey] = 1;
            store->values[PlaybackStartupAdService::switchCountKey] = 2;
        }
        // Channel 7 is already the last one, so opening it is no switch and shows nothing. With a
        // count of 2, the zap that follows is the third switch and is due; with 0 it is the first
        // and is not.
        if (options.switchesSince7) {
            store->values[PlaybackStartupAdService::lastChannelIdKey] = 7;
            store->values[PlaybackStartupAdService::switchCountKey] = *options.switchesSince7;
        }
        if (options.brokenStore)
            store->failingKeys.insert(PlaybackStartupAdService::lastChannelIdKey);
        // Filled here rather than in the initialiser list because the store must be prepared
        // first. Several overrides capture this, so a Session has to stay at the address it was
        // built at.
        container.emplace(
            std::vector<ProviderOverride>{
                options.slowStore ? sharedPreferencesProvider.overrideWith(
                    [store](Ref ref) -> QCoro::Task<std::shared_ptr<PreferenceStore>> {
                        // The delay is on the container's clock: the decision stays open until a
                        // test advances by 100 ms.
                        co_await ref.clock().delay(100ms);
                        co_return store;
                    })
                                  : preferencesFrom(store),
                resolvedAppLanguageProvider.overrideWithValue(options.language),
                resolvedAppViewModeProvider.overrideWithValue(options.viewMode),
                videoPlayerFactoryProvider.overrideWithValue(players.factory()),
                channelRepositoryProvider.overrideWithValue(backend),
                screenWakeLockProvider.overrideWithValue(wakeLock),
                systemUiModeProvider.overrideWithValue(systemUi),
                appLifecycleProvider.overrideWithValue(lifecycle),
                desktopWindowProvider.overrideWithValue(window),
                playbackUrlProvider.overrideWith([this](Ref, const qint64 &id) { return urls.next(id); }),
                isOnlineChangesProvider.overrideWith(
                    [this](const Ref &, StreamSink<bool> sink) { online.sink = sink; }),
                routeTableProvider.overrideWithValue(RouteTable{{QStringLiteral("/home"), {}},
                                                                {QStringLiteral("/channels/:channelId"), {}},
                                                                {QStringLiteral("/player/:channelId"), {}}}),
                initialLocationProvider.overrideWithValue(QStringLiteral("/home")),
            },
            clock);
        router = container->read(appRouterProvider);
    }
    ~Session()
    {
        // The state goes first, while the container and the fakes it reports to still exist. The
        // settling after it runs the work that its destruction posts, such as the "stopped"
        // heartbeat and the disposal of the player.
        state.reset();
        settle();
    }

    // Opens the player of channel 7 from its page (or as the only location).
    void open(bool fromDetails = true)
    {
        // From the details page the stack is home, channel page, player, so an exit has a page to
        // return to. With go() the player stands alone and an exit has to find another way.
        if (fromDetails) {
            router->push(QStringLiteral("/channels/7"));
            router->push(QStringLiteral("/player/7"));
        } else {
            router->go(QStringLiteral("/player/7"));
        }
        state = std::make_unique<PlayerScreenState>();
        // The channel is set before start(), as the start-up decision and the first address
        // request need it.
        state->setChannelId(7);
        state->start(*container);
        // Runs the first request and, if its outcome is a record, the start of the player. Waits
        // on the fake clock do not move, so a delayed start or a slow store is still pending when
        // open() returns.
        settle();
    }
    // Zaps to another channel as the player screen does: the router replaces the player's location and the
    // page's binding hands the channel over, in either order.
    void zap(qint64 channelId, bool bindingFirst = false)
    {
        // Nothing is settled here: a test can look at what the switch did at once and call
        // settle() for the rest.
        if (bindingFirst)
            state->setChannelId(channelId);
        // Replacing the top entry keeps the stack as deep as it was, where a push would add a page
        // per channel.
        router->replaceTop(QStringLiteral("/player/%1").arg(channelId));
        state->setChannelId(channelId);
    }
    // Moves time on in small steps, letting the event loop run between them as it would.
    void advance(Milliseconds by)
    {
        // An advance by 250 ms becomes steps of 100, 100 and 50 ms. A timer armed by the work of
        // one step can then fire in a later one, at most 100 ms late; in one big jump it would be
        // armed only after the time had passed.
        for (; by > 0ms; by -= std::min(by, Milliseconds(100))) {
            clock.advance(std::min(by, Milliseconds(100)));
            settle();
        }
    }
    static void settle()
    {
        // One pass may post the work of the next, as when an address arrives, a player starts and
        // its result is handled, so several passes are made.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }
    [[nodiscard]] FakeVideoPlayer *player() const
    {
        // The newest player made, whether it plays yet or not. The entries are guarded pointers,
        // so this is null both before the first player and after the newest one is freed.
        return players.made.empty() ? nullptr : players.made.back().data();
    }
    void playerReports(const std::function<void(VideoPlayerValue &)> &change)
    {
        // Changes a copy of the current value and hands it back whole, so fields the test does not
        // touch keep their state. There has to be a living player: player() is not checked for
        // null.
        VideoPlayerValue value = player()->value();
        change(value);
        player()->setValue(value);
        settle();
    }

    // Declared first and so destroyed last, since urls and the container go on using it until they
    // are gone themselves.
    FakeClock clock;
    FakeVideoPlayerFactory players;
    // Built for channel 7, whose heartbeats read "playing s1"; those of another channel carry it,
    // as in "playing s2 on 8".
    std::shared_ptr<HeartbeatRecorder> backend = std::make_shared<HeartbeatRecorder>(7);
    std::shared_ptr<FakeScreenWakeLock> wakeLock = std::make_shared<FakeScreenWakeLock>();
    std::shared_ptr<SystemUiRecorder> systemUi = std::make_shared<SystemUiRecorder>();
    std::shared_ptr<FakeAppLifecycle> lifecycle = std::make_shared<FakeAppLifecycle>();
    std::shared_ptr<FakeDesktopWindow> window = std::make_shared<FakeDesktopWindow>();
    ScriptedPlaybackUrls urls;
    OnlineFeed online;
    // Declared after the fakes, so it is destroyed before them and its overrides do not outlive
    // what they point to.
    std::optional<ProviderContainer> container;
    std::shared_ptr<AppRouter> router;
    std::unique_ptr<PlayerScreenState> state;
};

// The caption expected in English while a retry is armed: the failure's message with the length of
// the wait in seconds.
QString countdownOf(const QString &message, int seconds)
{
    return AppStrings::fromLanguage(AppLanguage::en).reconnectingAutomatically(message, seconds);
}

} // namespace

// The session behind the player screen: starting, failing, retrying with back-off, heartbeats, the network,
// the application's trips to the background, the wake lock, the back button's timing and leaving.
class TestPlayerScreenState : public QObject
{
    Q_OBJECT

private slots:
    void playsTheStreamAndReportsTheSession()
    {
        Session session;
        session.urls.outcomes.push_back(urlWithSession(QStringLiteral("s1")));
        session.open();

        // A QPointer turns null when the player is deleted, which is how the end of the test tells
        // that it was freed.
        QPointer<FakeVideoPlayer> player = session.player();
        QVERIFY(player);
        QCOMPARE(player->address, QUrl(streamAddress));
        QCOMPARE(player->hint, VideoFormatHint::Hls);
        QCOMPARE(player->headers.size(), 1u);
        // The first three calls are compared in order. "play" is looked for separately, so its
        // exact place in the list is left open.
        QCOMPARE(player->calls.mid(0, 3), (QStringList{"initialize", "volume 1", "volume 1"}));
        QVERIFY(player->calls.contains("play"));
        QCOMPARE(session.state->content(), PlayerScreenState::Content::Video);
        QCOMPARE(session.state->player(), player);
        // The first heartbeat goes out when playback begins, not after a first period of 15 s.
        QCOMPARE(session.backend->heartbeats, QStringList{"playing s1"});

        // Heartbeats every 15 s; the back button hides 3 s after the start.
        QVERIFY(session.state->backOverlayVisible());
        session.advance(3s);
        QVERIFY(!session.state->backOverlayVisible());
        session.state->handleSurfaceTap();
        QVERIFY(session.state->backOverlayVisible());
        // 3 s + 12 s make 15 s since the start, so the second heartbeat is due. The button shown
        // by the tap at 3 s has been hidden again since about 6 s.
        session.advance(12s);
        QCOMPARE(session.backend->heartbeats, (QStringList{"playing s1", "playing s1"}));
        QVERIFY(!session.state->backOverlayVisible());

        // Buffering shows the spinner and the button until it ends, then 3 s more.
        session.playerReports([](VideoPlayerValue &value) { value.isBuffering = true; });
        QVERIFY(session.state->showSpinner());
        QVERIFY(session.state->backOverlayVisible());
        session.playerReports([](VideoPlayerValue &value) { value.isBuffering = false; });
        QVERIFY(!session.state->showSpinner());
        session.advance(3s);
        QVERIFY(!session.state->backOverlayVisible());

        // Leaving the screen stops the session although the screen is gone.
        session.state.reset();
        // Destroying the state only sets the end in motion; the heartbeat and the disposal need
        // the event loop to run.
        Session::settle();
        QCOMPARE(session.backend->heartbeats.last(), "stopped s1");
        QVERIFY(!player); // disposed and freed
    }

    void anAddressFailureLoadsWhileTheContainerReruns_data()
    {
        // The rows differ in the message alone: neither text may bring the failure to the screen
        // before the re-runs are used up.
        QTest::addColumn<QString>("failure");
        QTest::newRow("busy") << AppStrings::fromLanguage(AppLanguage::en).iptvServerUnavailable();
        QTest::newRow("offline") << offlineText;
    }
    void anAddressFailureLoadsWhileTheContainerReruns()
    {
        QFETCH(QString, failure);
        Session session;
        session.urls.failingForever = failure;
        // What the screen shows, each change once: the content and its message.
        QStringList shown;
        const auto record = [&]() {
            const char *content
                = QMetaEnum::fromType<PlayerScreenState::Content>().valueToKey(int(session.state->content()));
            const QString now = QStringLiteral("%1: %2").arg(QLatin1String(content), session.state->message());
            // Content and message have separate signals, so one change can call this twice; equal
            // pictures in a row are kept once.
            if (shown.isEmpty() || shown.last() != now)
                shown.append(now);
        };
        session.open();
        // The signals are connected afterwards, so the picture that open() left behind is recorded
        // by hand.
        record();
        QObject::connect(session.state.get(), &PlayerScreenState::contentChanged, session.state.get(), record);
        QObject::connect(session.state.get(), &PlayerScreenState::messageChanged, session.state.get(), record);

        // The state container re-runs the failed request by itself, 200 ms doubling up to 6.4 s, ten times
        // (about 38 s): until those re-runs are used up the address is still being requested.
        session.advance(38'100ms);
        // The requests fall at 0, 0.2, 0.6, 1.4, 3, 6.2, 12.6, 19, 25.4 and 31.8 s, which makes
        // ten. The last re-run is due at 38.2 s, just after the 38.1 s reached here.
        QCOMPARE(session.urls.requestTimes.size(), 10);
        QCOMPARE(shown, QStringList{"Loading: Requesting playback URL..."});

        // Then the failure shows straight with the screen's own back-off.
        session.advance(200ms);
        // Now at 38.3 s: the tenth re-run has gone out as the eleventh request, and its failure is
        // the first one shown.
        QCOMPARE(session.urls.requestTimes.size(), 11);
        QCOMPARE(shown, (QStringList{"Loading: Requesting playback URL...", "Recovering: " + countdownOf(failure, 2)}));
    }

    void failuresBackOffAndAGoodStartResetsTheWait()
    {
        Session session;
        session.urls.failingForever = offlineText;
        session.open();

        // The back-off starts once the state container's own re-runs of the request (about 38 s) are used up.
        session.advance(38'300ms);
        // The first request plus ten re-runs, the last at 38.2 s.
        QCOMPARE(session.urls.requestTimes.size(), 11);
        QCOMPARE(session.state->content(), PlayerScreenState::Content::Recovering);
        QCOMPARE(session.state->message(), countdownOf(offlineText, 2));
        QVERIFY(session.state->showSpinner());

        // Each retry arms the next wait at once; its request's failure, while that wait runs, only shows the
        // bare message.
        QStringList captions;
        // Captions are collected as they change, because advance() covers a whole wait and a
        // countdown may be replaced before a test could read it.
        QObject::connect(session.state.get(), &PlayerScreenState::captionChanged, session.state.get(),
                         [&]() { captions.append(session.state->caption()); });
        session.advance(2s);
        QCOMPARE(session.state->caption(), offlineText);
        // The retry after 2 s adds one request to the eleven.
        QCOMPARE(session.urls.requestTimes.size(), 12);
        // These are the waits after the first one of 2 s; they grow to 30 s and stay there.
        for (const auto wait : {5s, 10s, 20s, 30s, 30s})
            session.advance(wait);
        QStringList countdowns;
        for (const QString &caption : captions) {
            // The bare failure message is in the list too and is left out. Dropping duplicates
            // makes the repeated 30 s wait appear once; it also shows that the number in the
            // caption is the full wait and does not tick down, or 4 s and 3 s would turn up.
            if (caption.contains(u"Reconnecting automatically") && !countdowns.contains(caption))
                countdowns.append(caption);
        }
        QCOMPARE(countdowns,
                 (QStringList{countdownOf(offlineText, 5), countdownOf(offlineText, 10), countdownOf(offlineText, 20),
                              countdownOf(offlineText, 30)}));
        // Each of the five waits adds one request: 12 + 5 = 17. The container's own re-runs do not
        // multiply the screen's retries.
        QCOMPARE(session.urls.requestTimes.size(), 17);
        QVERIFY(session.players.made.empty());

        // The stream comes back: it plays, and the next failure waits 2 s again.
        session.urls.failingForever.reset();
        // The record is queued while a 30 s wait is running; the retry at its end takes it. Later
        // requests find neither an outcome nor a lasting failure and stay unanswered.
        session.urls.outcomes.push_back(urlWithSession(QStringLiteral("s1")));
        session.advance(30s);
        QCOMPARE(session.state->content(), PlayerScreenState::Content::Video);
        session.playerReports([](VideoPlayerValue &value) { value.errorDescription = "HTTP connection reset"; });
        const QString interrupted = QStringLiteral("Stream source connection was interrupted.");
        // After the 30 s waits before, a caption with 2 s proves that the good start set the
        // back-off to its beginning.
        QCOMPARE(session.state->caption(), countdownOf(interrupted, 2));
        // The failed player stays until the retry replaces it with a new start of the same address.
        QCOMPARE(session.state->content(), PlayerScreenState::Content::Video);
        session.advance(2s);
        // The queue is empty, so no new address has come: the second player was started from the
        // address already known.
        QCOMPARE(session.players.made.size(), 2u);
        QVERIFY(!session.players.made.front());
        QCOMPARE(session.backend->heartbeats.mid(0, 2), (QStringList{"playing s1", "stopped s1"}));
    }

    void playerFailuresAreClassified_data()
    {
        QTest::addColumn<AppLanguage>("language");
        QTest::addColumn<QString>("description");
        QTest::addColumn<VideoFailureKind>("kind");
        QTest::addColumn<QString>("message");
        // True for a failure that a retry cannot mend: the screen shows the error and arms no
        // wait.
        QTest::addColumn<bool>("final");

        const QString decode = AppStrings::fromLanguage(AppLanguage::en).deviceCannotDecodeCurrentStreamProfile();
        // A kind that says nothing about the cause, so in the rows that use it with a telling text
        // it is the text that decides.
        const auto other = VideoFailureKind::BackendFailed;
        // The word is found in capitals and with blanks around the text.
        QTest::newRow("connection, any case") << AppLanguage::en << "  Lost CONNECTION to host " << other
                                              << "Stream source connection was interrupted." << false;
        QTest::newRow("unexpected end") << AppLanguage::en << "unexpected end of file" << other
                                        << "Stream source connection was interrupted." << false;
        // A text of blanks counts as empty and gets its own sentence instead of one chosen by the
        // kind.
        QTest::newRow("empty") << AppLanguage::en << "   " << other << "Playback connection was interrupted." << false;
        QTest::newRow("decoder, English") << AppLanguage::en << "no decoder for hevc" << other << decode << true;
        QTest::newRow("format support") << AppLanguage::en << "Format not supported" << other << decode << true;
        // The same back end text is final in French as in English, with the sentence taken from
        // the interface language.
        QTest::newRow("decoder, French")
            << AppLanguage::fr << "no decoder for hevc" << other
            << AppStrings::fromLanguage(AppLanguage::fr).deviceCannotDecodeCurrentStreamProfile() << true;
        // The Arabic text names no decoder in Latin letters: it is retried like any failure.
        QTest::newRow("decoder, Arabic")
            << AppLanguage::ar << "no decoder for hevc" << other
            << AppStrings::fromLanguage(AppLanguage::ar).deviceCannotDecodeCurrentStreamProfile() << false;
        // Anything else is worded by its kind; the back end's words stay in the log.
        QTest::newRow("segments refused, English")
            << AppLanguage::en << "The stream stalled for 30 s: http: HTTP error 503 Service Unavailable"
            << VideoFailureKind::Refused << "Playback was interrupted: The stream's server refused the request."
            << false;
        QTest::newRow("segments refused, French")
            << AppLanguage::fr << "The stream stalled for 30 s: http: HTTP error 503 Service Unavailable"
            << VideoFailureKind::Refused << "La lecture a été interrompue : Le serveur du flux a refusé la demande."
            << false;
        QTest::newRow("live stream ended, Arabic")
            << AppLanguage::ar << "The live stream ended" << VideoFailureKind::SourceEnded
            << "تمت مقاطعة التشغيل: توقف مصدر البث عن الإرسال." << false;
        QTest::newRow("unknown failure, French") << AppLanguage::fr << " demuxer gave up " << other
                                                 << "La lecture a été interrompue : Le lecteur vidéo a rencontré une "
                                                    "erreur."
                                                 << false;
    }
    void playerFailuresAreClassified()
    {
        QFETCH(AppLanguage, language);
        QFETCH(QString, description);
        QFETCH(VideoFailureKind, kind);
        QFETCH(QString, message);
        QFETCH(bool, final);

        Session session({.language = language});
        session.urls.outcomes.push_back(urlWithSession(QStringLiteral("s1")));
        session.open();
        // Text and kind are set in one report, so the state does not classify the text with a kind
        // left over from before.
        session.playerReports([&](VideoPlayerValue &value) {
            value.errorDescription = description;
            value.errorKind = kind;
        });

        if (final) {
            QCOMPARE(session.state->content(), PlayerScreenState::Content::Error);
            QCOMPARE(session.state->message(), message);
            QVERIFY(session.state->backOverlayVisible());
            // A minute is far beyond the first wait of 2 s; still one player means that no retry
            // was armed.
            session.advance(1min);
            QCOMPARE(session.players.made.size(), 1u);
        } else {
            // A first failure waits 2 s in each language. The step of 2 s that follows ends the
            // wait and brings the second player.
            QCOMPARE(session.state->caption(),
                     AppStrings::fromLanguage(language).reconnectingAutomatically(message, 2));
            session.advance(2s);
            QCOMPARE(session.players.made.size(), 2u);
        }
    }

    void startFailureMessages_data()
    {
        QTest::addColumn<QString>("address");
        // True throws a VideoPlayerException, whose kind and details can be worded; false throws
        // another type, which gets the general sentence.
        QTest::addColumn<bool>("platformError");
        QTest::addColumn<QString>("details");
        QTest::addColumn<QString>("message");

        const AppStrings english = AppStrings::fromLanguage(AppLanguage::en);
        // Needs both an http address and details that name cleartext; the next two rows keep the
        // details and change the address.
        QTest::newRow("cleartext over http")
            << "http://lan/live.m3u8" << true << "CLEARTEXT not permitted" << english.androidBlockedCleartext();
        // The scheme is compared as written: with HTTP in capitals the answer is the sentence for
        // the kind, as for https.
        QTest::newRow("scheme in capitals") << "HTTP://lan/live.m3u8" << true << "cleartext not permitted"
                                            << "Unable to start the HLS stream: The stream's server refused the "
                                               "request.";
        QTest::newRow("secure scheme") << "https://lan/live.m3u8" << true << "cleartext not permitted"
                                       << "Unable to start the HLS stream: The stream's server refused the request.";
        // The details win over the kind: the exception says Refused, yet the message speaks of
        // decoding.
        QTest::newRow("cannot decode") << "https://lan/live.m3u8" << true << "no decoder for hevc"
                                       << english.unableToStartHlsWithDetails(
                                              english.deviceCannotDecodeCurrentStreamProfile());
        // The details column is not used in this row, since the exception built for it has none.
        QTest::newRow("other error") << "http://lan/live.m3u8" << false << ""
                                     << "Unable to start the HLS stream. Please retry.";
    }
    void startFailureMessages()
    {
        QFETCH(QString, address);
        QFETCH(bool, platformError);
        QFETCH(QString, details);
        QFETCH(QString, message);

        // make_exception_ptr wraps the error without a throw. The message function is static, so
        // no Session is needed to check the wording.
        const std::exception_ptr error = platformError ? std::make_exception_ptr(VideoPlayerException(
                                             VideoFailureKind::Refused, QStringLiteral("failed"), details))
                                                       : std::make_exception_ptr(std::runtime_error("odd"));
        QCOMPARE(
            PlayerScreenState::playerInitializationMessage(error, address, AppStrings::fromLanguage(AppLanguage::en)),
            message);
    }

    // A start that fails shows one sentence of the interface language after the screen's own opening: the
    // back end's English (message and details) is in the log only, and the sentence comes once.
    void startFailuresSpeakTheInterfaceLanguage_data()
    {
        QTest::addColumn<AppLanguage>("language");
        QTest::addColumn<VideoFailureKind>("kind");
        QTest::addColumn<QString>("details");
        QTest::addColumn<QString>("message");

        // A realistic text of the back end, in English with a status code, so that a leak into the
        // French or Arabic caption would be noticed.
        const QString refused = QStringLiteral("The stream failed (loading failed): http: HTTP error 503 Service "
                                               "Unavailable");
        QTest::newRow("playlist refused, French")
            << AppLanguage::fr << VideoFailureKind::Refused << refused
            << "Impossible de démarrer le flux HLS : Le serveur du flux a refusé la demande.";
        QTest::newRow("playlist refused, Arabic")
            << AppLanguage::ar << VideoFailureKind::Refused << refused << "تعذر بدء بث HLS: رفض خادم البث الطلب.";
        QTest::newRow("server unreachable, French")
            << AppLanguage::fr << VideoFailureKind::Unreachable
            << "The stream failed (loading failed): tcp: Connection to tcp://127.0.0.1:9 failed: Connection refused"
            << "Impossible de démarrer le flux HLS : Le serveur du flux est injoignable.";
        QTest::newRow("not started in time, Arabic")
            << AppLanguage::ar << VideoFailureKind::TimedOut << "The stream did not start within 20 s"
            << "تعذر بدء بث HLS: لم يستجب البث في الوقت المحدد.";
        QTest::newRow("unreadable, French")
            << AppLanguage::fr << VideoFailureKind::UnreadableMedia << "The stream failed (unrecognized file format)"
            << "Impossible de démarrer le flux HLS : Le contenu du flux est illisible.";
        QTest::newRow("address refused, Arabic") << AppLanguage::ar << VideoFailureKind::UnplayableAddress
                                                 << "only http and https stream addresses are played"
                                                 << "تعذر بدء بث HLS: لا يمكن تشغيل عنوان البث.";
    }
    void startFailuresSpeakTheInterfaceLanguage()
    {
        QFETCH(AppLanguage, language);
        QFETCH(VideoFailureKind, kind);
        QFETCH(QString, details);
        QFETCH(QString, message);

        Session session({.language = language});
        session.urls.outcomes.push_back(urlWithSession(QStringLiteral("s1")));
        // Set before open(), which makes the first player. The error is used by one start; a start
        // after it succeeds unless it is set again.
        session.players.nextInitializeError
            = VideoPlayerException(kind, QStringLiteral("The stream could not be started"), details);
        session.open();

        const QString caption = session.state->caption();
        // The failure's sentence stands inside the countdown of the same language, with the first
        // wait of 2 s.
        QCOMPARE(caption, AppStrings::fromLanguage(language).reconnectingAutomatically(message, 2));
        // Guards against a message that holds the sentence twice, once from the opening and once
        // from the error.
        QCOMPARE(caption.count(message), 1);
        // None of the back end's words, in French or Arabic: the Latin letters left are the screen's own.
        for (const QString &word : {u"stream"_qs, u"could"_qs, u"failed"_qs, u"HTTP error"_qs, u"503"_qs})
            QVERIFY2(!caption.contains(word, Qt::CaseInsensitive), qPrintable(caption));
    }

    void aStartFailureIsRetried()
    {
        Session session;
        session.urls.outcomes.push_back(urlWithSession(QStringLiteral("s1")));
        session.players.nextInitializeError = refusedStart();
        session.open();

        QVERIFY(!session.players.made.front()); // disposed and freed
        // No picture has been shown yet, so the content stays Loading and the caption alone tells
        // of the failure and the wait.
        QCOMPARE(session.state->content(), PlayerScreenState::Content::Loading);
        QCOMPARE(session.state->caption(), countdownOf(refusedStartMessage, 2));
        // Heartbeats belong to a stream that plays; a start that failed sends neither "playing"
        // nor "stopped".
        QVERIFY(session.backend->heartbeats.isEmpty());
        // The retry starts the previous address again at once, while the new request runs.
        session.advance(2s);
        // Only one record was queued, so the second player shows that the old address is used
        // again while the new request is still open.
        QCOMPARE(session.players.made.size(), 2u);
        QCOMPARE(session.state->content(), PlayerScreenState::Content::Video);
    }

    void sameStreamKeepsThePlayerAndSwitchesTheSession_data()
    {
        QTest::addColumn<std::optional<QString>>("nextSession");
        QTest::addColumn<QStringList>("heartbeats");

        // Traced: "playing s1" at 0 s; at 10 s the old record is delivered again, which gives the
        // second one; the new record then stops s1 and plays s2; 15 s later, at 25 s, s2 is
        // reported once more.
        QTest::newRow("another session") << std::optional<QString>(
            "s2") << QStringList{"playing s1", "playing s1", "stopped s1", "playing s2", "playing s2"};
        // One heartbeat at 0 s, one for each of the two deliveries at 10 s and one at 25 s make
        // four; the session did not change, so nothing is stopped.
        QTest::newRow("same session") << std::optional<QString>("s1")
                                      << QStringList{"playing s1", "playing s1", "playing s1", "playing s1"};
        // After the second delivery there is no session to report, so the list ends with the two
        // heartbeats of s1 and has no "stopped".
        QTest::newRow("no session") << std::optional<QString>() << QStringList{"playing s1", "playing s1"};
    }
    void sameStreamKeepsThePlayerAndSwitchesTheSession()
    {
        QFETCH(std::optional<QString>, nextSession);
        QFETCH(QStringList, heartbeats);

        Session session;
        session.urls.outcomes.push_back(urlWithSession(QStringLiteral("s1")));
        session.urls.outcomes.push_back(urlWithSession(nextSession));
        session.open();
        // Leaves the first period 5 s short of its end, so a period that was not restarted would
        // show itself 5 s after the refresh.
        session.advance(10s);

        // The entry computes again (as a refresh does elsewhere): first re-delivered as it was, then new.
        session.container->invalidate(playbackUrlProvider(7));
        Session::settle();
        // The address is the same, so the running player is kept and the picture is not
        // interrupted.
        QCOMPARE(session.players.made.size(), 1u);
        QVERIFY(!session.player()->disposed);
        // The period starts again with the new delivery: nothing more 5 s later, the next 15 s after it.
        session.advance(5s);
        // 5 s + 10 s make the 15 s since the delivery, when the next heartbeat is due.
        session.advance(10s);
        QCOMPARE(session.backend->heartbeats, heartbeats);
    }

    void losingTheNetworkKeepsThePictureAndItsReturnRestarts()
    {
        Session session;
        session.urls.outcomes.push_back(urlWithSession(QStringLiteral("s1")));
        session.urls.outcomes.push_back(urlWithSession(QStringLiteral("s2")));
        session.open();

        session.online.set(false);
        // Nothing is settled after the change: the state reacts to it at once.
        QCOMPARE(session.state->content(), PlayerScreenState::Content::Video);
        QVERIFY(session.state->showSpinner());
        QVERIFY(session.state->backOverlayVisible());
        QCOMPARE(session.state->caption(), "Internet connection lost. Waiting to reconnect automatically...");
        session.advance(1min);
        // While offline the screen waits for the network and arms no retry, so a minute passes
        // without a new player.
        QCOMPARE(session.players.made.size(), 1u);
        // The session is still open, so its heartbeats go on while the network is away.
        QVERIFY(session.backend->heartbeats.count("playing s1") > 1);

        session.online.set(true);
        Session::settle();
        // The return of the network replaces the old player and asks for a new address, although
        // the old player had reported no error.
        QVERIFY(!session.players.made.front());
        QCOMPARE(session.urls.requestTimes.size(), 2);
        QVERIFY(session.backend->heartbeats.contains("stopped s1"));
        QCOMPARE(session.state->content(), PlayerScreenState::Content::Video);
        QCOMPARE(session.backend->heartbeats.last(), "playing s2");
        // Online again while healthy changes nothing.
        session.online.set(true);
        QCOMPARE(session.urls.requestTimes.size(), 2);
    }

    void wakeLockFollowsPlaybackOnPhonesOnly_data()
    {
        QTest::addColumn<AppViewMode>("viewMode");
        QTest::addColumn<QList<bool>>("calls");
        // On a TV the wake lock is not touched at all, not even to turn it off.
        QTest::newRow("tv") << AppViewMode::tv << QList<bool>{};
        // Taken when playback begins and given back when the player fails, while the retry is
        // still waiting.
        QTest::newRow("phone") << AppViewMode::phone << QList<bool>{true, false};
    }
    void wakeLockFollowsPlaybackOnPhonesOnly()
    {
        QFETCH(AppViewMode, viewMode);
        QFETCH(QList<bool>, calls);

        Session session({.viewMode = viewMode});
        session.urls.outcomes.push_back(urlWithSession(QStringLiteral("s1")));
        session.open();
        session.playerReports([](VideoPlayerValue &value) { value.errorDescription = "Connection reset"; });
        QCOMPARE(session.wakeLock->calls(), calls);
    }

    void backgroundPausesAndForegroundResumesWhatPlayed()
    {
        Session session({.viewMode = AppViewMode::phone});
        session.urls.outcomes.push_back(urlWithSession(QStringLiteral("s1")));
        session.open();
        FakeVideoPlayer *player = session.player();

        session.lifecycle->setState(AppLifecycleState::Hidden);
        Session::settle();
        // The player is paused, not disposed, so the same one can go on when the application comes
        // back.
        QVERIFY(!player->value().isPlaying);
        QVERIFY(!session.wakeLock->enabled());
        session.lifecycle->setState(AppLifecycleState::Resumed);
        Session::settle();
        QVERIFY(player->value().isPlaying);
        QVERIFY(session.wakeLock->enabled());

        // Paused when it left (here: left twice): it stays paused.
        session.lifecycle->setState(AppLifecycleState::Paused);
        Session::settle();
        // At this second departure the player is already paused, and Resumed goes by that: it does
        // not start what was not playing.
        session.lifecycle->setState(AppLifecycleState::Inactive);
        Session::settle();
        session.lifecycle->setState(AppLifecycleState::Resumed);
        Session::settle();
        QVERIFY(!player->value().isPlaying);
        // None of these trips made a new player.
        QCOMPARE(session.players.made.size(), 1u);
    }

    void resumingWhileRecoveringRetriesAtOnce()
    {
        Session session;
        session.urls.outcomes.push_back(urlWithSession(QStringLiteral("s1")));
        session.open();
        session.playerReports([](VideoPlayerValue &value) { value.errorDescription = "Connection reset"; });
        // The clock is not advanced, so the 2 s wait is still running. A second player can then
        // only come from the return to the foreground.
        session.lifecycle->setState(AppLifecycleState::Hidden);
        session.lifecycle->setState(AppLifecycleState::Resumed);
        Session::settle();
        QCOMPARE(session.players.made.size(), 2u);
        QCOMPARE(session.state->content(), PlayerScreenState::Content::Video);
    }

    void leavingWhileAStartIsInFlight()
    {
        Session session;
        // The start of a player now takes 1 s of fake time, so open() returns with the start still
        // running.
        session.players.initializeDelayClock = &session.clock;
        session.players.initializeDelay = 1s;
        session.urls.outcomes.push_back(urlWithSession(QStringLiteral("s1")));
        session.open();
        QPointer<FakeVideoPlayer> starting = session.player();
        QCOMPARE(session.state->content(), PlayerScreenState::Content::Loading);
        QCOMPARE(session.state->message(), "Preparing live stream...");

        session.state.reset();
        Session::settle();
        // A player is not disposed in the middle of its start; that waits until the start has
        // completed.
        QVERIFY(!starting->disposed);
        // Its start completes after the screen has gone: the player is disposed and freed, nothing reported.
        session.advance(1s);
        QVERIFY(!starting);
        QVERIFY(session.backend->heartbeats.isEmpty());
    }

    void aNewerStartAbandonsTheOneInFlight()
    {
        Session session;
        session.players.initializeDelayClock = &session.clock;
        session.players.initializeDelay = 1s;
        session.urls.outcomes.push_back(urlWithSession(QStringLiteral("s1")));
        // A different address from the first, so the running start cannot be kept for it.
        session.urls.outcomes.push_back(
            urlWithSession(QStringLiteral("s2"), QStringLiteral("https://cdn.example/b.mpd")));
        session.open();
        session.container->invalidate(playbackUrlProvider(7));
        Session::settle();
        session.advance(1s);

        // The refresh re-delivers the first address, then the new one: only the newest start plays.
        QCOMPARE(session.players.made.size(), 3u);
        QVERIFY(!session.players.made[0] && !session.players.made[1]);
        QCOMPARE(session.state->player(), session.players.made[2].data());
        // The hint follows the address: .mpd gives DASH where .m3u8 gave HLS.
        QCOMPARE(session.players.made[2]->hint, VideoFormatHint::Dash);
        QCOMPARE(session.backend->heartbeats, QStringList{"playing s2"});
    }

    void theInterstitialDelaysTheFirstRequest_data()
    {
        QTest::addColumn<bool>("due");
        QTest::addColumn<bool>("brokenStore");
        QTest::addColumn<QList<Milliseconds>>("requestTimes");
        // The poster stands for 9 s and the address is requested when it ends.
        QTest::newRow("interstitial due") << true << false << QList<Milliseconds>{9s};
        QTest::newRow("not due") << false << false << QList<Milliseconds>{0ms};
        // A decision that cannot be read or stored counts as not due: the stream starts at once.
        QTest::newRow("decision unreadable") << false << true << QList<Milliseconds>{0ms};
    }
    void theInterstitialDelaysTheFirstRequest()
    {
        QFETCH(bool, due);
        QFETCH(bool, brokenStore);
        QFETCH(QList<Milliseconds>, requestTimes);

        Session session({.interstitialDue = due, .brokenStore = brokenStore});
        // No address is scripted, so the request is not answered and the content stays at Loading
        // to the end of the test.
        session.open();
        QCOMPARE(session.state->content(),
                 due ? PlayerScreenState::Content::Interstitial : PlayerScreenState::Content::Loading);
        QVERIFY(session.state->backOverlayVisible());
        // Stops 1 ms short of the end of the poster, so a request made too early would carry a
        // time below 9 s.
        session.advance(8999ms);
        session.advance(1ms);
        QCOMPARE(session.urls.requestTimes, requestTimes);
        QCOMPARE(session.state->content(), PlayerScreenState::Content::Loading);
        QCOMPARE(session.state->message(), "Requesting playback URL...");
    }

    // Zapping: the old session's "stopped" goes out before anything of the new one, which then plays as on a
    // fresh screen (its address request also records the channel in the watch history). Either path of the
    // switch may come first; the second changes nothing.
    void switchingEndsTheOldSessionThenPlaysTheNewChannel_data()
    {
        QTest::addColumn<bool>("bindingFirst");
        QTest::newRow("router first") << false;
        QTest::newRow("binding first") << true;
    }
    void switchingEndsTheOldSessionThenPlaysTheNewChannel()
    {
        QFETCH(bool, bindingFirst);

        Session session;
        session.urls.outcomes.push_back(urlWithSession(QStringLiteral("s1")));
        session.urls.outcomes.push_back(
            urlWithSession(QStringLiteral("s2"), QStringLiteral("https://cdn.example/8.m3u8")));
        session.open();
        QPointer<FakeVideoPlayer> first = session.player();
        // Lets the back button hide, so that its being visible after the switch is the work of the
        // switch.
        session.advance(3s);
        QSignalSpy switched(session.state.get(), &PlayerScreenState::channelSwitched);

        session.zap(8, bindingFirst);
        // Counted before the event loop runs: the switch happens inside zap(), and the second of
        // its two paths does not count again.
        QCOMPARE(switched.count(), 1);
        QCOMPARE(session.state->channelId(), QVariant(8));
        // Both entries are there before the new address has even been answered, which fixes the
        // order of the old session's end and the new one's start.
        QCOMPARE(session.backend->heartbeats, (QStringList{"playing s1", "stopped s1"}));
        QVERIFY(session.state->backOverlayVisible());
        Session::settle();

        QCOMPARE(session.urls.requestedChannels, (QList<qint64>{7, 8}));
        QVERIFY(!first);
        QCOMPARE(session.state->content(), PlayerScreenState::Content::Video);
        QCOMPARE(session.state->player(), session.player());
        QCOMPARE(session.player()->address, QUrl("https://cdn.example/8.m3u8"));
        // One more period gives one more heartbeat, now for the new channel; the old session has
        // none.
        session.advance(15s);
        QCOMPARE(session.backend->heartbeats,
                 (QStringList{"playing s1", "stopped s1", "playing s2 on 8", "playing s2 on 8"}));
        QCOMPARE(session.router->location(), "/player/8");

        // The same channel again does nothing.
        session.zap(8);
        Session::settle();
        QCOMPARE(switched.count(), 1);
        QCOMPARE(session.urls.requestedChannels.size(), 2);
        QCOMPARE(session.players.made.size(), 2u);
    }

    void switchingAbandonsAStartInFlight()
    {
        Session session;
        session.players.initializeDelayClock = &session.clock;
        session.players.initializeDelay = 1s;
        session.urls.outcomes.push_back(urlWithSession(QStringLiteral("s1")));
        // Both channels get the same address here. Unlike a refresh of one channel, a switch still
        // starts a new player.
        session.urls.outcomes.push_back(urlWithSession(QStringLiteral("s2")));
        session.open();
        QPointer<FakeVideoPlayer> starting = session.player();
        // Kept for comparing addresses only; after the player is freed it must not be
        // dereferenced.
        const VideoPlayer *const startingAddress = starting.data();
        QList<VideoPlayer *> shown;
        QObject::connect(session.state.get(), &PlayerScreenState::playerChanged, session.state.get(),
                         [&]() { shown.append(session.state->player()); });

        session.zap(8);
        // The surface loses the old player inside the switch, before its start has completed and
        // before it is freed.
        QCOMPARE(session.state->surfacePlayer(), nullptr);
        QCOMPARE(session.state->content(), PlayerScreenState::Content::Loading);
        Session::settle();
        session.advance(1s);

        QVERIFY(!starting);
        // The start completes after the switch, and its player must not be put on the screen at
        // that point.
        QVERIFY(!shown.contains(startingAddress));
        QCOMPARE(session.players.made.size(), 2u);
        QCOMPARE(session.state->player(), session.players.made[1].data());
        QCOMPARE(session.backend->heartbeats, QStringList{"playing s2 on 8"});
    }

    // A retry armed for the old channel never fires later; the new channel's failures start the back-off
    // from the first wait again.
    void switchingCancelsTheOldChannelsRetry()
    {
        Session session;
        // s1 is for channel 7, s2 for the first request of channel 8 and s3 for the request of its
        // retry.
        for (const auto *id : {"s1", "s2", "s3"})
            session.urls.outcomes.push_back(urlWithSession(QString::fromLatin1(id)));
        session.open();
        session.playerReports([](VideoPlayerValue &value) { value.errorDescription = "Connection reset"; });
        QCOMPARE(session.state->caption(), countdownOf("Stream source connection was interrupted.", 2));

        // Set after channel 7 has started, so it hits the first start of channel 8.
        session.players.nextInitializeError = refusedStart();
        session.zap(8);
        // The countdown of the old channel disappears with the switch, before the new channel has
        // anything to report.
        QCOMPARE(session.state->caption(), QString());
        Session::settle();
        // Channel 7 had used up the 2 s wait, so without a reset this would read 5 s.
        QCOMPARE(session.state->caption(), countdownOf(refusedStartMessage, 2));
        session.advance(1min);
        // One request for channel 7 and two for channel 8: in a whole minute the old retry has not
        // fired.
        QCOMPARE(session.urls.requestedChannels, (QList<qint64>{7, 8, 8}));
        QCOMPARE(session.state->content(), PlayerScreenState::Content::Video);
        QCOMPARE(session.backend->heartbeats.last(), "playing s3 on 8");
    }

    // The start-up decision is taken for the channel switched to; the poster replaces the old picture.
    void theInterstitialRuleAppliesToTheNewChannel_data()
    {
        QTest::addColumn<int>("switchesBefore");
        QTest::addColumn<bool>("slowStore");
        QTest::addColumn<bool>("due");
        QTest::addColumn<QList<qint64>>("requestedChannels");
        QTest::addColumn<QList<Milliseconds>>("requestTimes");
        // Channel 7 is requested at 0; the switch shows the poster and channel 8 is requested when
        // it ends, at 9 s.
        QTest::newRow("third switch: due") << 2 << false << true << QList<qint64>{7, 8} << QList<Milliseconds>{0ms, 9s};
        QTest::newRow("first switch: not due")
            << 0 << false << false << QList<qint64>{7, 8} << QList<Milliseconds>{0ms, 0ms};
        // The first channel's decision (no poster) arrives after the switch: it starts nothing.
        QTest::newRow("due, switched before the first decision")
            << 2 << true << true << QList<qint64>{8} << QList<Milliseconds>{9100ms};
    }
    void theInterstitialRuleAppliesToTheNewChannel()
    {
        QFETCH(int, switchesBefore);
        QFETCH(bool, slowStore);
        QFETCH(bool, due);
        QFETCH(QList<qint64>, requestedChannels);
        QFETCH(QList<Milliseconds>, requestTimes);

        Session session({.switchesSince7 = switchesBefore, .slowStore = slowStore});
        session.urls.outcomes.push_back(urlWithSession(QStringLiteral("s1")));
        session.urls.outcomes.push_back(urlWithSession(QStringLiteral("s2")));
        session.open();
        // Null from the beginning in the slow row, where no player has been made yet; the check
        // for a freed player below holds there too.
        QPointer<FakeVideoPlayer> first = session.player();

        session.zap(8);
        // Gives the slow store the 100 ms it needs, so the decision is known in each row before
        // the content is compared.
        session.advance(100ms);
        QCOMPARE(session.state->content(),
                 due ? PlayerScreenState::Content::Interstitial : PlayerScreenState::Content::Video);
        QVERIFY(!first);
        // In the slow row the poster began at 100 ms, so it ends at 9100 ms, exactly the time
        // reached here.
        session.advance(9s);
        QCOMPARE(session.urls.requestedChannels, requestedChannels);
        QCOMPARE(session.urls.requestTimes, requestTimes);
        QCOMPARE(session.state->content(), PlayerScreenState::Content::Video);
    }

    // Zapping through five channels keeps the player one page above the channel's page: the session never
    // takes the switches for leaving, and one exit goes back.
    void fiveSwitchesThenOneExitReturnsToTheChannelPage()
    {
        Session session;
        session.urls.outcomes.push_back(urlWithSession(QStringLiteral("s1")));
        // Channel 7 takes the queued s1. Channels 8 to 11 find the queue empty and stay
        // unanswered, while 12 has a record of its own that the others cannot take.
        session.urls.byChannel.insert_or_assign(12, urlWithSession(QStringLiteral("s12")));
        session.open();
        // The switches follow each other without the event loop running, as with a viewer who zaps
        // faster than the addresses arrive.
        for (qint64 id = 8; id <= 12; ++id)
            session.zap(id);
        Session::settle();

        // Home, the channel's page and the player: five replacements have added nothing.
        QCOMPARE(session.router->stack().size(), 3u);
        // Every channel passed asks for its address as it is shown; only the last one's answer is still heard.
        QCOMPARE(session.urls.requestedChannels.last(), 12);
        QCOMPARE(session.backend->heartbeats, (QStringList{"playing s1", "stopped s1", "playing s12 on 12"}));
        // Immersive mode was entered once; a "restore" here would mean that a switch was treated
        // as leaving.
        QCOMPARE(session.systemUi->calls, QStringList{"enter"});
        QVERIFY(!session.state->allowRoutePop());

        session.state->requestExit();
        Session::settle();
        // The page under the player is still that of channel 7, from which it was opened, although
        // channel 12 was playing.
        QCOMPARE(session.router->location(), "/channels/7");
        QCOMPARE(session.router->stack().size(), 2u);
    }

    void aSwitchDuringAnExitIsIgnored()
    {
        Session session;
        session.urls.outcomes.push_back(urlWithSession(QStringLiteral("s1")));
        session.open();
        // Nothing is settled before the zap, so the exit has been asked for but its navigation may
        // still be pending.
        session.state->requestExit();
        session.zap(8);
        Session::settle();

        QCOMPARE(session.router->location(), "/channels/7");
        QCOMPARE(session.state->channelId(), QVariant(7));
        QCOMPARE(session.urls.requestedChannels, QList<qint64>{7});
        // No "stopped" yet: it goes out when the state is destroyed, and here the state still
        // exists after the exit.
        QCOMPARE(session.backend->heartbeats, QStringList{"playing s1"});
    }

    void leavingGoesBackOnceThroughTheGate()
    {
        Session session;
        session.urls.outcomes.push_back(urlWithSession(QStringLiteral("s1")));
        session.open();

        // Two platform back presses 300 ms apart: one exit, back to the channel's page.
        session.state->platformBackRequested();
        // Moves the clock without running the event loop, so the second press comes while the
        // first exit may still be under way.
        session.clock.advance(300ms);
        session.state->platformBackRequested();
        Session::settle();
        QCOMPARE(session.router->location(), "/channels/7");
        // A second exit would have taken the channel's page off as well and left one entry.
        QCOMPARE(session.router->stack().size(), 2u);
    }

    void leavingTheOnlyLocationGoesHome()
    {
        Session session;
        // The player is the only location, so there is nothing under it to go back to. No address
        // is scripted either; leaving does not depend on a stream that plays.
        session.open(false);
        session.state->requestExit();
        session.state->requestExit();
        Session::settle();
        QCOMPARE(session.router->location(), "/home");
        // The player is left by going home, not by a pop, so the gate for pops stays closed.
        QVERIFY(!session.state->allowRoutePop());
    }

    void doubleClickTogglesFullScreen_data()
    {
        QTest::addColumn<int>("device");
        QTest::addColumn<int>("buttons");
        QTest::addColumn<Milliseconds>("interval");
        QTest::addColumn<QPointF>("second");
        QTest::addColumn<QList<bool>>("requested");

        const int mouse = int(QInputDevice::DeviceType::Mouse);
        const int touch = int(QInputDevice::DeviceType::TouchScreen);
        // The largest interval that still counts, and a second press 24 units to the right of the
        // first.
        QTest::newRow("double click") << mouse << int(Qt::LeftButton) << 500ms << QPointF(124, 100)
                                      << QList<bool>{true};
        QTest::newRow("too slow") << mouse << int(Qt::LeftButton) << 501ms << QPointF(100, 100) << QList<bool>{};
        // Each axis differs by 18, but the straight distance is about 25.5. The distance is what
        // counts: 24 passes, 25.5 does not.
        QTest::newRow("too far") << mouse << int(Qt::LeftButton) << 100ms << QPointF(118, 118) << QList<bool>{};
        QTest::newRow("right button") << mouse << int(Qt::RightButton) << 100ms << QPointF(100, 100) << QList<bool>{};
        // Two quick taps at the same point do not toggle; the pair has to come from a mouse.
        QTest::newRow("touch") << touch << int(Qt::LeftButton) << 100ms << QPointF(100, 100) << QList<bool>{};
    }
    void doubleClickTogglesFullScreen()
    {
        QFETCH(int, device);
        QFETCH(int, buttons);
        QFETCH(Milliseconds, interval);
        QFETCH(QPointF, second);
        QFETCH(QList<bool>, requested);

        Session session;
        session.urls.outcomes.push_back(urlWithSession(QStringLiteral("s1")));
        session.open();
        session.state->handleSurfacePointerDown(QPointF(100, 100), buttons, device);
        // The interval is measured on the session's clock, so the limit between 500 and 501 ms can
        // be hit exactly.
        session.clock.advance(interval);
        session.state->handleSurfacePointerDown(second, buttons, device);
        Session::settle();
        QCOMPARE(session.window->requestedStates(), requested);
        if (!requested.isEmpty()) {
            // A third press right after starts a new pair.
            session.state->handleSurfacePointerDown(second, buttons, device);
            Session::settle();
            // The second press was used up by its pair. If it also paired with the third one, the
            // window would have been asked a second time.
            QCOMPARE(session.window->requestedStates(), requested);
        }
    }
};

// The state needs no window system: a QCoreApplication is enough, which also provides the events
// that Session::settle() processes.
QTEST_GUILESS_MAIN(TestPlayerScreenState)
#include "tst_player_screen_state.moc"
