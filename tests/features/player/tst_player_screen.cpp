#include "app/qml_modules.h"
#include "core/ads/playback_startup_ad_service.h"
#include "core/ads/revive_ads_service.h"
#include "core/ads/revive_banner_state.h"
#include "core/errors/api_exception.h"
#include "core/network/network_status.h"
#include "core/platform/screen_wake_lock.h"
#include "core/platform/video/video_player.h"
#include "core/window/desktop_window.h"
#include "features/channels/presentation/channels_providers.h"
#include "features/player/presentation/playback_providers.h"
#include "support/fake_connectivity_monitor.h"
#include "support/fake_desktop_window.h"
#include "support/fake_screen_wake_lock.h"
#include "support/fake_video_player.h"
#include "support/heartbeat_recorder.h"
#include "support/preferences_override.h"
#include "support/quick_test_setup.h"

#include <QVariantList>
#include <QtQuickTest>

#include <map>
#include <memory>
#include <variant>

using namespace kestrel;
using namespace std::chrono_literals;

namespace {

// What finding a channel's stream gives, per channel id: an address (with the session "s" and the id), or an
// ApiException's message. A channel without an entry keeps looking for longer than any test runs.
struct StreamAddress
{
    QString url;
};
struct StreamFailure
{
    QString message;
};
std::map<qint64, std::variant<StreamAddress, StreamFailure>> s_streams;

testing::FakeVideoPlayerFactory s_players;
const auto s_window = std::make_shared<testing::FakeDesktopWindow>();
const auto s_backend = std::make_shared<testing::HeartbeatRecorder>();
// Where the start-up interstitial's count is kept.
const auto s_adPreferences = std::make_shared<testing::MemoryPreferenceStore>();

std::vector<ProviderOverride> overrides()
{
    return {
        // The catalogue the player zaps through: "Zap 701" to "Zap 704", numbered 1 to 4.
        channelsProvider.overrideWith([](Ref, const std::optional<qint64> &) -> QCoro::Task<std::vector<Channel>> {
            std::vector<Channel> channels;
            for (qint64 id = 701; id <= 704; ++id)
                channels.emplace_back(Channel::Fields{.id = id, .name = QStringLiteral("Zap %1").arg(id)});
            co_return channels;
        }),
        playbackUrlProvider.overrideWith([](Ref ref, const qint64 &id) -> QCoro::Task<PlaybackUrl> {
            const auto it = s_streams.find(id);
            if (it == s_streams.end())
                co_await ref.clock().delay(24h);
            else if (const auto *failure = std::get_if<StreamFailure>(&it->second))
                throw ApiException(failure->message);
            co_return PlaybackUrl(std::get<StreamAddress>(it->second).url, QStringLiteral("s%1").arg(id), {});
        }),
        videoPlayerFactoryProvider.overrideWith([](const Ref &) { return s_players.factory(); }),
        channelRepositoryProvider.overrideWithValue(std::shared_ptr<ChannelRepository>(s_backend)),
        desktopWindowProvider.overrideWithValue(std::shared_ptr<DesktopWindow>(s_window)),
        screenWakeLockProvider.overrideWithValue(
            std::shared_ptr<ScreenWakeLock>(std::make_shared<testing::FakeScreenWakeLock>())),
        connectivityProvider.overrideWithValue(
            std::shared_ptr<ConnectivityMonitor>(std::make_shared<testing::FakeConnectivityMonitor>())),
        playbackStartupAdServiceProvider.overrideWithValue(std::make_shared<PlaybackStartupAdService>(
            []() -> QCoro::Task<std::shared_ptr<PreferenceStore>> { co_return s_adPreferences; })),
        // The player's banner slot is enabled, its page a plain item: these tests need no web engine.
        activeReviveConfigProvider.overrideWith([](const Ref &) {
            return std::optional(ReviveAdsConfig::fromJson(Json::parse(R"({"config_version": 1, "ads": {
                "enabled": true, "banner_enabled": true, "slots": {"player_bottom_banner": {"enabled": true,
                "zone_id": 13, "height": 60, "slot_url": "https://ads.example/p"}}}})")));
        }),
        reviveBannerViewBuilderProvider.overrideWithValue(
            QUrl::fromLocalFile(QStringLiteral(KESTREL_TEST_SUPPORT_DIR "/SlotViewStub.qml"))),
    };
}

} // namespace

