#pragma once

#include "features/history/domain/models/watch_history_entry.h"

#include <QAbstractListModel>
#include <QTimeZone>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace kestrel {

// The moment an entry was played as its row shows it, in zone: "yyyy-MM-dd HH:mm" on the 24-hour clock, the
// year padded to four digits ("2024-03-05 07:09"). An entry read without a time holds the epoch, shown in
// zone like any other time.
[[nodiscard]] QString formatWatchedAt(const QDateTime &watchedAt, const QTimeZone &zone = QTimeZone::systemTimeZone());

// The watch history as rows, in the order given (newest first): the channel's id and name, and when it was
// played in the device's time zone.
class WatchHistoryListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the history screen's state")

public:
    enum Role {
        ChannelIdRole = Qt::UserRole + 1,
        NameRole,
        WatchedAtRole,
    };
    Q_ENUM(Role)

    explicit WatchHistoryListModel(QObject *parent = nullptr);

    // Replaces every row.
    void setEntries(std::vector<WatchHistoryEntry> entries);
    [[nodiscard]] const std::vector<WatchHistoryEntry> &entries() const { return _entries; }

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

private:
    std::vector<WatchHistoryEntry> _entries;
};

} // namespace kestrel
