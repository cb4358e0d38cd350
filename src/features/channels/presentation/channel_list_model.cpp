/*
 * Maps rows to channels in two steps: _rows holds positions, and the index holds the list they
 * point into. A new list rebuilds both under the current filter, a new query replaces only _rows,
 * and a new favorite set touches neither. Positions mean nothing for another list, so index and
 * rows have to change together inside one model reset.
 */
#include "channel_list_model.h"

namespace kestrel {

ChannelListModel::ChannelListModel(QObject *parent) : QAbstractListModel(parent) {}

void ChannelListModel::setChannels(ChannelSearchIndex::Channels channels)
{
    // Null is let through on purpose: the index swaps it for an empty list of its own, so the
    // pointers would not compare equal anyway.
    if (channels && channels == _index.channels())
        return;
    const int countBefore = count();
    beginResetModel();
    _index = ChannelSearchIndex(std::move(channels));
    _rows = _index.matches(_filteredWith);
    endResetModel();
    if (count() != countBefore)
        emit countChanged();
}

void ChannelListModel::setFavoriteChannelIds(QSet<qint64> ids)
{
    if (ids == _favoriteIds)
        return;
    // Ends up with the ids that are in exactly one of the two sets: new {1, 2} and old {2, 3}
    // unite to {1, 2, 3}, and taking away the shared {2} leaves {1, 3}.
    QSet<qint64> changed = ids;
    changed.unite(_favoriteIds).subtract(QSet<qint64>(ids).intersect(_favoriteIds));
    _favoriteIds = std::move(ids);

    // One signal per run of consecutive rows whose flag changed; a channel that is a favorite by its own
    // flag does not change.
    const auto changedAt = [&](int row) {
        const Channel &channel = channelAt(row);
        return !channel.isFavorite() && changed.contains(channel.id());
    };
    for (int row = 0; row < count(); ++row) {
        if (!changedAt(row))
            continue;
        // Changed rows 0, 1 and 3 give two signals, 0 to 1 and 3 alone.
        int last = row;
        while (last + 1 < count() && changedAt(last + 1))
            ++last;
        emit dataChanged(index(row), index(last), {IsFavoriteRole});
        row = last;
    }
}

void ChannelListModel::setQuery(const QString &query)
{
    if (query == _query)
        return;
    const EmptyMessageKind kindBefore = emptyMessageKind();
    _query = query;
    // Typing only a trailing space changes the query but not its normalized form, so the rows stay
    // and just queryChanged is emitted.
    const QString normalized = ChannelSearchIndex::normalizedQuery(query);
    if (normalized != _filteredWith) {
        // A query that extends the previous one can only match a part of the previous result.
        const bool narrows = !_filteredWith.isEmpty() && normalized.contains(_filteredWith);
        std::vector<int> rows = _index.matches(normalized, narrows ? &_rows : nullptr);
        // Stored before show, so that a handler of the reset or of countChanged reads an
        // emptyMessageKind that fits the new rows.
        _filteredWith = normalized;
        show(std::move(rows));
    }
    emit queryChanged();
    if (emptyMessageKind() != kindBefore)
        emit emptyMessageKindChanged();
}

void ChannelListModel::show(std::vector<int> rows)
{
    // Equal rows skip the reset, which would make views rebuild their cards and lose their place.
    if (rows == _rows)
        return;
    const int countBefore = count();
    beginResetModel();
    _rows = std::move(rows);
    endResetModel();
    if (count() != countBefore)
        emit countChanged();
}

ChannelListModel::EmptyMessageKind ChannelListModel::emptyMessageKind() const
{
    return _filteredWith.isEmpty() ? EmptyMessageKind::NoChannels : EmptyMessageKind::NoMatches;
}

const Channel &ChannelListModel::channelAt(int row) const
{
    // With _rows {0, 4, 7}, row 2 is the channel at position 7. Neither step checks its range.
    return (*_index.channels())[std::size_t(_rows[std::size_t(row)])];
}

bool ChannelListModel::isFavorite(const Channel &channel) const
{
    return channel.isFavorite() || _favoriteIds.contains(channel.id());
}

int ChannelListModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: only the invisible root has rows.
    return parent.isValid() ? 0 : count();
}

QVariant ChannelListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Channel &channel = channelAt(index.row());
    switch (role) {
    case ChannelIdRole:
        return channel.id();
    case Qt::DisplayRole:
    case NameRole:
        return channel.name();
    case LogoUrlRole:
        return channel.logoUrl().value_or(QString());
    case IsLiveRole:
        return channel.isLive();
    case IsFavoriteRole:
        return isFavorite(channel);
    case CategoryNameRole:
        return channel.categoryName().value_or(QString());
    default:
        return {};
    }
}

QHash<int, QByteArray> ChannelListModel::roleNames() const
{
    return {
        {ChannelIdRole, "channelId"},   {NameRole, "name"},
        {LogoUrlRole, "logoUrl"},       {IsLiveRole, "isLive"},
        {IsFavoriteRole, "isFavorite"}, {CategoryNameRole, "categoryName"},
    };
}

} // namespace kestrel
