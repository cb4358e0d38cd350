/*
 * Keeps the favorites list as controller state and derives from it the id set that marks channels
 * elsewhere. A toggle changes the state first, then writes to the repository, and restores the old
 * list if the write throws. The override at the end routes the catalogue's toggle and reload to
 * this same controller.
 */
#include "favorites_controller.h"

#include "features/favorites/data/favorites_repository_impl.h"

#include <algorithm>

namespace kestrel {

QCoro::Task<std::vector<Channel>> FavoritesController::build(Ref ref)
{
    const auto repository = ref.watch(favoritesRepositoryProvider);
    co_return co_await repository->fetchFavorites();
}

QCoro::Task<> FavoritesController::toggle(Channel channel)
{
    const auto *current = state().valueOrNull();
    // A copy, because setState below replaces the value that current points to. Without a loaded
    // list it is empty, so the toggle counts as an add.
    const std::vector<Channel> before = current ? *current : std::vector<Channel>();
    const auto sameId = [id = channel.id()](const Channel &other) { return other.id() == id; };
    const bool wasFavorite = std::any_of(before.begin(), before.end(), sameId);

    // With ids 3 and 5, toggling 5 leaves 3, while toggling 8 gives 3, 5, 8.
    std::vector<Channel> optimistic = before;
    if (wasFavorite)
        std::erase_if(optimistic, sameId);
    else
        optimistic.push_back(channel.copyWith(true));
    setState(LoadState<std::vector<Channel>>::data(std::move(optimistic)));

    const auto repository = container().read(favoritesRepositoryProvider);
    // Taken before the wait, since afterwards this may be gone and _alive with it.
    const std::weak_ptr<const bool> alive = _alive;
    try {
        if (wasFavorite)
            co_await repository->removeFavorite(channel.id());
        else
            co_await repository->addFavorite(std::move(channel));
    } catch (...) {
        if (!alive.expired())
            setState(LoadState<std::vector<Channel>>::data(before));
        throw;
    }
}

const AsyncNotifierProvider<FavoritesController> favoritesControllerProvider;

const Provider<QSet<qint64>> favoriteChannelIdsProvider([](const Ref &ref) {
    QSet<qint64> ids;
    if (const auto *channels = ref.watch(favoritesControllerProvider).valueOrNull()) {
        for (const Channel &channel : *channels)
            ids.insert(channel.id());
    }
    return ids;
});

ProviderOverride favoritesOfChannels()
{
    return channelFavoritesProvider.overrideWithValue({
        &favoriteChannelIdsProvider,
        [](ProviderContainer &container, Channel channel) {
            return container.notifier(favoritesControllerProvider).toggle(std::move(channel));
        },
        [](ProviderContainer &container) { container.invalidate(favoritesControllerProvider); },
    });
}

} // namespace kestrel
