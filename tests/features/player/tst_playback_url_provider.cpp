/*
 * Runs playbackUrlProvider against a demo backend, with faked connectivity, watch history and
 * clock. init() resets the backend and builds a new ProviderContainer over new fakes before each
 * test row; a test then starts or reads the provider and compares the outcome with the requests,
 * checks and recordings that were noted. Two kinds of time are in play: the connectivity delay and
 * the container's re-runs wait on the fake clock and pass when a test advances it, while the
 * backend's answers arrive in real time and need QTRY or qWait.
 */
#include "core/config/app_config.h"
#include "core/errors/api_exception.h"
#include "core/network/network_status.h"
#include "features/history/presentation/history_providers.h"
#include "features/player/presentation/playback_providers.h"
#include "support/demo_backend/demo_backend.h"
#include "support/fake_clock.h"
#include "support/fake_connectivity_monitor.h"
#include "support/preferences_override.h"
#include "support/task_outcome.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace kestrel;
using namespace kestrel::testing;
using namespace std::chrono_literals;

namespace {

// Notes the channels it is given and counts the reads of the list; a recording then fails, ends at once, or
// never ends within the test.
class FakeWatchHistory final : public WatchHistoryRepository
{
public:
    // The clock is kept by reference and must outlive a recording still suspended on it.
    // TestPlaybackUrlProvider declares _clock before _recorder and _container, so it is destroyed
    // after them.
    explicit FakeWatchHistory(Clock &clock) : _clock(clock) {}

    QList<qint64> recorded;
    int reads = 0;
    bool fail = false;
    // A recording stays open by default, so a test that gets its stream also shows that the
    // provider did not wait for the history.
    bool hold = true;

    QCoro::Task<std::vector<WatchHistoryEntry>> fetchHistory() override
    {
        ++reads;
        co_return {};
    }
    QCoro::Task<> recordWatch(Channel channel) override
    {
        // The id is noted before the failure or the wait, so an entry means that a recording
        // began, not that it succeeded.
        recorded.append(channel.id());
        if (fail)
            throw std::runtime_error("history store gone");
        // This is an hour of fake time, far more than the tests advance.
        if (hold)
            co_await _clock.delay(1h);
    }

private:
    Clock &_clock;
};

QStringList pathsOf(const QJsonArray &requests)
{
    QStringList paths;
    for (const QJsonValue &request : requests)
        paths.append(request[u"path"].toString());
    return paths;
}

// Rethrowing gets the type back from an exception_ptr. The pointer must not be null, so callers
// wait for hasError() first.
QString messageOf(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const ApiException &failure) {
        return failure.message();
    } catch (...) {
        return QStringLiteral("not an ApiException");
    }
}

const QStringList channelPlayManifest{"/api/v1/channels/3", "/api/v1/channels/3/play", "/streams/3/master.m3u8"};

} // namespace

