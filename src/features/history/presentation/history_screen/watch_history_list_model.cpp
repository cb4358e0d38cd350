/*
 * Turns the loaded history into rows for a QML view: setEntries swaps the whole list, and data
 * answers one role of one row, with the time already formatted as text.
 */
#include "watch_history_list_model.h"

namespace kestrel {

QString formatWatchedAt(const QDateTime &watchedAt, const QTimeZone &zone)
{
    return watchedAt.toTimeZone(zone).toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

WatchHistoryListModel::WatchHistoryListModel(QObject *parent) : QAbstractListModel(parent) {}

void WatchHistoryListModel::setEntries(std::vector<WatchHistoryEntry> entries)
{
    // The swap lies between the two reset calls, so views drop their old rows before they read new
    // ones.
    beginResetModel();
    _entries = std::move(entries);
    endResetModel();
}

int WatchHistoryListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(_entries.size());
}

QVariant WatchHistoryListModel::data(const QModelIndex &index, int role) const
{
    // Rejects an invalid index, a row past the end and an index with a parent, which keeps the
    // unchecked subscript below in range.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const WatchHistoryEntry &entry = _entries[size_t(index.row())];
    switch (role) {
    case ChannelIdRole:
        return entry.channel().id();
    case NameRole:
        return entry.channel().name();
    case WatchedAtRole:
        return formatWatchedAt(entry.watchedAt());
    default:
        return {};
    }
}

QHash<int, QByteArray> WatchHistoryListModel::roleNames() const
{
    return {
        {ChannelIdRole, "channelId"},
        {NameRole, "name"},
        {WatchedAtRole, "watchedAt"},
    };
}

} // namespace kestrel
