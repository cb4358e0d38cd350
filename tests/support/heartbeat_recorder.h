#pragma once

#include "features/channels/domain/channel_repository.h"

#include <QStringList>

#include <stdexcept>

namespace kestrel::testing {

// The backend as the player sees it: the heartbeats it receives. Nothing else is asked of it.
class HeartbeatRecorder final : public ChannelRepository
{
public:
    // "<state> <session>", followed by " on <channel>" for any channel but quietChannel.
    explicit HeartbeatRecorder(qint64 quietChannel = 0) : _quietChannel(quietChannel) {}

    QStringList heartbeats;

    QCoro::Task<std::vector<ChannelCategory>> fetchCategories() override { throw std::logic_error("unused"); }
    QCoro::Task<std::vector<Channel>> fetchChannels(std::optional<qint64>) override
    {
        throw std::logic_error("unused");
    }
    QCoro::Task<Channel> fetchChannel(qint64) override { throw std::logic_error("unused"); }
    QCoro::Task<PlaybackUrl> requestPlaybackUrl(qint64) override { throw std::logic_error("unused"); }
    QCoro::Task<void> sendPlaybackHeartbeat(qint64 channelId, QString sessionId, QString state) override
    {
        heartbeats.append(state + u' ' + sessionId
                          + (channelId == _quietChannel ? QString() : QStringLiteral(" on %1").arg(channelId)));
        co_return;
    }

private:
    qint64 _quietChannel;
};

} // namespace kestrel::testing
