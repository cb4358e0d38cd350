/*
 * Runs MpvVideoPlayer on real libmpv against local servers: the demo backend, a stream of sound
 * alone and an encoded clip. Most tests open a stream, make a player, bring it to playing and then
 * check its reported value, mpv's properties or the requests the backend recorded. The servers are
 * made once and put back to their defaults before each test, while the fake clock is new each
 * time. Media plays in real time, but the player's own time limits follow the fake clock, so a
 * test reaches them by advancing it.
 */
#include "audio_only_hls.h"
#include "core/platform/video/mpv_video_player.h"
#include "served_clip.h"
#include "support/demo_backend/demo_backend.h"
#include "support/fake_clock.h"
#include "support/task_outcome.h"

#include <QJsonObject>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>

#include <memory>

using namespace kestrel;
using kestrel::testing::AudioOnlyHls;
using kestrel::testing::DemoBackend;
using kestrel::testing::FakeClock;
using kestrel::testing::finishTask;
using kestrel::testing::startTask;

namespace {

constexpr int hlsChannel = 3;
constexpr int dashChannel = 14;
// Real playback takes a few seconds to reach the picture, more under sanitizers.
constexpr int playbackTimeoutMs = 30'000;

// A player screen takes a description that names a decoder or a codec, or a format not supported, for a final
// decode failure.
bool readsAsDecodeFailure(const QString &description)
{
    // The words may stand anywhere and in any case. "Format" counts only together with "support",
    // so either of them alone is harmless.
    const auto has = [&description](QStringView word) { return description.contains(word, Qt::CaseInsensitive); };
    return has(u"decoder") || has(u"codec") || (has(u"format") && has(u"support"));
}

// A port on 127.0.0.1 where nothing listens.
int closedPort()
{
    // The system picks a free port for the listening server, which closes when the function
    // returns; a later connection to that port is then refused.
    QTcpServer server;
    server.listen(QHostAddress::LocalHost);
    return server.serverPort();
}

} // namespace

// Qt Test runs these functions in the order they are declared, with init() and cleanup() around
// each one and around each of its data rows.
class TestMpvVideoPlayer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void formatHints_data();
    void formatHints();
    void playsLiveHlsWithTheStreamHeaders();
    void keepsPlayingWithoutWaitingForData();
    void playsLiveDash();
    void playsAStreamWithoutVideo();
    void deinterlacesAnInterlacedPicture();
    void playsSoundAloneWhenNoAudioDeviceOpens();
    void pausesPlaysAndSetsTheVolume();
    void failuresNameTheirCause_data();
    void failuresNameTheirCause();
    void segmentsThatAllFailEndTheStartAfterTheTimeLimit();
    void aLiveStreamThatDiesReportsAnError();
    void playbackThatStallsFailsAfterTheTimeLimit();
    void aStallIsDescribedByItsOwnLines();
    void refusesUnsafeHeadersAndAddresses_data();
    void refusesUnsafeHeadersAndAddresses();
    void disposeDuringTheStartEndsItQuietly();

private:
    std::unique_ptr<MpvVideoPlayer> makePlayer(const QUrl &url, const VideoHttpHeaders &headers,
                                               VideoFormatHint hint = VideoFormatHint::Hls);
    void startPlaying(MpvVideoPlayer &player, bool hasVideo = true);

    std::unique_ptr<DemoBackend> _backend;
    std::unique_ptr<AudioOnlyHls> _audioOnly;
    std::unique_ptr<FakeClock> _clock;
};

void TestMpvVideoPlayer::initTestCase()
{
    _backend = std::make_unique<DemoBackend>();
    QVERIFY(_backend->isRunning());
    // Encoding takes about a second, so the stream is made once and shared by the tests.
    _audioOnly = std::make_unique<AudioOnlyHls>();
    QVERIFY(_audioOnly->isReady());
}

