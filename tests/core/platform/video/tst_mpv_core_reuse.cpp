// A disposed player's mpv core taken by the next player, against the demo backend with real libmpv (no
// picture, no sound).
#include "core/platform/video/mpv_core_pool.h"
#include "core/platform/video/mpv_video_player.h"
#include "support/demo_backend/demo_backend.h"
#include "support/fake_clock.h"
#include "support/task_outcome.h"

#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace kestrel;
using kestrel::testing::DemoBackend;
using kestrel::testing::FakeClock;
using kestrel::testing::finishTask;
using kestrel::testing::startTask;

namespace {

constexpr int firstChannel = 3;
constexpr int secondChannel = 7;
// Played as DASH, so that the HLS stream after it has to replace the format set on the core.
constexpr int dashChannel = 14;
constexpr int playbackTimeoutMs = 30'000;
// The default of makePlayer(). Players have to share their options for one to take over the core
// of another.
constexpr MpvCore::Options silent{.renderVideo = false, .playAudio = false};

} // namespace

class TestMpvCoreReuse : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void theNextPlayerTakesTheParkedCoreAndSetsItsStreamAgain();
    void aStartCutShortLeavesNothingToTheNextStream_data();
    void aStartCutShortLeavesNothingToTheNextStream();
    void aPlayerDisposedAsItsStreamOpensEndsItsStart();
    void aFailedCoreIsNeverParked();
    void aCoreOfOtherOptionsStaysParked();
    void theParkedCoreIsFreedAfterItsTimeAndWithThePool();

private:
    std::unique_ptr<MpvVideoPlayer> makePlayer(const DemoBackend::Stream &stream, VideoFormatHint hint,
                                               MpvCore::Options options = silent);
    // Disposes a player that has played its stream; its core is then parked.
    void playAndDispose(MpvVideoPlayer &player);

    std::unique_ptr<DemoBackend> _backend;
    std::unique_ptr<FakeClock> _clock;
    // Shared with the players made by makePlayer(), which is how a core gets from one to the next.
    std::shared_ptr<MpvCorePool> _pool;
};

void TestMpvCoreReuse::initTestCase()
{
    _backend = std::make_unique<DemoBackend>();
    QVERIFY(_backend->isRunning());
}

void TestMpvCoreReuse::init()
{
    // Clears what the test before left in the backend, such as segments told to fail.
    QVERIFY(_backend->reset());
    _clock = std::make_unique<FakeClock>();
    _pool = std::make_shared<MpvCorePool>(*_clock);
}

void TestMpvCoreReuse::cleanup()
{
    // The pool was built with a reference to the clock, so it has to go first.
    _pool.reset();
    _clock.reset();
}

std::unique_ptr<MpvVideoPlayer> TestMpvCoreReuse::makePlayer(const DemoBackend::Stream &stream, VideoFormatHint hint,
                                                             MpvCore::Options options)
{
    // The headers are taken from the stream at this point, so a test that wants its own adds them
    // to the stream before calling.
    return std::make_unique<MpvVideoPlayer>(stream.url, hint, stream.textHeaders(), *_clock, options, _pool);
}

void TestMpvCoreReuse::playAndDispose(MpvVideoPlayer &player)
{
    const auto initialized = finishTask(player.initialize(), playbackTimeoutMs);
    QVERIFY(initialized->finished);
    QVERIFY2(!initialized->error, qPrintable(player.value().errorDescription.value_or(QString())));
    QVERIFY(finishTask(player.play())->finished);
    // The finished play() task does not yet mean that playback runs; the value reports that later.
    QTRY_VERIFY_WITH_TIMEOUT(player.value().isPlaying, playbackTimeoutMs);
    // Read before the dispose, which hands the core over to the pool.
    const quint64 coreId = player.coreId();
    QVERIFY(finishTask(player.dispose())->finished);
    // This lock holds the core only until the helper returns, so looking at it does not lengthen
    // its life for the caller.
    const std::shared_ptr<const MpvCore> parked = _pool->parked().lock();
    QVERIFY(parked);
    QCOMPARE(parked->id(), coreId);
}

