/*
 * Runs StreamPreview against a live demo backend, with a fake factory supplying the video players.
 * One backend process serves the whole class, while init() resets it and builds a new factory and
 * container, so each test finds its first player at index 0. A test sets the channel, calls
 * start() and waits with the QTRY macros, because the play answer comes over HTTP through the
 * event loop. From there it compares what the player received with what the page reports.
 */
#include "core/config/app_config.h"
#include "features/player/presentation/stream_preview.h"
#include "support/demo_backend/demo_backend.h"
#include "support/fake_clock.h"
#include "support/fake_video_player.h"
#include "support/preferences_override.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace kestrel;
using namespace kestrel::testing;

// The developer's stream page: the channel's play answer reaches the video player as it came.
class TestStreamPreview : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(_backend.isRunning()); }

    void init()
    {
        QVERIFY(_backend.reset());
        _players = std::make_unique<FakeVideoPlayerFactory>();
        _container = std::make_unique<ProviderContainer>(
            std::vector<ProviderOverride>{
                appConfigProvider.overrideWithValue(AppConfig::fromBaseUrl(_backend.baseUrl().toString())),
                preferencesAt(_folder.filePath(QStringLiteral("preferences.ini"))),
                videoPlayerFactoryProvider.overrideWithValue(_players->factory())},
            _clock);
    }

    // Drops the container before the next init() replaces the factory that its override came from.
    void cleanup() { _container.reset(); }

    void playsTheChannelsStreamWithItsHeaders_data()
    {
        QTest::addColumn<int>("channelId");
        QTest::addColumn<VideoFormatHint>("hint");
        // Two formats, so a hint fixed in the page would fail one of the rows.
        QTest::newRow("hls") << 3 << VideoFormatHint::Hls;
        QTest::newRow("dash") << 14 << VideoFormatHint::Dash;
    }
    void playsTheChannelsStreamWithItsHeaders()
    {
        QFETCH(int, channelId);
        QFETCH(VideoFormatHint, hint);
        StreamPreview preview;
        preview.setChannelId(channelId);
        preview.start(*_container);
        QTRY_VERIFY(preview.player());

        // Index 0 exists only because the wait above saw a player; the factory is new for this
        // test.
        FakeVideoPlayer *player = _players->made.at(0);
        QCOMPARE(player->hint, hint);
        // The backend's port is chosen at start-up, so a match shows that the address came from
        // its answer and is no constant.
        QCOMPARE(player->address.port(), _backend.port());
        const auto token = std::find_if(player->headers.begin(), player->headers.end(),
                                        [](const auto &header) { return header.first == u"X-Playback-Token"; });
        QVERIFY(token != player->headers.end());
        // The whole list is compared, so an extra call or another order fails as well.
        QTRY_COMPARE(player->calls, QStringList({"initialize", "volume 1", "play"}));
        QTRY_VERIFY(!preview.busy()); // playing is reported from the event loop, after play()
        QVERIFY(preview.message().isEmpty());

        // From here the test plays the part of the player: buffering alone makes the page busy,
        // and an error without buffering ends that and becomes the message.
        VideoPlayerValue value = player->value();
        value.isBuffering = true;
        player->setValue(value);
        QVERIFY(preview.busy());
        value.isBuffering = false;
        value.isPlaying = false;
        value.errorDescription = QStringLiteral("HTTP error 404");
        player->setValue(value);
        QVERIFY(!preview.busy());
        QCOMPARE(preview.message(), QStringLiteral("HTTP error 404"));
    }

    void showsWhyNothingPlays()
    {
        StreamPreview refused;
        refused.setChannelId(11); // not playable: the backend answers 403 with a message
        refused.start(*_container);
        QTRY_VERIFY(!refused.busy());
        QCOMPARE(refused.message(), QStringLiteral("This channel cannot be played."));
        QVERIFY(!refused.player());

        // Has to be set before the second start(), which leads to the player being initialized.
        _players->nextInitializeError = VideoPlayerException(QStringLiteral("The stream could not be started"),
                                                             QStringLiteral("Connection refused"));
        StreamPreview failing;
        failing.setChannelId(3);
        failing.start(*_container);
        QTRY_VERIFY(!failing.busy());
        QVERIFY(failing.message().contains(u"Connection refused"));
    }

    void disposesItsPlayerWhenItGoes()
    {
        auto preview = std::make_unique<StreamPreview>();
        preview->setChannelId(3);
        preview->start(*_container);
        QTRY_VERIFY(preview->player());
        // A QPointer turns null when its object is destroyed, which is what the last check reads;
        // a plain pointer would dangle.
        const QPointer<FakeVideoPlayer> player = _players->made.at(0);
        // Waits for play so that the preview is destroyed with a started player, not halfway
        // through starting one.
        QTRY_VERIFY(player->calls.contains(u"play"));
        preview.reset();
        QVERIFY(!player); // disposed, then destroyed with the preview
    }

private:
    // Members are destroyed in reverse order, so the container goes before the factory, clock and
    // backend it was built with.
    DemoBackend _backend;
    QTemporaryDir _folder;
    FakeClock _clock;
    std::unique_ptr<FakeVideoPlayerFactory> _players;
    std::unique_ptr<ProviderContainer> _container;
};

QTEST_MAIN(TestStreamPreview)
#include "tst_stream_preview.moc"