void TestMpvVideoPlayer::init()
{
    QVERIFY(_backend->reset());
    // failuresNameTheirCause() points the variant at an address that fails; without this the later
    // tests of the same stream would fail to open it.
    _audioOnly->setVariant("media.m3u8");
    _clock = std::make_unique<FakeClock>();
}

void TestMpvVideoPlayer::cleanup()
{
    _clock.reset();
}

// Tests keep the player in a local variable, so it is gone before cleanup() drops the clock it was
// made with.
std::unique_ptr<MpvVideoPlayer> TestMpvVideoPlayer::makePlayer(const QUrl &url, const VideoHttpHeaders &headers,
                                                               VideoFormatHint hint)
{
    // No display and no sound here: the picture is decoded and dropped.
    return std::make_unique<MpvVideoPlayer>(url, hint, headers, *_clock,
                                            MpvVideoPlayer::Options{.renderVideo = false, .playAudio = false});
}

// Brings a player from new to playing, in the order the player needs: initialize, then play. Pass
// hasVideo as false for a stream of sound alone.
void TestMpvVideoPlayer::startPlaying(MpvVideoPlayer &player, bool hasVideo)
{
    const auto initialized = finishTask(player.initialize(), playbackTimeoutMs);
    QVERIFY(initialized->finished);
    QVERIFY2(!initialized->error, qPrintable(player.value().errorDescription.value_or(QString())));
    QVERIFY(player.value().isInitialized);
    // The size must be empty exactly when the stream has no video, so a picture that failed to
    // show up is noticed here.
    QCOMPARE(player.value().size.isEmpty(), !hasVideo);
    QVERIFY(finishTask(player.play())->finished);
    // play() finishes before playback is reported, so isPlaying is waited for.
    QTRY_VERIFY_WITH_TIMEOUT(player.value().isPlaying, playbackTimeoutMs);
}

void TestMpvVideoPlayer::formatHints_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<VideoFormatHint>("hint");
    QTest::newRow("hls") << "https://cdn.example/live/master.m3u8" << VideoFormatHint::Hls;
    QTest::newRow("hls in capitals") << "https://cdn.example/LIVE/INDEX.M3U8" << VideoFormatHint::Hls;
    // The ending of the path decides, not the query: ".mpd" here gives no hint, and in the next
    // row ".m3u8" wins though the whole text ends in ".mpd".
    QTest::newRow("query ignored") << "https://cdn.example/live?format=.mpd" << VideoFormatHint::None;
    QTest::newRow("hls with a query") << "https://cdn.example/a.m3u8?token=1.mpd" << VideoFormatHint::Hls;
    QTest::newRow("dash") << "http://cdn.example/stream/manifest.mpd" << VideoFormatHint::Dash;
    QTest::newRow("smooth") << "https://cdn.example/channel.ism" << VideoFormatHint::SmoothStreaming;
    QTest::newRow("smooth live") << "https://cdn.example/channel.isml" << VideoFormatHint::SmoothStreaming;
    // The path ends in "Manifest", and ".ism" in the middle of it does not count.
    QTest::newRow("smooth manifest path") << "https://cdn.example/channel.ism/Manifest" << VideoFormatHint::None;
    QTest::newRow("no hint") << "https://cdn.example/live/stream.ts" << VideoFormatHint::None;
    // The open bracket makes this no valid URL, so the hint has to come from the text itself,
    // still without regard to case and, in the next row, to the query.
    QTest::newRow("unparsable, whole text") << "http://[bad host/x.M3U8" << VideoFormatHint::Hls;
    QTest::newRow("unparsable, query ignored") << "http://[bad host/x.m3u8?format=.mpd" << VideoFormatHint::Hls;
    QTest::newRow("hls, pipe in the query") << "https://cdn.example/live.m3u8?sig=a|b" << VideoFormatHint::Hls;
    QTest::newRow("dash, odd characters in the query")
        << "https://cdn.example/live/manifest.mpd?t={1 2}^x" << VideoFormatHint::Dash;
    QTest::newRow("fragment ignored") << "https://cdn.example/a.mpd#t=1|2" << VideoFormatHint::Dash;
    QTest::newRow("empty") << "" << VideoFormatHint::None;
}

