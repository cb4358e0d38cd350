#pragma once

#include "core/state/providers.h"
#include "features/history/domain/watch_history_repository.h"

#include <memory>
#include <vector>

namespace kestrel {

extern const Provider<std::shared_ptr<WatchHistoryRepository>> watchHistoryRepositoryProvider;

// The history as the screens show it, newest first; invalidated after each recording and by a retry.
extern const FutureProvider<std::vector<WatchHistoryEntry>> watchHistoryProvider;

} // namespace kestrel
