#pragma once

#include "features/channels/domain/models/channel.h"

#include <memory>
#include <optional>
#include <vector>

namespace kestrel {

// The list the player was opened from, and the channel played before the current one. A list that opens a
// channel's page records the channels it shows, in their order (a category, every channel, a search result,
// the favorites, the history); the player zaps through that list while it holds the playing channel, and
// through the whole catalogue otherwise. One for the whole run, so that a page rebuilt by a channel switch
// still finds both.
class ChannelLineup
{
public:
    using Channels = std::shared_ptr<const std::vector<Channel>>;

    // Replaces the recorded list; null records none.
    void record(Channels channels) { _recorded = std::move(channels); }
    [[nodiscard]] const Channels &recorded() const { return _recorded; }

    // The channels to zap through while channelId plays: the recorded list when it holds that channel, else
    // the catalogue (null while it is not loaded).
    [[nodiscard]] Channels listFor(qint64 channelId, const Channels &catalogue) const;

    // The channel now playing; the one playing until now becomes the previous channel.
    void notePlaying(qint64 channelId);
    [[nodiscard]] std::optional<qint64> previousChannelId() const { return _previous; }

private:
    Channels _recorded;
    std::optional<qint64> _playing;
    std::optional<qint64> _previous;
};

} // namespace kestrel
