/*
 * Plays a generated file with several tracks through a real mpv player and checks what the player
 * tells about it: codecs, size, rates, buffer and the track list. The file is encoded once, kept
 * in memory and given as the answer to each request of a local server, from which both tests build
 * their player's address. One test looks before initialize, when nothing may be known; the other
 * initializes, plays, waits for measured figures, switches tracks and disposes. Waiting is done in
 * real time, as the fake clock is not advanced here.
 */
#include "core/platform/video/mpv_video_player.h"
#include "support/fake_clock.h"
#include "support/local_http_server.h"
#include "support/task_outcome.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

using namespace kestrel;
using kestrel::testing::FakeClock;
using kestrel::testing::finishTask;
using kestrel::testing::LocalHttpServer;

namespace {

constexpr int playbackTimeoutMs = 30'000;

// A Matroska file made by ffmpeg when the test starts: 320×240 H.264 at 25 fps, two AAC tracks (English, then
// a French commentary) and English subtitles, served from memory on 127.0.0.1 (the player plays only http).
QByteArray encodeMultiTrackFile()
{
    // The folder and all in it go when this function returns, so the result is read into memory
    // first. Declared before the files, the folder is destroyed after them.
    QTemporaryDir folder;
    QFile subtitles(folder.filePath(QStringLiteral("subtitles.srt")));
    // An empty array stands for each failure in this function; initTestCase turns it into a failed
    // check.
    if (!subtitles.open(QIODevice::WriteOnly))
        return {};
    subtitles.write("1\n00:00:00,000 --> 00:00:30,000\nHello\n");
    // Closing writes out what is still buffered; ffmpeg would otherwise read an empty or cut file.
    subtitles.close();
    QProcess ffmpeg;
    // Lets the arguments name subtitles.srt and tracks.mkv without a folder, whose path could hold
    // a space and be torn apart by the split below.
    ffmpeg.setWorkingDirectory(folder.path());
    // No argument holds a space.
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 QStringLiteral("-nostdin -loglevel error"
                                " -f lavfi -i testsrc=size=320x240:rate=25:duration=30"
                                " -f lavfi -i sine=frequency=440:duration=30"
                                " -f lavfi -i sine=frequency=660:duration=30"
                                " -i subtitles.srt -map 0:v -map 1:a -map 2:a -map 3:s"
                                " -c:v libx264 -preset ultrafast -g 25 -b:v 300k -c:a aac -b:a 64k -c:s srt"
                                " -metadata:s:a:0 language=eng"
                                " -metadata:s:a:1 language=fre -metadata:s:a:1 title=Commentary"
                                " -metadata:s:s:0 language=eng tracks.mkv")
                     .split(u' '));
    // The wait also returns false when ffmpeg could not be started at all, for instance because it
    // is not installed.
    if (!ffmpeg.waitForFinished(60'000) || ffmpeg.exitCode() != 0)
        return {};
    QFile file(folder.filePath(QStringLiteral("tracks.mkv")));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestMpvStreamInfo : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        _file = encodeMultiTrackFile();
        QVERIFY2(!_file.isEmpty(), "ffmpeg could not make the test file");
        // The handler reads _file through this at each request, so the array must live as long as
        // the server. The path is ignored: any address under baseUrl gives the file.
        _server = std::make_unique<LocalHttpServer>([this](const LocalHttpServer::Request &) {
            return LocalHttpServer::answer(200, "video/x-matroska", _file);
        });
    }

    void nothingIsKnownBeforeTheStreamOpens()
    {
        const MpvVideoPlayer player(QUrl(QString::fromUtf8(_server->baseUrl() + "tracks.mkv")), VideoFormatHint::None,
                                    {}, _clock, MpvVideoPlayer::Options{.renderVideo = false, .playAudio = false});
        QCOMPARE(player.streamInfo(), VideoStreamInfo());
        QVERIFY(player.tracks().empty());
    }

    void readsTheStreamAndSwitchesItsTracks()
    {
        MpvVideoPlayer player(QUrl(QString::fromUtf8(_server->baseUrl() + "tracks.mkv")), VideoFormatHint::None, {},
                              _clock, MpvVideoPlayer::Options{.renderVideo = false, .playAudio = false});
        const auto initialized = finishTask(player.initialize(), playbackTimeoutMs);
        QVERIFY(initialized->finished);
        QVERIFY2(!initialized->error, qPrintable(player.value().errorDescription.value_or(QString())));
        QVERIFY(finishTask(player.play())->finished);

        // The figures that need decoded frames come once playback has run a little.
        // The video's rate is known once a keyframe interval has been decoded (each second here), the audio's
        // sooner: wait for both together.
        QTRY_VERIFY_WITH_TIMEOUT(player.streamInfo().bitrate.value_or(0) > 150'000, playbackTimeoutMs);
        // One copy is taken for all the checks, since the figures change during playback. The wait
        // above asks for more than 150,000 bits per second, which the audio, encoded at 64k, does
        // not reach without the video.
        const VideoStreamInfo info = player.streamInfo();
        QCOMPARE(info.resolution, QSize(320, 240));
        QVERIFY(info.frameRate);
        QCOMPARE(qRound(*info.frameRate), 25);
        QCOMPARE(info.videoCodec, QStringLiteral("h264"));
        QCOMPARE(info.audioCodec, QStringLiteral("aac"));
        // About 364,000 is expected, from 300k of video and 64k of audio. The limit leaves room
        // for peaks but catches a figure in the wrong unit: eight times as much would be 2.9
        // million.
        QVERIFY2(*info.bitrate < 2'000'000, qPrintable(QString::number(*info.bitrate)));
        QVERIFY(info.bufferedSeconds && *info.bufferedSeconds >= 0);
        QVERIFY(info.droppedFrames && *info.droppedFrames >= 0);

        // Ids count from 1 within each type, so audio 1 and subtitle 1 are different tracks and
        // selectTrack needs both type and id. At the start the first audio track is selected and
        // no subtitle is.
        const std::vector<VideoTrack> expected{
            {.id = 1, .type = VideoTrackType::Audio, .title = {}, .language = u"eng"_qs, .selected = true},
            {.id = 2, .type = VideoTrackType::Audio, .title = u"Commentary"_qs, .language = u"fre"_qs},
            {.id = 1, .type = VideoTrackType::Subtitle, .title = {}, .language = u"eng"_qs},
        };
        QCOMPARE(player.tracks(), expected);

        QVERIFY(finishTask(player.selectTrack(VideoTrackType::Audio, 2))->finished);
        QCOMPARE(player.property("aid"), QByteArray("2"));
        // mpv's own property is right as soon as selectTrack finishes, but the player's track list
        // may follow later, so it is polled.
        QTRY_VERIFY(std::ranges::any_of(player.tracks(), [](const VideoTrack &track) {
            return track.type == VideoTrackType::Audio && track.id == 2 && track.selected;
        }));
        QVERIFY(finishTask(player.selectTrack(VideoTrackType::Subtitle, 1))->finished);
        QCOMPARE(player.property("sid"), QByteArray("1"));
        // No id means no track of that type, which mpv spells as "no".
        QVERIFY(finishTask(player.selectTrack(VideoTrackType::Subtitle, std::nullopt))->finished);
        QCOMPARE(player.property("sid"), QByteArray("no"));

        QVERIFY(finishTask(player.dispose())->finished);
        QCOMPARE(player.streamInfo(), VideoStreamInfo());
    }

private:
    // Declared before the server that serves it, so it is destroyed after it.
    QByteArray _file;
    std::unique_ptr<LocalHttpServer> _server;
    FakeClock _clock;
};

QTEST_GUILESS_MAIN(TestMpvStreamInfo)
#include "tst_mpv_stream_info.moc"
