/*
 * Keeps zapping inside the recorded list only while that list holds the playing channel.
 */
#include "channel_lineup.h"

#include <algorithm>

namespace kestrel {

ChannelLineup::Channels ChannelLineup::listFor(qint64 channelId, const Channels &catalogue) const
{
    if (_recorded && std::ranges::find(*_recorded, channelId, &Channel::id) != _recorded->end())
        return _recorded;
    return catalogue;
}

void ChannelLineup::notePlaying(qint64 channelId)
{
    // Noting 5 twice must not make 5 its own previous channel.
    if (_playing == channelId)
        return;
    _previous = _playing;
    _playing = channelId;
}

} // namespace kestrel
