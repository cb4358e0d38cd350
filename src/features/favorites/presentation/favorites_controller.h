#pragma once

#include "core/state/providers.h"
#include "features/channels/domain/models/channel.h"
#include "features/channels/presentation/channel_favorites.h"

#include <QSet>

#include <memory>
#include <vector>

namespace kestrel {

// The favorite channels the screens show, read from the repository. A toggle changes the list at once and
// then stores the change; the list stays in toggle order until the next build reads the stored order
// (newest first).
class FavoritesController final : public AsyncNotifier<std::vector<Channel>>
{
public:
    // Removes the channel when its id is in the current list, else appends it (marked favorite). A failed
    // write puts back the list as it was before and is thrown to the caller.
    QCoro::Task<> toggle(Channel channel);

protected:
    QCoro::Task<std::vector<Channel>> build(Ref ref) override;

private:
    // Lets a toggle that outlives the controller (the container went away) skip the restore.
    std::shared_ptr<const bool> _alive = std::make_shared<const bool>(true);
};

extern const AsyncNotifierProvider<FavoritesController> favoritesControllerProvider;

// The ids of the controller's current list; the last loaded list while it reloads or after a later
// failure; empty before the first load ends or when it failed.
extern const Provider<QSet<qint64>> favoriteChannelIdsProvider;

// These favorites as the catalogue screens mark and toggle them: the composition root's override of
// channelFavoritesProvider.
[[nodiscard]] ProviderOverride favoritesOfChannels();

} // namespace kestrel