void TestMpvCoreReuse::theNextPlayerTakesTheParkedCoreAndSetsItsStreamAgain()
{
    // The first stream has headers and a User-Agent of its own, and its format named (DASH), and plays.
    DemoBackend::Stream first = _backend->openStream(dashChannel);
    // These two headers are markers: the second stream never sets them, so finding either in its
    // requests would show settings left over on the core.
    first.headers.emplace_back("X-Client-Tags", "first");
    first.headers.emplace_back("User-Agent", "FirstPlayer/1.0");
    auto player = makePlayer(first, VideoFormatHint::Dash);
    playAndDispose(*player);
    const quint64 coreId = _pool->parked().lock()->id();

    const DemoBackend::Stream second = _backend->openStream(secondChannel);
    auto next = makePlayer(second, VideoFormatHint::Hls);
    QSignalSpy changes(next.get(), &VideoPlayer::valueChanged);
    const auto initialized = finishTask(next->initialize(), playbackTimeoutMs);
    QVERIFY(initialized->finished);
    QVERIFY2(!initialized->error, qPrintable(next->value().errorDescription.value_or(QString())));
    // The equal id shows that the core was taken over and not made anew. The pool's pointer has
    // expired all the same, because parked() tells what the pool holds, not whether the core still
    // lives.
    QCOMPARE(next->coreId(), coreId);
    QVERIFY(_pool->parked().expired());
    // It opens paused, as every stream does, though the core played before.
    QVERIFY(!next->value().isPlaying);
    // mpv is asked as well, since the player's value alone could say paused while the reused core
    // runs on.
    QCOMPARE(next->property("pause"), QByteArray("yes"));
    QVERIFY(finishTask(next->play())->finished);
    QTRY_VERIFY_WITH_TIMEOUT(next->value().isPlaying, playbackTimeoutMs);
    QVERIFY(!next->value().errorDescription);

    // This mpv option forces a demuxer, so a value left over from the DASH stream would be applied
    // to an HLS playlist.
    QCOMPARE(next->property("demuxer-lavf-format"), QByteArray("hls"));
    // Its requests carry its own headers only, and mpv's own User-Agent.
    const QString folder = second.url.path().section(u'/', 0, -2) + u'/';
    // The request log may also hold the first stream's requests, so only paths in the second
    // stream's folder count. A stream at /a/b/live.m3u8, for example, has the folder /a/b/.
    int seen = 0;
    for (const auto &entry : _backend->requests()) {
        const QJsonObject request = entry.toObject();
        if (!request.value(u"path").toString().startsWith(folder))
            continue;
        ++seen;
        const QJsonObject headers = request.value(u"headers").toObject();
        // Finding the token first shows that headers are logged under lower-case names, which
        // gives the missing marker headers below their meaning.
        QCOMPARE(headers.value(u"x-playback-token").toString().toUtf8(), second.token);
        QVERIFY(!headers.contains(u"x-client-tags"));
        QVERIFY2(!headers.value(u"user-agent").toString().contains(u"FirstPlayer"),
                 qPrintable(headers.value(u"user-agent").toString()));
    }
    // Without this, a folder that matched no request would let the test pass with none of the
    // header checks run.
    QVERIFY(seen > 0);
}

// The two rows catch opposite mistakes: late events of the first stream could make a good stream
// fail or stop, or make a missing one look as if it had opened.
void TestMpvCoreReuse::aStartCutShortLeavesNothingToTheNextStream_data()
{
    QTest::addColumn<bool>("nextFails");
    QTest::newRow("next stream plays") << false;
    QTest::newRow("next stream is missing") << true;
}

