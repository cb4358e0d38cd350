#pragma once

#include "features/history/domain/models/watch_history_entry.h"

#include <QCoro/QCoroTask>

#include <vector>

namespace kestrel {

// The channels the user opened for playback, kept on the device, newest first, one entry per channel.
class WatchHistoryRepository
{
public:
    virtual ~WatchHistoryRepository() = default;

    [[nodiscard]] virtual QCoro::Task<std::vector<WatchHistoryEntry>> fetchHistory() = 0;
    // Puts a new entry for the channel first, replacing the channel's earlier entry; completes after the
    // write.
    [[nodiscard]] virtual QCoro::Task<> recordWatch(Channel channel) = 0;
};

} // namespace kestrel
