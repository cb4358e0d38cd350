#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>

namespace kestrel::demo {

struct PlaybackSession
{
    std::string id;
    std::string token; // sent back by players in X-Playback-Token
    std::int64_t channelId = 0;
    std::chrono::system_clock::time_point expiresAt;
};

// Sessions handed out by the play endpoint. A stream answers only a token issued for that channel that has
// not expired.
class PlaybackSessions
{
public:
    static constexpr std::chrono::hours kLifetime{6};

    [[nodiscard]] PlaybackSession issue(std::int64_t channelId);
    [[nodiscard]] bool tokenAllows(const std::string &token, std::int64_t channelId) const;
    [[nodiscard]] bool isSessionOf(const std::string &sessionId, std::int64_t channelId) const;

private:
    mutable std::mutex _mutex;
    std::map<std::string, PlaybackSession> _byToken;
    std::map<std::string, std::int64_t> _channelBySession;
};

} // namespace kestrel::demo