void TestMpvCoreReuse::aStartCutShortLeavesNothingToTheNextStream()
{
    // The first player is disposed while its stream loads: mpv still has its events to send (the stream's
    // start and end, its size, its log), and the next player takes the core at once.
    QFETCH(bool, nextFails);
    const DemoBackend::Stream first = _backend->openStream(firstChannel);
    auto player = makePlayer(first, VideoFormatHint::Hls);
    // Started without waiting, because the dispose below has to come while this task is still
    // pending.
    const auto firstStart = startTask(player->initialize());
    // A request seen by the backend proves that mpv has begun to load, so the dispose falls into
    // the middle of the start and not before it.
    QTRY_VERIFY_WITH_TIMEOUT(!_backend->requests(first.url.path()).isEmpty(), playbackTimeoutMs);
    QVERIFY(finishTask(player->dispose())->finished);
    // Being cut short is not a failure: the core is parked, unlike the cores in
    // aFailedCoreIsNeverParked().
    QVERIFY(!_pool->parked().expired());

    DemoBackend::Stream second = _backend->openStream(secondChannel);
    // Resolving replaces the last part of the path, so the address stays in the stream's own
    // folder but names a file that is not there.
    if (nextFails)
        second.url = second.url.resolved(QUrl(QStringLiteral("missing.m3u8")));
    auto next = makePlayer(second, VideoFormatHint::Hls);
    bool initializedEarly = false;
    // The flag stays set once raised, so even a brief isInitialized is caught that the final value
    // might no longer show.
    connect(next.get(), &VideoPlayer::valueChanged, this,
            [&]() { initializedEarly = initializedEarly || (next->value().isInitialized && nextFails); });
    const auto initialized = finishTask(next->initialize(), playbackTimeoutMs);
    QVERIFY(initialized->finished);
    // The first initialize() must end although its player was disposed, or code awaiting it would
    // hang.
    QVERIFY(firstStart->finished);
    if (nextFails) {
        // The 404 belongs to the second stream's missing file, so it shows that the reported error
        // is its own and not a leftover of the interrupted first load.
        const auto error = initialized->errorAs<VideoPlayerException>();
        QVERIFY(error && error->details());
        QVERIFY2(error->details()->contains(u"404"), qPrintable(*error->details()));
        QVERIFY(!initializedEarly);
        return;
    }
    QVERIFY2(!initialized->error, qPrintable(next->value().errorDescription.value_or(QString())));
    QVERIFY(finishTask(next->play())->finished);
    QTRY_VERIFY_WITH_TIMEOUT(next->value().isPlaying, playbackTimeoutMs);
    QTest::qWait(500); // anything left of the first stream would come now
    QVERIFY(!next->value().errorDescription);
    QVERIFY(next->value().isPlaying);
}

void TestMpvCoreReuse::aPlayerDisposedAsItsStreamOpensEndsItsStart()
{
    // The user switches channel the moment the stream opens: the screen disposes the player from its change of
    // value, so that the wake-up of that change and the one of the dispose reach the waiting start together.
    auto player = makePlayer(_backend->openStream(firstChannel), VideoFormatHint::Hls);
    int changes = 0;
    connect(player.get(), &VideoPlayer::valueChanged, this, [&]() {
        if (++changes == 1)
            QVERIFY(startTask(player->dispose())->finished);
    });
    const auto start = finishTask(player->initialize(), playbackTimeoutMs);
    QVERIFY(start->finished);
    QCOMPARE(changes, 1);
    QVERIFY(start->errorAs<VideoPlayerException>());
    QVERIFY(!_pool->parked().expired());

    // The start is over for good: nothing of it comes back while the next stream opens and plays on the core.
    auto next = makePlayer(_backend->openStream(secondChannel), VideoFormatHint::Hls);
    playAndDispose(*next);
}