void TestMpvVideoPlayer::formatHints()
{
    QFETCH(QString, address);
    QFETCH(VideoFormatHint, hint);
    QCOMPARE(formatHintFor(address), hint);
}

void TestMpvVideoPlayer::playsLiveHlsWithTheStreamHeaders()
{
    const DemoBackend::Stream stream = _backend->openStream(hlsChannel);
    QVERIFY(!stream.token.isEmpty());
    VideoHttpHeaders headers = stream.textHeaders();
    // A comma inside a value must not split the header; a User-Agent replaces mpv's own.
    headers.emplace_back(QStringLiteral("X-Client-Tags"), QStringLiteral("tv, living room"));
    // Written in lower case on purpose: header names have no case, so it must still take the place
    // of mpv's own User-Agent.
    headers.emplace_back(QStringLiteral("user-agent"), QStringLiteral("KestrelTest/2.0"));
    auto player = makePlayer(stream.url, headers);
    startPlaying(*player);

    bool sawPlaylist = false;
    bool sawSegment = false;
    // Drops the last part of the path: "/a/b/master.m3u8" becomes "/a/b/". Requests outside that
    // folder are not the stream's and are skipped.
    const QString streamFolder = stream.url.path().section(u'/', 0, -2) + u'/';
    for (const auto &entry : _backend->requests()) {
        const QJsonObject request = entry.toObject();
        const QString path = request.value(u"path").toString();
        if (!path.startsWith(streamFolder))
            continue;
        const QJsonObject recorded = request.value(u"headers").toObject();
        // Checked on each request in the folder, as playlists and segments must all carry the
        // headers, not just the first address opened.
        QCOMPARE(recorded.value(u"x-playback-token").toString().toUtf8(), stream.token);
        QCOMPARE(recorded.value(u"x-client-tags").toString(), QStringLiteral("tv, living room"));
        QCOMPARE(recorded.value(u"user-agent").toString(), QStringLiteral("KestrelTest/2.0"));
        sawPlaylist = sawPlaylist || path.endsWith(u".m3u8");
        sawSegment = sawSegment || path.endsWith(u".ts");
    }
    // Without these two checks the test would pass if the loop had matched no request at all.
    QVERIFY(sawPlaylist);
    QVERIFY(sawSegment);
    QVERIFY(!player->value().errorDescription);
}