// Finding a channel's stream: a fresh connectivity check, the channel, the play request and the manifest, in
// that order; the history recorded on the side; the outcome kept for later players.
class TestPlaybackUrlProvider : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(_backend.isRunning()); }

    void init()
    {
        QVERIFY(_backend.reset());
        _monitor = std::make_shared<FakeConnectivityMonitor>();
        _recorder = std::make_shared<FakeWatchHistory>(_clock);
        // Built last, because the overrides take the new monitor and recorder. Passing _clock puts
        // the container's re-runs on fake time.
        _container = std::make_unique<ProviderContainer>(
            std::vector<ProviderOverride>{
                appConfigProvider.overrideWithValue(AppConfig::fromBaseUrl(_backend.baseUrl().toString())),
                preferencesAt(_folder.filePath(QStringLiteral("preferences.ini"))),
                connectivityProvider.overrideWithValue(_monitor),
                watchHistoryRepositoryProvider.overrideWith(
                    [this](const Ref &) { return std::shared_ptr<WatchHistoryRepository>(_recorder); })},
            _clock);
    }

    // Drops the container before init() replaces the fakes behind its overrides. Qt Test calls
    // this after a failed test too.
    void cleanup() { _container.reset(); }

    void runsTheStepsInOrderThenRecordsOnTheSide_data()
    {
        QTest::addColumn<bool>("recordingFails");
        QTest::newRow("recording still running") << false;
        QTest::newRow("recording fails") << true;
    }
    void runsTheStepsInOrderThenRecordsOnTheSide()
    {
        QFETCH(bool, recordingFails);
        _recorder->fail = recordingFails;
        _monitor->setCheckDelay(_clock, 1s);
        const auto outcome = startTask(_container->future(playbackUrlProvider(3)));
        // Real time passes while the fake clock stands still: a request sent too early gets 50 ms
        // to reach the backend and be seen.
        QTest::qWait(50);
        QVERIFY(_backend.requests().isEmpty()); // nothing goes out before the connectivity check answers
        _clock.advance(1s);
        QTRY_VERIFY(outcome->finished);
        QVERIFY(outcome->value);

        QCOMPARE(pathsOf(_backend.requests()), channelPlayManifest);
        // The manifest request carries the play answer's token (the backend refuses it otherwise).
        const auto token = std::find_if(outcome->value->headers().begin(), outcome->value->headers().end(),
                                        [](const auto &header) { return header.first == u"X-Playback-Token"; });
        QVERIFY(token != outcome->value->headers().end());
        QCOMPARE(_backend.requests(channelPlayManifest.last()).at(0)[u"headers"][u"x-playback-token"].toString(),
                 token->second);
        QCOMPARE(_monitor->checks(), 1);
        // Holds for the failing row as well, since the fake notes the id before it throws.
        QCOMPARE(_recorder->recorded, QList<qint64>{3});
    }

    // A start overtaken while it runs (the player zapped on, a retry began) still finishes its requests, but
    // records nothing: only the start that hands its stream over counts, and nothing is logged as failed.
    void anOvertakenStartRecordsNothing()
    {
        // Makes a matching warning fail the test from here on, so it has to be set before the
        // first start.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("could not record")));
        // The 500 ms delay keeps the manifest answer open long enough to invalidate the provider
        // in between.
        QVERIFY(_backend.fail({.path = channelPlayManifest.last(), .status = 0, .delayMs = 500}));
        const auto first = startTask(_container->future(playbackUrlProvider(3)));
        // Overtaken while the manifest is on its way.
        QTRY_COMPARE(_backend.requests(channelPlayManifest.last()).size(), 1);
        _container->invalidate(playbackUrlProvider(3));
        QTRY_COMPARE(_backend.requests(channelPlayManifest.last()).size(), 2);
        // Longer than the 500 ms delay, which leaves the first start about 200 ms to act on its
        // answer.
        QTest::qWait(700); // the first start's manifest answer, and what the start does with it
        const auto renewed = finishTask(_container->future(playbackUrlProvider(3)));
        QVERIFY(renewed->value);
        // Had the overtaken start recorded too, the list would be {3, 3}.
        QCOMPARE(_recorder->recorded, QList<qint64>{3});
    }

    void historyListReadsAgainOnceRecorded()
    {
        // Lets the recording complete at once, since the second read of the list is expected after
        // a completed recording.
        _recorder->hold = false;
        QVERIFY(finishTask(_container->future(watchHistoryProvider))->value);
        QCOMPARE(_recorder->reads, 1);

        QVERIFY(finishTask(_container->future(playbackUrlProvider(3)))->value);
        // The recording runs beside the delivery of the stream, so it may still be on its way when
        // the future finishes.
        QTRY_COMPARE(_recorder->recorded, QList<qint64>{3});
        QVERIFY(finishTask(_container->future(watchHistoryProvider))->value);
        QCOMPARE(_recorder->reads, 2);
    }

    void deliversTheKeptOutcomeWithoutAsking()
    {
        const auto first = finishTask(_container->future(playbackUrlProvider(3)));
        QVERIFY(first->value);
        const qsizetype requests = _backend.requests().size();

        // A later player of the same channel: the kept stream at once.
        const auto again = startTask(_container->future(playbackUrlProvider(3)));
        // Checked right after startTask, without waiting: a kept outcome is there at once.
        QVERIFY(again->finished);
        QCOMPARE(again->value->playbackSessionId(), first->value->playbackSessionId());
        QCOMPARE(_backend.requests().size(), requests);
        QCOMPARE(_monitor->checks(), 1);
        QCOMPARE(_recorder->recorded.size(), 1);

        // Invalidating asks again, from the connectivity check on.
        _container->invalidate(playbackUrlProvider(3));
        const auto renewed = finishTask(_container->future(playbackUrlProvider(3)));
        QVERIFY(renewed->value);
        // A different session id shows that the play request was answered anew.
        QVERIFY(renewed->value->playbackSessionId() != first->value->playbackSessionId());
        QCOMPARE(_monitor->checks(), 2);
        QCOMPARE(_recorder->recorded.size(), 2);
    }

    void offlineSendsNothing()
    {
        _monitor->setResults({ConnectivityResult::None});
        // The reference follows the container's entry, so the outcome of later re-runs shows
        // through it.
        const LoadState<PlaybackUrl> &state = _container->read(playbackUrlProvider(3));
        QTRY_VERIFY(state.hasError());
        QCOMPARE(messageOf(state.error()), QStringLiteral("You are offline. Reconnect to request a playback URL."));

        // Each of the ten re-runs checks again rather than trusting the earlier answer.
        _clock.advance(40s);
        // The ten re-runs wait 200 ms doubling up to 6.4 s: 0.2 + 0.4 + 0.8 + 1.6 + 3.2 + 5 x 6.4
        // = 38.2 s, which the 40 s cover. The state stops loading once the last of them has
        // failed.
        QTRY_VERIFY(!state.isLoading());
        // One first check plus ten re-runs.
        QCOMPARE(_monitor->checks(), 11);
        QVERIFY(_backend.requests().isEmpty());
        QVERIFY(_recorder->recorded.isEmpty());
    }

    void failsWithTheFirstFailingStep_data()
    {
        QTest::addColumn<qint64>("channelId");
        QTest::addColumn<int>("manifestStatus"); // 0: the manifest answers normally
        QTest::addColumn<QString>("message");
        // The requests up to and including the failing step; a path after it would mean that the
        // provider went on.
        QTest::addColumn<QStringList>("paths");
        QTest::newRow("no such channel") << qint64(9999) << 0 << QStringLiteral("Channel not found.")
                                         << QStringList{"/api/v1/channels/9999"};
        QTest::newRow("play refused") << qint64(11) << 0 << QStringLiteral("This channel cannot be played.")
                                      << QStringList{"/api/v1/channels/11", "/api/v1/channels/11/play"};
        QTest::newRow("manifest missing")
            << qint64(3) << 404
            << QStringLiteral("The play endpoint returned an HLS URL, but the app cannot load the manifest from "
                              "127.0.0.1. HTTP 404. Check IPTV_HLS_BASE_URL/media server and try again.")
            << channelPlayManifest;
    }
    void failsWithTheFirstFailingStep()
    {
        QFETCH(qint64, channelId);
        QFETCH(int, manifestStatus);
        QFETCH(QString, message);
        QFETCH(QStringList, paths);
        if (manifestStatus)
            QVERIFY(_backend.fail({.path = paths.last(), .status = manifestStatus, .contentType = "text/plain"}));
        const LoadState<PlaybackUrl> &state = _container->read(playbackUrlProvider(channelId));
        QTRY_VERIFY(state.hasError());
        QCOMPARE(messageOf(state.error()), message);
        // The fake clock stands still, so no re-run has added its requests to the list yet.
        QCOMPARE(pathsOf(_backend.requests()), paths);
        QVERIFY(_recorder->recorded.isEmpty());
    }

private:
    DemoBackend _backend;
    QTemporaryDir _folder;
    // Shared by the tests and not reset by init(), so they advance it by spans and do not compare
    // absolute times.
    FakeClock _clock;
    std::shared_ptr<FakeConnectivityMonitor> _monitor;
    std::shared_ptr<FakeWatchHistory> _recorder;
    std::unique_ptr<ProviderContainer> _container;
};

QTEST_MAIN(TestPlaybackUrlProvider)
#include "tst_playback_url_provider.moc"
