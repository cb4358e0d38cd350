#pragma once

#include "channel_search_index.h"

#include <QAbstractListModel>
#include <QSet>
#include <QtQml/qqmlregistration.h>

namespace kestrel {

// The channels a grid shows: a list set once from C++ (shared, never copied) filtered by the search text.
// Each row is one card; its favorite flag is the favorite-id set or the channel's own flag. A new list or a
// new result resets the model; a new favorite set only changes the favorite role of the rows it affects.
class ChannelListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged FINAL)
    Q_PROPERTY(int count READ count NOTIFY countChanged FINAL)
    // Which empty panel an empty result calls for: a search that matched nothing (the trimmed query is not
    // empty), or a list without channels. A screen that passes its own list keeps its own message for both.
    Q_PROPERTY(EmptyMessageKind emptyMessageKind READ emptyMessageKind NOTIFY emptyMessageKindChanged FINAL)

public:
    enum Role {
        ChannelIdRole = Qt::UserRole + 1,
        NameRole,
        LogoUrlRole,
        IsLiveRole,
        IsFavoriteRole,
        CategoryNameRole,
    };
    Q_ENUM(Role)

    enum class EmptyMessageKind { NoChannels, NoMatches };
    Q_ENUM(EmptyMessageKind)

    explicit ChannelListModel(QObject *parent = nullptr);

    // Replaces the whole list (null means no channels); the current search applies to it.
    void setChannels(ChannelSearchIndex::Channels channels);
    [[nodiscard]] const ChannelSearchIndex::Channels &channels() const { return _index.channels(); }
    void setFavoriteChannelIds(QSet<qint64> ids);

    [[nodiscard]] QString query() const { return _query; }
    void setQuery(const QString &query);
    [[nodiscard]] int count() const { return int(_rows.size()); }
    [[nodiscard]] EmptyMessageKind emptyMessageKind() const;

    // The channel shown at row (of the filtered list); row must be valid.
    [[nodiscard]] const Channel &channelAt(int row) const;

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

signals:
    void queryChanged();
    void countChanged();
    void emptyMessageKindChanged();

private:
    [[nodiscard]] bool isFavorite(const Channel &channel) const;
    // Shows rows in place of the current ones; a reset only when they differ.
    void show(std::vector<int> rows);

    ChannelSearchIndex _index;
    QSet<qint64> _favoriteIds;
    QString _query;
    // The normalized query that _rows were filtered with.
    QString _filteredWith;
    // Positions in the list of the channels shown, in list order.
    std::vector<int> _rows;
};

} // namespace kestrel
