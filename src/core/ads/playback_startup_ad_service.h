#pragma once

#include "core/state/providers.h"
#include "core/storage/local_preferences.h"

#include <QString>

// Whether opening a channel first shows the start-up interstitial: every third switch to a channel other
// than the one opened last does; reopening the same channel never does. The count survives restarts.
namespace kestrel {

struct PlaybackStartupAdDecision
{
    bool showInterstitial = false;

    [[nodiscard]] bool operator==(const PlaybackStartupAdDecision &) const = default;
};

class PlaybackStartupAdService
{
public:
    static inline const QString lastChannelIdKey = QStringLiteral("ads.playback.last_channel_id.v1");
    // Switches to another channel since the last interstitial: 0, 1 or 2 after every call.
    static inline const QString switchCountKey = QStringLiteral("ads.playback.switch_count.v1");

    explicit PlaybackStartupAdService(PreferenceStoreFuture preferences);

    // Records the opening and decides; completes after both values are written. A failure of the store fails
    // the task, and nothing is written after the failing step.
    [[nodiscard]] QCoro::Task<PlaybackStartupAdDecision> registerChannelOpen(qint64 channelId) const;

private:
    PreferenceStoreFuture _preferences;
};

extern const Provider<std::shared_ptr<PlaybackStartupAdService>> playbackStartupAdServiceProvider;

} // namespace kestrel
