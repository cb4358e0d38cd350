#pragma once

#include "core/state/serial_task_queue.h"
#include "core/storage/local_preferences.h"
#include "core/time/clock.h"
#include "features/history/domain/watch_history_repository.h"

#include <optional>

namespace kestrel {

// The history in the preference store under "local_recent_channels": a list of strings, each the JSON text
// of one entry, element 0 the newest, at most 50. Elements that do not decode are skipped on reading and
// dropped by the next recording, which writes every kept entry back in its canonical form. The operations
// run one after another, so that two recordings made at once (each a read-change-write of the whole list)
// are both kept.
class LocalWatchHistoryRepository final : public WatchHistoryRepository
{
public:
    static inline const QString preferenceKey = QStringLiteral("local_recent_channels");
    static constexpr std::size_t maxEntries = 50;

    // clock: gives the time of each recording; it must outlive the repository.
    LocalWatchHistoryRepository(PreferenceStoreFuture preferences, const Clock &clock);

    QCoro::Task<std::vector<WatchHistoryEntry>> fetchHistory() override;
    QCoro::Task<> recordWatch(Channel channel) override;

private:
    // The operations themselves, run in turn by the public ones; they own copies of what they use, not this.
    static QCoro::Task<std::vector<WatchHistoryEntry>> _read(PreferenceStoreFuture preferences);
    static QCoro::Task<> _record(PreferenceStoreFuture preferences, WatchHistoryEntry entry);
    [[nodiscard]] static std::optional<WatchHistoryEntry> _decodeEntry(const QString &text);

    PreferenceStoreFuture _preferences;
    const Clock &_clock;
    SerialTaskQueue _queue;
};

} // namespace kestrel
