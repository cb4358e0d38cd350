/*
 * Passes each repository call to a shared ChannelApiService and returns the service's task as it
 * is. No coroutine is added here, so results and errors reach the caller just as the service
 * delivers them.
 */
#pragma once

#include "channel_api_service.h"

namespace kestrel {

// The repository over the API service: every operation is the service's, unchanged.
class ChannelRepositoryImpl final : public ChannelRepository
{
public:
    explicit ChannelRepositoryImpl(std::shared_ptr<const ChannelApiService> api) : _api(std::move(api)) {}

    QCoro::Task<std::vector<ChannelCategory>> fetchCategories() override { return _api->fetchCategories(); }
    QCoro::Task<std::vector<Channel>> fetchChannels(std::optional<qint64> categoryId) override
    {
        return _api->fetchChannels(categoryId);
    }
    QCoro::Task<Channel> fetchChannel(qint64 id) override { return _api->fetchChannel(id); }
    QCoro::Task<PlaybackUrl> requestPlaybackUrl(qint64 channelId) override
    {
        return _api->requestPlaybackUrl(channelId);
    }
    QCoro::Task<void> sendPlaybackHeartbeat(qint64 channelId, QString playbackSessionId, QString state) override
    {
        return _api->sendPlaybackHeartbeat(channelId, std::move(playbackSessionId), std::move(state));
    }

private:
    // Shared, so the service lives at least as long as this repository; const, so only its const
    // operations can be called from here.
    std::shared_ptr<const ChannelApiService> _api;
};

} // namespace kestrel
