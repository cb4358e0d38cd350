#pragma once

#include "features/channels/domain/models/channel.h"

#include <QDateTime>

#include <optional>

namespace kestrel {

// One opening of a channel for playback, as the watch history keeps it. Read leniently (a flat channel
// object, "created_at" for the time, numbers as text) and written by toJson in one canonical form.
class WatchHistoryEntry
{
public:
    // watchedAtMicroseconds: the microseconds within watchedAt's millisecond (0 to 999), which QDateTime
    // cannot hold; kept from a stored time so that rewriting the list does not lose them.
    WatchHistoryEntry(qint64 id, Channel channel, QDateTime watchedAt, std::optional<qint64> progressSeconds,
                      int watchedAtMicroseconds = 0);

    // The entry recorded now for the opened channel: its id is now in microseconds since the epoch.
    [[nodiscard]] static WatchHistoryEntry recorded(Channel channel, const QDateTime &now);

    // Throws JsonFormatError when "channel" holds something other than null or an object, or when the
    // channel itself cannot be read.
    [[nodiscard]] static WatchHistoryEntry fromJson(const Json &json);
    // "watched_at" in UTC with milliseconds, three more digits only when the microseconds are not zero,
    // and a trailing "Z": 2026-01-01T12:00:00.250Z.
    [[nodiscard]] Json toJson() const;

    [[nodiscard]] qint64 id() const { return _id; }
    [[nodiscard]] const Channel &channel() const { return _channel; }
    [[nodiscard]] const QDateTime &watchedAt() const { return _watchedAt; }
    [[nodiscard]] int watchedAtMicroseconds() const { return _watchedAtMicroseconds; }
    // Never set by the application; a stored value is kept when the list is rewritten.
    [[nodiscard]] std::optional<qint64> progressSeconds() const { return _progressSeconds; }

private:
    qint64 _id;
    Channel _channel;
    QDateTime _watchedAt;
    std::optional<qint64> _progressSeconds;
    int _watchedAtMicroseconds;
};

} // namespace kestrel
