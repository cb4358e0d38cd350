#include "app/qml_modules.h"
#include "core/ads/playback_startup_ad_service.h"
#include "core/ads/revive_banner_state.h"
#include "core/config/app_config.h"
#include "core/platform/screen_wake_lock.h"
#include "core/platform/settings_preference_store.h"
#include "core/platform/video/mpv_video_player.h"
#include "support/demo_backend/demo_backend.h"
#include "support/fake_screen_wake_lock.h"
#include "support/quick_test_setup.h"

#include <QQuickWindow>
#include <QVariantList>
#include <QtQuickTest>

#include <clocale>
#include <memory>

using namespace kestrel;

namespace {

// One backend for the whole run, started before the first engine needs its address.
testing::DemoBackend &backend()
{
    static testing::DemoBackend instance;
    return instance;
}

std::vector<ProviderOverride> overrides()
{
    return {
        appConfigProvider.overrideWithValue(AppConfig::fromBaseUrl(backend().baseUrl().toString())),
        // A plain item in place of the ads' web pages: these walks need no web engine.
        reviveBannerViewBuilderProvider.overrideWithValue(
            QUrl::fromLocalFile(QStringLiteral(KESTREL_TEST_SUPPORT_DIR "/SlotViewStub.qml"))),
        // The application's players, drawing on screen, but silent: a test run makes no sound.
        videoPlayerFactoryProvider.overrideWith([](const Ref &ref) -> VideoPlayerFactory {
            Clock *clock = &ref.clock();
            return [clock](const QUrl &address, VideoFormatHint hint, const VideoHttpHeaders &headers) {
                return std::make_unique<MpvVideoPlayer>(
                    address, hint, headers, *clock, MpvVideoPlayer::Options{.renderVideo = true, .playAudio = false});
            };
        }),
        // Nor does it keep the machine's screen awake.
        screenWakeLockProvider.overrideWithValue(
            std::shared_ptr<ScreenWakeLock>(std::make_shared<testing::FakeScreenWakeLock>())),
    };
}

} // namespace

// QML's Fixture: picks the interface form, drives the backend's control interface and reads what the
// backend recorded.
class Fixture : public testing::QuickTestFixture
{
    Q_OBJECT

public:
    using QuickTestFixture::QuickTestFixture;

    Q_INVOKABLE bool backendIsRunning() const { return backend().isRunning(); }
    // Clears the backend's failures and records and puts every channel back on the air.
    Q_INVOKABLE bool resetBackend() const { return backend().reset(); }
    // The next requests (up to count) of a path on the backend answer status.
    Q_INVOKABLE bool failRequests(const QString &path, int count, int status) const
    {
        return backend().fail({.path = path, .count = count, .status = status});
    }
    Q_INVOKABLE bool setChannelOffline(int channelId, bool offline) const
    {
        return backend().setChannelOffline(channelId, offline);
    }
    // What the HLS channel's play answer hands out: "usual", "audio-only-hls" or "endless-ts".
    Q_INVOKABLE bool setStreamKind(int channelId, const QString &kind) const
    {
        return backend().setStreamKind(channelId, kind);
    }
    // How many requests of a path the backend has received.
    Q_INVOKABLE int requestCount(const QString &path) const { return int(backend().requests(path).size()); }
    // The heartbeats the backend accepted, in order, each {channel_id, playback_session_id, state}.
    Q_INVOKABLE QVariantList heartbeats() const { return backend().heartbeats().toVariantList(); }
    // The next channel opened is the first ever opened: it goes straight to its stream, without the start-up
    // interstitial, whatever the walks before it opened.
    Q_INVOKABLE void forgetOpenedChannels() const
    {
        SettingsPreferenceStore store(setup().preferencesFile());
        store.remove(PlaybackStartupAdService::lastChannelIdKey);
        store.remove(PlaybackStartupAdService::switchCountKey);
    }
};

class Setup : public testing::QuickTestSetup
{
    Q_OBJECT

public:
    // Real time: the player's back-off, the back-press gate and mpv's own watchdogs run as in the app.
    Setup() : QuickTestSetup(overrides(), &SystemClock::instance()) {}

protected:
    void prepareApplication() override
    {
        // As the application does: Qt Quick draws through OpenGL, which the video item renders into, and
        // numbers stay in the C locale for the video back end.
        QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
        std::setlocale(LC_NUMERIC, "C");
        registerFixture<Fixture>("Kestrel.WatchTest");
    }
};

QUICK_TEST_MAIN_WITH_SETUP(watch_demo_channel, Setup)
#include "tst_watch_demo_channel.moc"
