/*
 * Serves a shared channel list to QML as flat rows, working out the number and the playing mark
 * whenever a role is read instead of storing them per row. A new list or number map resets the
 * whole model, while a new playing id only refreshes the rows it touches. The playing id is kept
 * across resets, so the two setters may be called in either order.
 */
#include "zap_channel_list_model.h"

#include <algorithm>

namespace kestrel {

ZapChannelListModel::ZapChannelListModel(QObject *parent) : QAbstractListModel(parent) {}

void ZapChannelListModel::setChannels(ChannelLineup::Channels channels,
                                      std::shared_ptr<const QHash<qint64, int>> numbers)
{
    // The number maps are compared by pointer, so an equal map in a new object still causes a
    // reset.
    if (channels == _channels && numbers == _numbers)
        return;
    beginResetModel();
    _channels = std::move(channels);
    _numbers = std::move(numbers);
    endResetModel();
}

void ZapChannelListModel::setPlayingChannelId(qint64 channelId)
{
    if (channelId == _playingChannelId)
        return;
    // The old row has to be looked up before the id is overwritten. Going from the channel in row
    // 2 to the one in row 5 refreshes 2, then 5; an id that is not listed gives -1 and is skipped.
    const int before = rowOf(_playingChannelId);
    _playingChannelId = channelId;
    for (const int row : {before, rowOf(channelId)}) {
        if (row >= 0)
            emit dataChanged(index(row), index(row), {PlayingRole});
    }
}

int ZapChannelListModel::rowOf(qint64 channelId) const
{
    if (!_channels)
        return -1;
    const auto it = std::ranges::find(*_channels, channelId, &Channel::id);
    return it == _channels->end() ? -1 : int(it - _channels->begin());
}

int ZapChannelListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() || !_channels ? 0 : int(_channels->size());
}

QVariant ZapChannelListModel::data(const QModelIndex &index, int role) const
{
    // Without a list rowCount is 0, so no index passes this check and the null list is not
    // dereferenced below.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Channel &channel = (*_channels)[std::size_t(index.row())];
    switch (role) {
    case NumberRole:
        return _numbers ? _numbers->value(channel.id()) : 0;
    case NameRole:
        return channel.name();
    case LogoUrlRole:
        return channel.logoUrl().value_or(QString());
    case PlayableRole:
        return channel.isPlayable();
    case PlayingRole:
        return channel.id() == _playingChannelId;
    default:
        return {};
    }
}

QHash<int, QByteArray> ZapChannelListModel::roleNames() const
{
    return {
        {NumberRole, "number"},     {NameRole, "name"},       {LogoUrlRole, "logoUrl"},
        {PlayableRole, "playable"}, {PlayingRole, "playing"},
    };
}

} // namespace kestrel
