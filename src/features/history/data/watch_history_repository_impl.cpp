/*
 * Keeps the watch history as a list of JSON strings in the preference store, with reads and
 * recordings sharing one queue. A recording reads the list, puts the new entry first, leaves out
 * older entries of the same channel and writes the result back.
 */
#include "watch_history_repository_impl.h"

#include <algorithm>

namespace kestrel {

LocalWatchHistoryRepository::LocalWatchHistoryRepository(PreferenceStoreFuture preferences, const Clock &clock)
    : _preferences(std::move(preferences)), _clock(clock)
{}

QCoro::Task<std::vector<WatchHistoryEntry>> LocalWatchHistoryRepository::fetchHistory()
{
    return _queue.run([preferences = _preferences]() { return _read(preferences); });
}

QCoro::Task<> LocalWatchHistoryRepository::recordWatch(Channel channel)
{
    // The entry is built at the time of the call, not when its turn comes, so waiting in the queue
    // does not shift the recorded time. The queued work then needs neither the clock nor this.
    return _queue.run(
        [preferences = _preferences, entry = WatchHistoryEntry::recorded(std::move(channel), _clock.now())]() {
            return _record(preferences, entry);
        });
}

QCoro::Task<std::vector<WatchHistoryEntry>> LocalWatchHistoryRepository::_read(PreferenceStoreFuture preferences)
{
    const auto store = co_await preferences();
    std::vector<WatchHistoryEntry> entries;
    for (const QString &text : store->getStringList(preferenceKey).value_or(QStringList())) {
        if (auto entry = _decodeEntry(text))
            entries.push_back(std::move(*entry));
    }
    co_return entries;
}

QCoro::Task<> LocalWatchHistoryRepository::_record(PreferenceStoreFuture preferences, WatchHistoryEntry entry)
{
    const std::vector<WatchHistoryEntry> current = co_await _read(preferences);
    const qint64 channelId = entry.channel().id();
    QStringList texts{jsonTextForm(entry.toJson())};
    for (const WatchHistoryEntry &stored : current) {
        // The new entry already counts, so at most 49 stored ones follow. With 50 stored entries
        // of other channels the last is dropped; if one of the 50 is this channel, it is skipped
        // and the other 49 all stay.
        if (texts.size() == qsizetype(maxEntries))
            break;
        if (stored.channel().id() != channelId)
            texts.append(jsonTextForm(stored.toJson()));
    }
    const auto store = co_await preferences();
    store->setStringList(preferenceKey, texts);
}

std::optional<WatchHistoryEntry> LocalWatchHistoryRepository::_decodeEntry(const QString &text)
{
    try {
        const Json json = decodeJsonText(text.toStdString());
        if (!json.is_object())
            return std::nullopt;
        return WatchHistoryEntry::fromJson(json);
    } catch (const std::exception &) {
        return std::nullopt; // an unreadable element is skipped silently
    }
}

} // namespace kestrel
