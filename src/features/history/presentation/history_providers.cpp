/*
 * Wires the watch history for the interface: one provider builds the repository over the
 * preference store and the ref's clock, the other fetches the list from it whenever it runs again.
 */
#include "history_providers.h"

#include "core/storage/local_preferences.h"
#include "features/history/data/watch_history_repository_impl.h"

namespace kestrel {

const Provider<std::shared_ptr<WatchHistoryRepository>> watchHistoryRepositoryProvider([](const Ref &ref) {
    return std::shared_ptr<WatchHistoryRepository>(
        std::make_shared<LocalWatchHistoryRepository>(preferenceStoreFuture(ref), ref.clock()));
});

const FutureProvider<std::vector<WatchHistoryEntry>> watchHistoryProvider([](Ref ref) {
    return ref.watch(watchHistoryRepositoryProvider)->fetchHistory();
});

} // namespace kestrel
