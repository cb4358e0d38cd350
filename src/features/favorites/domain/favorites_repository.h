#pragma once

#include "features/channels/domain/models/channel.h"

#include <QCoro/QCoroTask>

#include <vector>

namespace kestrel {

// The channels the user marked as favorites, kept on the device, newest first. Every channel given back has
// isFavorite set.
class FavoritesRepository
{
public:
    virtual ~FavoritesRepository() = default;

    [[nodiscard]] virtual QCoro::Task<std::vector<Channel>> fetchFavorites() = 0;
    // Puts the channel first, replacing a stored channel of the same id; completes after the write.
    [[nodiscard]] virtual QCoro::Task<> addFavorite(Channel channel) = 0;
    // Completes after the write, which happens even when no stored channel has that id.
    [[nodiscard]] virtual QCoro::Task<> removeFavorite(qint64 channelId) = 0;
};

} // namespace kestrel