// Covers both ways to fail, at the start and during playback. In each case the player is disposed
// as usual, and the pool must stay empty afterwards.
void TestMpvCoreReuse::aFailedCoreIsNeverParked()
{
    DemoBackend::Stream missing = _backend->openStream(firstChannel);
    missing.url = missing.url.resolved(QUrl(QStringLiteral("missing.m3u8")));
    auto player = makePlayer(missing, VideoFormatHint::Hls);
    const auto initialized = finishTask(player->initialize(), playbackTimeoutMs);
    QVERIFY(initialized->errorAs<VideoPlayerException>());
    QVERIFY(finishTask(player->dispose())->finished);
    QVERIFY(_pool->parked().expired());

    // A playing stream that stalls past its limit has failed too.
    QVERIFY(_backend->reset());
    const DemoBackend::Stream stream = _backend->openStream(firstChannel);
    auto stalled = makePlayer(stream, VideoFormatHint::Hls);
    QVERIFY(finishTask(stalled->initialize(), playbackTimeoutMs)->finished);
    QVERIFY(finishTask(stalled->play())->finished);
    // With new segments refused, playback runs on what is already buffered and then stalls.
    QVERIFY(_backend->failSegments(firstChannel, 503));
    // The buffer drains in real time, which is why this wait is allowed twice the usual limit.
    QTRY_VERIFY_WITH_TIMEOUT(stalled->value().isBuffering, 60'000);
    // The stall limit runs on the fake clock, so one step passes it without real waiting. The
    // stall has to have begun before the step, hence the wait for isBuffering.
    _clock->advance(MpvVideoPlayer::stallTimeout);
    QVERIFY(stalled->value().errorDescription);
    QVERIFY(finishTask(stalled->dispose())->finished);
    QVERIFY(_pool->parked().expired());
}

// Taking a core with other options would give the new player the wrong sound setup, so the pool
// must leave the parked one alone for a later player that matches.
void TestMpvCoreReuse::aCoreOfOtherOptionsStaysParked()
{
    auto player = makePlayer(_backend->openStream(firstChannel), VideoFormatHint::Hls);
    playAndDispose(*player);
    const quint64 parkedId = _pool->parked().lock()->id();
    auto withSound = makePlayer(_backend->openStream(secondChannel), VideoFormatHint::Hls,
                                {.renderVideo = false, .playAudio = true});
    // Whether or not this machine has sound, the start does not take the silent core.
    static_cast<void>(finishTask(withSound->initialize(), playbackTimeoutMs));
    // Checked without asking whether the start succeeded, as both comparisons must hold either
    // way.
    QVERIFY(withSound->coreId() != parkedId);
    QCOMPARE(_pool->parked().lock()->id(), parkedId);
}

// The pool lets go of a core in two ways: when its time runs out and when the pool itself is
// destroyed.
void TestMpvCoreReuse::theParkedCoreIsFreedAfterItsTimeAndWithThePool()
{
    auto player = makePlayer(_backend->openStream(firstChannel), VideoFormatHint::Hls);
    playAndDispose(*player);
    // With the player gone, the weak pointer below shows the pool's hold on the core and nothing
    // else.
    player.reset();
    const std::weak_ptr<const MpvCore> parked = _pool->parked();
    // Tests the exact limit: at keepFor less 1 ms the core must still live, and the last
    // millisecond must free it.
    _clock->advance(MpvCorePool::keepFor - Milliseconds(1));
    QVERIFY(!parked.expired());
    _clock->advance(Milliseconds(1));
    QVERIFY(parked.expired());

    auto next = makePlayer(_backend->openStream(secondChannel), VideoFormatHint::Hls);
    playAndDispose(*next);
    const std::weak_ptr<const MpvCore> parkedAgain = _pool->parked();
    // The disposed player next is still in scope here, so the check also demands that it keeps the
    // core alive neither directly nor through the pool.
    _pool.reset();
    QVERIFY(parkedAgain.expired());
}

QTEST_MAIN(TestMpvCoreReuse)
#include "tst_mpv_core_reuse.moc"
