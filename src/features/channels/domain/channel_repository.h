#pragma once

#include "models/channel.h"
#include "models/channel_category.h"
#include "models/playback_url.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>
#include <vector>

namespace kestrel {

// The catalogue and playback operations that screens and providers depend on. Every failure is an
// ApiException (or, for a programming error, the error itself).
class ChannelRepository
{
public:
    virtual ~ChannelRepository() = default;

    [[nodiscard]] virtual QCoro::Task<std::vector<ChannelCategory>> fetchCategories() = 0;
    // Every channel when categoryId is absent.
    [[nodiscard]] virtual QCoro::Task<std::vector<Channel>> fetchChannels(std::optional<qint64> categoryId) = 0;
    [[nodiscard]] virtual QCoro::Task<Channel> fetchChannel(qint64 id) = 0;
    [[nodiscard]] virtual QCoro::Task<PlaybackUrl> requestPlaybackUrl(qint64 channelId) = 0;
    // state is "playing" or "stopped".
    [[nodiscard]] virtual QCoro::Task<void> sendPlaybackHeartbeat(qint64 channelId, QString playbackSessionId,
                                                                  QString state)
        = 0;
};

} // namespace kestrel
