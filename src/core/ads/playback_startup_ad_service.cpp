/*
 * Compares the opened channel with the last one stored and counts the switches between them. Both
 * values live in the preference store and not in the service, so each call reads them, decides and
 * writes them back.
 */
#include "playback_startup_ad_service.h"

namespace kestrel {

namespace {

// Every third switch to another channel shows the interstitial.
constexpr qint64 switchesPerInterstitial = 3;

} // namespace

PlaybackStartupAdService::PlaybackStartupAdService(PreferenceStoreFuture preferences)
    : _preferences(std::move(preferences))
{}

QCoro::Task<PlaybackStartupAdDecision> PlaybackStartupAdService::registerChannelOpen(qint64 channelId) const
{
    // The copy lives in the coroutine frame, so it stays usable while the task is suspended.
    const PreferenceStoreFuture preferences = _preferences;
    const auto store = co_await preferences();
    const std::optional<qint64> lastChannelId = store->getInt(lastChannelIdKey);
    qint64 count = store->getInt(switchCountKey).value_or(0);

    bool showInterstitial = false;
    // The first opening ever is no switch. Opening channels 1, 2, 3, 4 on an empty store counts 0,
    // 1, 2, then reaches 3, which shows the interstitial and is stored as 0.
    if (!lastChannelId) {
        count = 0;
    } else if (*lastChannelId != channelId) {
        ++count;
        showInterstitial = count >= switchesPerInterstitial;
        if (showInterstitial)
            count = 0;
    }

    store->setInt(lastChannelIdKey, channelId);
    store->setInt(switchCountKey, count);
    co_return PlaybackStartupAdDecision{.showInterstitial = showInterstitial};
}

const Provider<std::shared_ptr<PlaybackStartupAdService>> playbackStartupAdServiceProvider([](const Ref &ref) {
    return std::make_shared<PlaybackStartupAdService>(preferenceStoreFuture(ref));
});

} // namespace kestrel
