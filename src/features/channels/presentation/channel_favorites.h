#pragma once

#include "core/state/providers.h"
#include "features/channels/domain/models/channel.h"

#include <QCoro/QCoroTask>
#include <QSet>

#include <functional>

namespace kestrel {

// The favorite marks the catalogue screens show and toggle. The favorites feature keeps them and builds on the
// channels, so the channels reach it only through this: the composition root puts the favorites' own in place
// (favoritesOfChannels, features/favorites). Without them no channel is marked and every toggle fails.
struct ChannelFavorites
{
    // The ids of the favorite channels, as they change.
    const Provider<QSet<qint64>> *ids = nullptr;
    // Adds the channel to the favorites or removes it; a failure is thrown once the marks are put back.
    std::function<QCoro::Task<>(ProviderContainer &, Channel)> toggle;
    // Reads the stored favorites again.
    std::function<void(ProviderContainer &)> reload;
};

extern const Provider<ChannelFavorites> channelFavoritesProvider;

} // namespace kestrel