// QML's Fixture: besides moving the clock and picking the form, it sets what finding a channel's stream
// gives, makes the next video player fail its start, decides the next start-up interstitial and tells what
// the video player, the desktop window and the backend were asked.
class Fixture : public testing::QuickTestFixture
{
    Q_OBJECT

public:
    using QuickTestFixture::QuickTestFixture;

    Q_INVOKABLE void answer(qint64 id, const QString &url) { s_streams.insert_or_assign(id, StreamAddress{url}); }
    Q_INVOKABLE void fail(qint64 id, const QString &message) { s_streams.insert_or_assign(id, StreamFailure{message}); }
    Q_INVOKABLE void failNextStart(const QString &details)
    {
        s_players.nextInitializeError
            = VideoPlayerException(VideoFailureKind::UnreadableMedia, QStringLiteral("open failed"), details);
    }
    // The next channel opened shows the interstitial first (true), or goes straight to the stream.
    Q_INVOKABLE void interstitialOnNextOpen(bool show)
    {
        s_adPreferences->values.clear();
        if (show) {
            s_adPreferences->setInt(PlaybackStartupAdService::lastChannelIdKey, -1);
            s_adPreferences->setInt(PlaybackStartupAdService::switchCountKey, 2);
        }
    }
    // The newest video player describes a 1080p stream with two audio tracks (English playing, a French
    // commentary) and Arabic subtitles, off.
    Q_INVOKABLE void describeStream()
    {
        testing::FakeVideoPlayer &player = *s_players.made.back();
        player.info = {QSize(1920, 1080), 25.0, u"h264"_qs, u"aac"_qs, 3'240'000.0, 4.0, 0};
        player.trackList = {
            {.id = 1, .type = VideoTrackType::Audio, .title = {}, .language = u"eng"_qs, .selected = true},
            {.id = 2, .type = VideoTrackType::Audio, .title = u"Commentary"_qs, .language = u"fra"_qs},
            {.id = 5, .type = VideoTrackType::Subtitle, .title = {}, .language = u"ara"_qs},
        };
    }
    // The calls the newest video player took.
    Q_INVOKABLE QStringList playerCalls() const { return s_players.made.back()->calls; }
    // The aspect mode the newest video player draws in ("fit"), "none" before one is set.
    Q_INVOKABLE QString playerAspectMode() const
    {
        const auto mode = s_players.made.back()->aspectMode;
        return mode ? codeOf(*mode) : QStringLiteral("none");
    }
    // Whether the newest video player plays.
    Q_INVOKABLE bool playing() const { return s_players.made.back()->value().isPlaying; }
    // The heartbeats the backend received for channel id, "<state> s<id>".
    Q_INVOKABLE QStringList heartbeatsOf(qint64 id) const
    {
        const QString suffix = QStringLiteral(" on %1").arg(id);
        QStringList states;
        for (const QString &heartbeat : s_backend->heartbeats) {
            if (heartbeat.endsWith(suffix))
                states.append(heartbeat.chopped(suffix.size()));
        }
        return states;
    }
    // Every full-screen state the window was asked for, in order.
    Q_INVOKABLE QVariantList fullScreenRequests() const
    {
        QVariantList states;
        for (const bool state : s_window->requestedStates())
            states.append(state);
        return states;
    }
};

class Setup : public testing::QuickTestSetup
{
    Q_OBJECT

public:
    Setup() : QuickTestSetup(overrides()) {}

protected:
    void prepareApplication() override { registerFixture<Fixture>("Kestrel.PlayerScreenTest"); }
};

QUICK_TEST_MAIN_WITH_SETUP(player_screen, Setup)
#include "tst_player_screen.moc"
