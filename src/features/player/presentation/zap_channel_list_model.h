#pragma once

#include "features/channels/presentation/channel_lineup.h"

#include <QAbstractListModel>
#include <QHash>
#include <QtQml/qqmlregistration.h>

namespace kestrel {

// The rows of the player's channel list: the channels zapped through, each with its number in the catalogue
// (0 when the catalogue does not hold it), name, logo address, whether it can be played and whether it is
// the one playing.
class ZapChannelListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the player's zapping state")

public:
    enum Role {
        NumberRole = Qt::UserRole + 1,
        NameRole,
        LogoUrlRole,
        PlayableRole,
        PlayingRole,
    };
    Q_ENUM(Role)

    explicit ZapChannelListModel(QObject *parent = nullptr);

    // Shows channels, numbered by numbers (channel id to catalogue number); a reset only when the list or
    // the numbers are others than before.
    void setChannels(ChannelLineup::Channels channels, std::shared_ptr<const QHash<qint64, int>> numbers);
    // Marks the row of this channel as the one playing.
    void setPlayingChannelId(qint64 channelId);

    [[nodiscard]] const ChannelLineup::Channels &channels() const { return _channels; }
    // The row of the channel with this id, or -1.
    [[nodiscard]] int rowOf(qint64 channelId) const;

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

private:
    ChannelLineup::Channels _channels;
    std::shared_ptr<const QHash<qint64, int>> _numbers;
    qint64 _playingChannelId = 0;
};

} // namespace kestrel