void TestMpvVideoPlayer::keepsPlayingWithoutWaitingForData()
{
    const DemoBackend::Stream stream = _backend->openStream(hlsChannel);
    auto player = makePlayer(stream.url, stream.textHeaders());
    startPlaying(*player);
    // Three segments' worth of live playback in real time, with no wait for the next segment.
    bool waited = false;
    // The flag stays set once a wait is seen, so a short one that is over before the final check
    // still counts.
    const QMetaObject::Connection watch = connect(player.get(), &VideoPlayer::valueChanged, this, [&]() {
        waited = waited || player->value().isBuffering || !player->value().isPlaying;
    });
    // mpv plays in real time, so the fake clock is no help here. qWait() runs the event loop,
    // which delivers the changes.
    QTest::qWait(6'500);
    // The lambda writes to a local that is destroyed before the player is, so it must not be
    // called after this.
    disconnect(watch);
    QVERIFY(!waited);
}

void TestMpvVideoPlayer::playsLiveDash()
{
    const DemoBackend::Stream stream = _backend->openStream(dashChannel);
    // Makes sure the channel really is DASH; otherwise the test could pass on another format.
    QVERIFY(stream.url.path().endsWith(u".mpd"));
    auto player = makePlayer(stream.url, stream.textHeaders(), VideoFormatHint::Dash);
    startPlaying(*player);
    QVERIFY(!player->value().errorDescription);
}

void TestMpvVideoPlayer::playsAStreamWithoutVideo()
{
    // Started without a picture size: it has no video track.
    auto player = makePlayer(_audioOnly->masterUrl(), {});
    startPlaying(*player, false);
}

void TestMpvVideoPlayer::deinterlacesAnInterlacedPicture()
{
    const auto clip = testing::ServedClip::interlaced576();
    QVERIFY(clip->isReady());
    // The clip is a plain transport stream, for which there is no hint, so mpv finds the format
    // itself.
    auto player = makePlayer(clip->url(), {}, VideoFormatHint::None);
    startPlaying(*player);
    // The decoder gives interlaced frames at 25 a second; shown are progressive frames, one per field.
    QTRY_COMPARE_WITH_TIMEOUT(player->property("video-frame-info/interlaced"), QByteArray("no"), playbackTimeoutMs);
    // 25 frames of two fields give 50 a second. The limit of 45 leaves room for an estimate that
    // is still settling, yet is far above the 25 of a picture left interlaced.
    QTRY_VERIFY_WITH_TIMEOUT(player->property("estimated-vf-fps").toDouble() > 45, playbackTimeoutMs);
}

// A radio on a machine whose audio device cannot be opened has nothing else to play: it still starts and
// plays on, silent (as a picture plays without its sound), instead of ending at once and being started again
// and again. The player is given a core whose audio device does not exist, through the pool it takes cores
// from.
void TestMpvVideoPlayer::playsSoundAloneWhenNoAudioDeviceOpens()
{
    // Set before the stream is opened, so that the stream opened next has sound alone.
    QVERIFY(_backend->setStreamKind(hlsChannel, QStringLiteral("audio-only-hls")));
    const DemoBackend::Stream stream = _backend->openStream(hlsChannel);
    // The core and the player share these options: the pool hands a parked core only to a player
    // that asks for the same ones.
    const MpvVideoPlayer::Options withSound{.renderVideo = false, .playAudio = true};
    auto pool = std::make_shared<MpvCorePool>(*_clock);
    auto core = std::make_shared<MpvCore>(withSound);
    // Set before the core is parked, so that the player finds it already in place when it opens
    // the audio output.
    core->setProperty("audio-device", QStringLiteral("alsa/kestrel-no-such-device"));
    pool->park(std::move(core));
    // Made directly, because makePlayer() turns the sound off and passes no pool.
    MpvVideoPlayer player(stream.url, VideoFormatHint::Hls, stream.textHeaders(), *_clock, withSound, pool);
    startPlaying(player, false);
    // Without a way out the stream fails moments later, its audio output refused.
    QTRY_COMPARE_WITH_TIMEOUT(player.property("current-ao"), QByteArray("null"), playbackTimeoutMs);
    QCOMPARE(player.value().errorDescription, std::nullopt);
    QVERIFY(player.value().isPlaying);
}

void TestMpvVideoPlayer::pausesPlaysAndSetsTheVolume()
{
    const DemoBackend::Stream stream = _backend->openStream(hlsChannel);
    auto player = makePlayer(stream.url, stream.textHeaders());
    startPlaying(*player);

    QVERIFY(finishTask(player->pause())->finished);
    // The pause is reported later than the call, so it is waited for.
    QTRY_VERIFY(!player->value().isPlaying);
    // A paused player is not waiting for data, and a screen should show no spinner for it.
    QVERIFY(!player->value().isBuffering);
    QVERIFY(finishTask(player->play())->finished);
    QTRY_VERIFY_WITH_TIMEOUT(player->value().isPlaying, playbackTimeoutMs);

    QVERIFY(finishTask(player->setVolume(0.25))->finished);
    // The player's volume runs from 0 to 1 and mpv's from 0 to 100, so 0.25 becomes 25. A value
    // past the top is held there: 7.0 gives 100, not 700.
    QCOMPARE(player->property("volume"), QByteArray("25.000000"));
    QVERIFY(finishTask(player->setVolume(7.0))->finished);
    QCOMPARE(player->property("volume"), QByteArray("100.000000"));
}

void TestMpvVideoPlayer::failuresNameTheirCause_data()
{
    // "behindSubtitles" makes the variant of the sound-only stream fail instead of the demo
    // channel's own address. "refused" picks a closed port over a missing file.
    QTest::addColumn<bool>("behindSubtitles");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QString>("cause");
    QTest::addColumn<VideoFailureKind>("kind");
    const auto notFound = VideoFailureKind::Refused; // the server refused with an HTTP error
    const auto unreachable = VideoFailureKind::Unreachable;
    QTest::newRow("playlist not found") << false << false << "404" << notFound;
    QTest::newRow("connection refused") << false << true << "Connection refused" << unreachable;
    // The master playlist opens with a warning about its subtitles, then its variant fails.
    QTest::newRow("variant not found, behind subtitles") << true << false << "404" << notFound;
    QTest::newRow("variant refused, behind subtitles") << true << true << "Connection refused" << unreachable;
}

void TestMpvVideoPlayer::failuresNameTheirCause()
{
    QFETCH(bool, behindSubtitles);
    QFETCH(bool, refused);
    QFETCH(QString, cause);
    QFETCH(VideoFailureKind, kind);
    DemoBackend::Stream stream = _backend->openStream(hlsChannel);
    // The query is there to be looked for later: "secret" must not turn up in the error.
    const QUrl missing(QStringLiteral("missing.m3u8?signature=secret"));
    if (behindSubtitles) {
        // A missing variant can stay relative, since the server of the master playlist answers 404
        // for it. A refused one needs another port, so it has to be absolute.
        QUrl variant = refused ? _audioOnly->masterUrl().resolved(missing) : missing;
        if (refused)
            variant.setPort(closedPort());
        _audioOnly->setVariant(variant.toEncoded());
        // Sets the address alone; the other fields of the stream return to their defaults.
        stream = {.url = _audioOnly->masterUrl()};
    } else if (refused) {
        stream.url.setPort(closedPort());
    } else {
        stream.url = stream.url.resolved(missing);
    }
    auto player = makePlayer(stream.url, stream.textHeaders());
    // Watches from before the start, so that the report of the failure is counted.
    QSignalSpy changes(player.get(), &VideoPlayer::valueChanged);

    const auto initialized = finishTask(player->initialize(), playbackTimeoutMs);
    QVERIFY(initialized->finished);
    const auto error = initialized->errorAs<VideoPlayerException>();
    QVERIFY(error);
    QVERIFY(error->details());
    const QString &details = *error->details();
    QVERIFY2(details.contains(cause, Qt::CaseInsensitive), qPrintable(details));
    // Only the lines of the failing stage: not the warning about subtitles, nothing that reads as a decode failure.
    QVERIFY2(!details.contains(u"subtitle") && !readsAsDecodeFailure(details), qPrintable(details));
    // The failure reaches a caller in two ways, as the error of initialize() and as the player's
    // value, and both must tell the same.
    QCOMPARE(player->value().errorDescription, error->details());
    QCOMPARE(error->kind(), kind);
    QCOMPARE(player->value().errorKind, kind);
    // Addresses in the description keep no query: it may carry a signed token.
    QVERIFY(!details.contains(u"secret"));
    QVERIFY(!player->value().isInitialized);
    QVERIFY(!changes.isEmpty());
}

void TestMpvVideoPlayer::segmentsThatAllFailEndTheStartAfterTheTimeLimit()
{
    const DemoBackend::Stream stream = _backend->openStream(hlsChannel);
    // The playlists still load, so the stream neither starts nor fails by itself, and the time
    // limit has to end it.
    QVERIFY(_backend->failSegments(hlsChannel, 503));
    auto player = makePlayer(stream.url, stream.textHeaders());
    // Not finishTask(): the start ends only after the clock is advanced further down, so waiting
    // for it here would use up the whole timeout.
    const auto initialized = startTask(player->initialize());
    // mpv keeps asking for segments; wait until a few have failed, then let the time limit pass.
    QTRY_VERIFY_WITH_TIMEOUT(_backend->log().count(" 503") >= 3, playbackTimeoutMs);
    QVERIFY(!initialized->finished);
    // Reaches the limit at once, without waiting for it in real time.
    _clock->advance(MpvVideoPlayer::startTimeout);
    QTRY_VERIFY(initialized->finished);
    const auto error = initialized->errorAs<VideoPlayerException>();
    QVERIFY(error && error->details());
    QVERIFY2(error->details()->contains(u"did not start") && error->details()->contains(u"503"),
             qPrintable(*error->details()));
    // The time ran out, but the segments' HTTP errors say why.
    QCOMPARE(error->kind(), VideoFailureKind::Refused);
}

void TestMpvVideoPlayer::aLiveStreamThatDiesReportsAnError()
{
    const DemoBackend::Stream stream = _backend->openStream(hlsChannel);
    auto player = makePlayer(stream.url, stream.textHeaders());
    startPlaying(*player);
    // The playlist that a live reader loads again and again; the count is high so that repeated
    // tries keep failing rather than recover after the first.
    const QString playlist = stream.url.resolved(QUrl(QStringLiteral("media.m3u8"))).path();
    QVERIFY(_backend->fail({.path = playlist, .count = 1000, .status = 404}));
    // The clock is not advanced, so this error comes from the stream's end and not from a time
    // limit.
    QTRY_VERIFY_WITH_TIMEOUT(player->value().errorDescription.has_value(), 60'000);
    QVERIFY2(player->value().errorDescription->contains(u"ended"), qPrintable(*player->value().errorDescription));
    // The description says that the stream ended, while the kind comes from the logged 404, which
    // tells more.
    QCOMPARE(player->value().errorKind, VideoFailureKind::Refused);
    QVERIFY(!player->value().isPlaying);
}

void TestMpvVideoPlayer::playbackThatStallsFailsAfterTheTimeLimit()
{
    const DemoBackend::Stream stream = _backend->openStream(hlsChannel);
    auto player = makePlayer(stream.url, stream.textHeaders());
    startPlaying(*player);
    // Failing the segments after playback has begun makes this a stall and not a failed start.
    QVERIFY(_backend->failSegments(hlsChannel, 503));
    // Waits for both: buffering, from which the limit counts, and a few 503 answers, so that the
    // log has a cause to give.
    QTRY_VERIFY_WITH_TIMEOUT(player->value().isBuffering && _backend->log().count(" 503") >= 3, 60'000);
    // Playing is still wanted while it waits: nothing paused it.
    QVERIFY(player->value().isPlaying);
    // One millisecond short of the limit nothing may be reported; the next one reaches it exactly,
    // and the failure is there as soon as advance() returns.
    _clock->advance(MpvVideoPlayer::stallTimeout - Milliseconds(1));
    QVERIFY(!player->value().errorDescription);
    _clock->advance(Milliseconds(1));
    QVERIFY(player->value().errorDescription);
    const QString description = *player->value().errorDescription;
    QVERIFY2(description.contains(u"503") && !readsAsDecodeFailure(description), qPrintable(description));
    QCOMPARE(player->value().errorKind, VideoFailureKind::Refused);
    QVERIFY(!player->value().isBuffering);
    QVERIFY(!player->value().isPlaying);
}

void TestMpvVideoPlayer::aStallIsDescribedByItsOwnLines()
{
    // The stream opens with a warning about its subtitles, plays its few seconds, then waits for data.
    auto player = makePlayer(_audioOnly->masterUrl(), {});
    startPlaying(*player, false);
    // The playlist never grows, so the wait comes by itself once the few seconds have played, with
    // no server error.
    QTRY_VERIFY_WITH_TIMEOUT(player->value().isBuffering, playbackTimeoutMs);
    _clock->advance(MpvVideoPlayer::stallTimeout);
    const QString description = player->value().errorDescription.value_or(QString());
    QVERIFY2(description.contains(u"stalled"), qPrintable(description));
    QVERIFY2(!description.contains(u"subtitle") && !readsAsDecodeFailure(description), qPrintable(description));
    // No source line names a cause here, so the kind stays that of the time limit, unlike the
    // stall behind 503 answers.
    QCOMPARE(player->value().errorKind, VideoFailureKind::TimedOut);
}

void TestMpvVideoPlayer::refusesUnsafeHeadersAndAddresses_data()
{
    // An empty address stands for the demo channel's stream, and an empty value for no extra
    // header.
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("headerName");
    QTest::addColumn<QString>("headerValue");
    // The line break would end the header, and the rest would go out as a header of its own.
    QTest::newRow("line break in a value") << ""
                                           << "X-Playback-Token"
                                           << "abc\r\nX-Injected: 1";
    QTest::newRow("line feed in a name") << ""
                                         << "X-Evil\nHost"
                                         << "value";
    QTest::newRow("empty name") << ""
                                << ""
                                << "value";
    QTest::newRow("local file") << "file:///etc/passwd"
                                << ""
                                << "";
    QTest::newRow("other protocol") << "rtmp://127.0.0.1/live"
                                    << ""
                                    << "";
}

void TestMpvVideoPlayer::refusesUnsafeHeadersAndAddresses()
{
    QFETCH(QString, address);
    QFETCH(QString, headerName);
    QFETCH(QString, headerValue);
    const DemoBackend::Stream stream = _backend->openStream(hlsChannel);
    VideoHttpHeaders headers = stream.textHeaders();
    // Tests the value and not the name, so that the row with an empty name still adds its header.
    if (!headerValue.isEmpty())
        headers.emplace_back(headerName, headerValue);
    auto player = makePlayer(address.isEmpty() ? stream.url : QUrl(address), headers);

    const auto initialized = finishTask(player->initialize());
    const auto error = initialized->errorAs<VideoPlayerException>();
    QVERIFY(error);
    QCOMPARE(error->kind(), VideoFailureKind::UnplayableAddress);
    // In the header rows this shows that the player refuses before it sends anything to the
    // stream's address.
    QVERIFY(_backend->requests(stream.url.path()).isEmpty());
}

void TestMpvVideoPlayer::disposeDuringTheStartEndsItQuietly()
{
    const DemoBackend::Stream stream = _backend->openStream(hlsChannel);
    auto player = makePlayer(stream.url, stream.textHeaders());
    const auto initialized = startTask(player->initialize());
    // The start must still be waiting, or the dispose below would not cut it short.
    QVERIFY(!initialized->finished);
    QVERIFY(finishTask(player->dispose())->finished);
    // Made after dispose() has finished, so that any change it catches came too late.
    QSignalSpy changes(player.get(), &VideoPlayer::valueChanged);
    QTRY_VERIFY(initialized->finished);
    const auto error = initialized->errorAs<VideoPlayerException>();
    QVERIFY(error);
    QVERIFY(error->message().contains(u"disposed"));

    // Calls after dispose do nothing, and nothing more is reported.
    QVERIFY(finishTask(player->play())->finished);
    QVERIFY(finishTask(player->dispose())->finished);
    // Gives late events from mpv time to arrive; checked at once, the spy would be empty in any
    // case.
    QTest::qWait(200);
    QVERIFY(changes.isEmpty());

    // Destroying a player whose start still waits ends that start too.
    auto second = makePlayer(stream.url, stream.textHeaders());
    const auto secondStart = startTask(second->initialize());
    // Destroyed without dispose(). The outcome is held apart from the player, so it can still be
    // read afterwards.
    second.reset();
    QTRY_VERIFY(secondStart->finished);
    QVERIFY(secondStart->errorAs<VideoPlayerException>());
}

QTEST_MAIN(TestMpvVideoPlayer)
#include "tst_mpv_video_player.moc"
