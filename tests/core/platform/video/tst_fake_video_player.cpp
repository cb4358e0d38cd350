#include "support/fake_video_player.h"
#include "support/task_outcome.h"

#include <QSignalSpy>
#include <QTest>

using namespace kestrel;
using namespace kestrel::testing;

// The fake video player keeps the real one's timing, so that the tests using it see what the application
// sees: what play and pause change is reported from the event loop, never inside the call, and nothing is
// reported once the player is disposed.
class TestFakeVideoPlayer : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        _player = std::make_unique<FakeVideoPlayer>(QUrl(QStringLiteral("https://cdn.example/live.m3u8")),
                                                    VideoFormatHint::Hls, VideoHttpHeaders{});
        QVERIFY(startTask(_player->initialize())->finished);
        QVERIFY(_player->value().isInitialized);
    }

    void playAndPauseReportFromTheEventLoop()
    {
        QSignalSpy changes(_player.get(), &VideoPlayer::valueChanged);
        QVERIFY(startTask(_player->play())->finished);
        QVERIFY(!_player->value().isPlaying);
        QVERIFY(changes.isEmpty());
        QTRY_VERIFY(_player->value().isPlaying);

        QVERIFY(startTask(_player->pause())->finished);
        QVERIFY(_player->value().isPlaying);
        QTRY_VERIFY(!_player->value().isPlaying);
        QCOMPARE(changes.size(), 2);
    }

    void reportsNothingOnceDisposed()
    {
        QSignalSpy changes(_player.get(), &VideoPlayer::valueChanged);
        QVERIFY(startTask(_player->play())->finished);
        QVERIFY(startTask(_player->dispose())->finished);
        VideoPlayerValue failed = _player->value();
        failed.errorDescription = QStringLiteral("The stream stalled for 30 s");
        _player->setValue(failed);
        QVERIFY(startTask(_player->play())->finished);
        QTest::qWait(0);
        QVERIFY(changes.isEmpty());
        QVERIFY(!_player->value().isPlaying);
        QVERIFY(!_player->value().errorDescription);
    }

private:
    std::unique_ptr<FakeVideoPlayer> _player;
};

QTEST_GUILESS_MAIN(TestFakeVideoPlayer)
#include "tst_fake_video_player.moc"
