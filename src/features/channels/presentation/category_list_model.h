#pragma once

#include "features/channels/domain/models/channel_category.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace kestrel {

// The categories a screen shows, one row per card, in the order of the catalogue. A new list resets it.
class CategoryListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("filled by CategoriesState")
    Q_PROPERTY(int count READ count NOTIFY countChanged FINAL)
    // The sum of the categories' channel counts (the count of an "All" entry).
    Q_PROPERTY(qint64 totalChannelCount READ totalChannelCount NOTIFY totalChannelCountChanged FINAL)

public:
    enum Role {
        CategoryIdRole = Qt::UserRole + 1,
        NameRole,
        ChannelsCountRole,
        // The image's address, empty without one.
        IconUrlRole,
    };
    Q_ENUM(Role)

    explicit CategoryListModel(QObject *parent = nullptr);

    void setCategories(std::vector<ChannelCategory> categories);

    [[nodiscard]] int count() const { return int(_categories.size()); }
    [[nodiscard]] qint64 totalChannelCount() const { return _totalChannelCount; }

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();
    void totalChannelCountChanged();

private:
    std::vector<ChannelCategory> _categories;
    qint64 _totalChannelCount = 0;
};

} // namespace kestrel
