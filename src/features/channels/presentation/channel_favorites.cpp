/*
 * Supplies the default favorites: an empty id set, a reload that does nothing and a toggle that
 * fails.
 */
#include "channel_favorites.h"

#include <stdexcept>

namespace kestrel {

namespace {

const Provider<QSet<qint64>> noFavoriteIdsProvider([](const Ref &) { return QSet<qint64>(); });

QCoro::Task<> refuseToggle(ProviderContainer &, Channel)
{
    throw std::logic_error("no favorites store is in place");
    // Not reached, but it makes this function a coroutine, so the error surfaces where the task is
    // awaited, not at the call.
    co_return;
}

} // namespace

const Provider<ChannelFavorites> channelFavoritesProvider([](const Ref &) {
    return ChannelFavorites{&noFavoriteIdsProvider, refuseToggle, [](ProviderContainer &) {}};
});

} // namespace kestrel
