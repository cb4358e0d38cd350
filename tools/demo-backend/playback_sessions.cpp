/*
 * Issues random playback tokens, each bound to one channel, and checks them later. issue files a
 * session under its token and its id; tokenAllows and isSessionOf look those up again. One mutex
 * guards both maps, so calls may come from several threads.
 */
#include "playback_sessions.h"

#include <random>

namespace kestrel::demo {

namespace {

// Unpredictable hex text from the system's random source.
std::string randomHex(std::size_t bytes)
{
    static constexpr char digits[] = "0123456789abcdef";
    std::random_device source;
    std::string text;
    for (std::size_t i = 0; i < bytes; ++i) {
        const auto byte = source() & 0xffu;
        // Two digits per byte: randomHex(12) gives 24 characters.
        text += digits[byte >> 4];
        text += digits[byte & 0xfu];
    }
    return text;
}

} // namespace

PlaybackSession PlaybackSessions::issue(std::int64_t channelId)
{
    const auto now = std::chrono::system_clock::now();
    PlaybackSession session{"ps_" + randomHex(12), randomHex(24), channelId, now + kLifetime};
    const std::lock_guard lock(_mutex);
    // Expired tokens are cleared when a new one is issued. Until then they stay in the map, which
    // is why tokenAllows compares the time itself.
    std::erase_if(_byToken, [&](const auto &entry) { return entry.second.expiresAt <= now; });
    _byToken[session.token] = session;
    _channelBySession[session.id] = channelId;
    return session;
}

bool PlaybackSessions::tokenAllows(const std::string &token, std::int64_t channelId) const
{
    const std::lock_guard lock(_mutex);
    const auto it = _byToken.find(token);
    return it != _byToken.end() && it->second.channelId == channelId
        && it->second.expiresAt > std::chrono::system_clock::now();
}

bool PlaybackSessions::isSessionOf(const std::string &sessionId, std::int64_t channelId) const
{
    const std::lock_guard lock(_mutex);
    const auto it = _channelBySession.find(sessionId);
    return it != _channelBySession.end() && it->second == channelId;
}

} // namespace kestrel::demo
