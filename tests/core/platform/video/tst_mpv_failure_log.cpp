/*
 * Checks how MpvFailureLog sorts mpv's log lines into those about the source and those about the
 * media, and what it makes of them. Sorting takes the log prefix and the text together. The
 * source's lines can then replace the failure kind the caller states, and the recent lines of each
 * origin can be read back as one text. The tests feed lines straight in, so no player or network
 * is needed.
 */
#include "core/platform/video/mpv_failure_log.h"

#include <QTest>

using namespace kestrel;
using Origin = MpvFailureLog::Origin;

// Lines as mpv logs them, and the part of mpv each tells about.
class TestMpvFailureLog : public QObject
{
    Q_OBJECT

private slots:
    void linesBelongToThePartThatLoggedThem_data()
    {
        // The prefix alone does not settle the origin: "ffmpeg" stands before source lines and
        // media lines alike, and there the text decides.
        QTest::addColumn<QByteArray>("prefix");
        QTest::addColumn<QString>("line");
        QTest::addColumn<Origin>("origin");
        QTest::newRow("http status") << QByteArray("ffmpeg") << "http: HTTP error 404 Not Found" << Origin::Source;
        QTest::newRow("refused") << QByteArray("ffmpeg")
                                 << "tcp: Connection to tcp://127.0.0.1:9 failed: Connection refused" << Origin::Source;
        QTest::newRow("tls") << QByteArray("ffmpeg") << "tls: The certificate is not trusted." << Origin::Source;
        QTest::newRow("stream") << QByteArray("stream") << "Failed to open http://cdn.example/a.m3u8."
                                << Origin::Source;
        QTest::newRow("ffmpeg, not the network")
            << QByteArray("ffmpeg") << "swscaler: deprecated pixel format used, make sure you did set range correctly"
            << Origin::Media;
        // The same library under the demuxer's prefix counts as media, though it speaks of a
        // playlist.
        QTest::newRow("demuxer") << QByteArray("ffmpeg/demuxer") << "hls: Can't support the subtitle(uri: en.m3u8)"
                                 << Origin::Media;
        QTest::newRow("decoder") << QByteArray("vd") << "Failed to initialize a decoder for codec 'hevc'."
                                 << Origin::Media;
        QTest::newRow("audio output") << QByteArray("cplayer") << "Audio device underrun detected." << Origin::Media;
    }
    void linesBelongToThePartThatLoggedThem()
    {
        QFETCH(QByteArray, prefix);
        QFETCH(QString, line);
        QFETCH(Origin, origin);
        QCOMPARE(MpvFailureLog::originOf(prefix, line), origin);
    }

    // The source's lines tell more than mpv's own reason; the media's lines do not change it.
    void theSourcesLinesTellTheKind_data()
    {
        QTest::addColumn<QByteArray>("prefix");
        QTest::addColumn<QString>("line");
        QTest::addColumn<Origin>("origin");
        // "stated" is the kind handed to kindOf(), "kind" the one expected back; they differ where
        // the line names a better cause.
        QTest::addColumn<VideoFailureKind>("stated");
        QTest::addColumn<VideoFailureKind>("kind");
        const auto ended = VideoFailureKind::SourceEnded;
        // A stated TimedOut becomes Refused, because the 503 shows that the server did answer.
        QTest::newRow("HTTP status") << QByteArray("ffmpeg") << "http: HTTP error 503 Service Unavailable"
                                     << Origin::Source << VideoFailureKind::TimedOut << VideoFailureKind::Refused;
        QTest::newRow("server returned") << QByteArray("ffmpeg") << "http: Server returned 404 Not Found"
                                         << Origin::Source << ended << VideoFailureKind::Refused;
        QTest::newRow("connection refused")
            << QByteArray("ffmpeg") << "tcp: Connection to tcp://127.0.0.1:9 failed: Connection refused"
            << Origin::Source << ended << VideoFailureKind::Unreachable;
        QTest::newRow("unknown host") << QByteArray("ffmpeg") << "tcp: Failed to resolve hostname nowhere.example"
                                      << Origin::Source << VideoFailureKind::TimedOut << VideoFailureKind::Unreachable;
        // This line belongs to the source but gives no reason, so the stated kind stands.
        QTest::newRow("nothing said") << QByteArray("stream") << "Failed to open http://cdn.example/a.m3u8."
                                      << Origin::Source << ended << ended;
        // The text holds "HTTP error 404", yet its prefix makes it a media line, so it must not
        // turn the kind into Refused.
        QTest::newRow("media lines") << QByteArray("ffmpeg/demuxer") << "hls: HTTP error 404 in a comment"
                                     << Origin::Media << VideoFailureKind::UnreadableMedia
                                     << VideoFailureKind::UnreadableMedia;
    }
    void theSourcesLinesTellTheKind()
    {
        QFETCH(QByteArray, prefix);
        QFETCH(QString, line);
        QFETCH(Origin, origin);
        QFETCH(VideoFailureKind, stated);
        QFETCH(VideoFailureKind, kind);
        MpvFailureLog log;
        log.record(prefix, line);
        QCOMPARE(log.kindOf(origin, stated), kind);
    }

    void keepsTheRecentLinesOfEachPartWithoutQueries()
    {
        MpvFailureLog log;
        // Recorded before all the source lines and still there at the end: a flood of lines from
        // one origin must not push out those of the other.
        log.record("ffmpeg/demuxer", QStringLiteral("hls: Can't support the subtitle(uri: en.m3u8)\n"));
        // Eight passes record 16 source lines, of which the last six are expected: the pairs of
        // segments 6, 7 and 8. The HTTP line comes back in each pass and is kept each time, since
        // a different line stands between; the repeat of segment 8 directly follows its equal and
        // is dropped.
        for (int i = 1; i <= 8; ++i) {
            log.record("ffmpeg", QStringLiteral("http: HTTP error 503 Service Unavailable\n"));
            log.record("stream", QStringLiteral("Failed to open https://cdn.example/seg-%1.ts?token=secret\n").arg(i));
        }
        // The same line again, once its query is gone, is kept once.
        log.record("stream", QStringLiteral("Failed to open https://cdn.example/seg-8.ts?token=other\n"));
        const QString failure = QStringLiteral("http: HTTP error 503 Service Unavailable; Failed to open "
                                               "https://cdn.example/seg-");
        // Lines are joined with "; ", without their line ends and without the query that held the
        // token.
        QCOMPARE(log.linesOf(Origin::Source), failure + "6.ts; " + failure + "7.ts; " + failure + "8.ts");
        QCOMPARE(log.linesOf(Origin::Media), QStringLiteral("hls: Can't support the subtitle(uri: en.m3u8)"));

        // Clearing empties both origins, so that a later failure is not described by older lines.
        log.clear();
        QVERIFY(log.linesOf(Origin::Source).isEmpty());
        QVERIFY(log.linesOf(Origin::Media).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestMpvFailureLog)
#include "tst_mpv_failure_log.moc"
