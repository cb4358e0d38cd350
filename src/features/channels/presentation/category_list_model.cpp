/*
 * Offers the categories to QML as a flat, read-only list together with the sum of their channel
 * counts. The list is replaced as a whole through a model reset, and the two totals are announced
 * separately, after the reset.
 */
#include "category_list_model.h"

#include <numeric>

namespace kestrel {

CategoryListModel::CategoryListModel(QObject *parent) : QAbstractListModel(parent) {}

void CategoryListModel::setCategories(std::vector<ChannelCategory> categories)
{
    // Both old values are taken before the list is replaced, so that each signal is sent only for
    // a real change.
    const int countBefore = count();
    const qint64 totalBefore = _totalChannelCount;
    beginResetModel();
    _categories = std::move(categories);
    // Summed once per list, inside the reset, so the total already fits the new rows when views
    // read again. Counts of 12 and 30 give 42.
    _totalChannelCount
        = std::accumulate(_categories.begin(), _categories.end(), qint64(0),
                          [](qint64 sum, const ChannelCategory &category) { return sum + category.channelsCount(); });
    endResetModel();
    if (count() != countBefore)
        emit countChanged();
    if (_totalChannelCount != totalBefore)
        emit totalChannelCountChanged();
}

int CategoryListModel::rowCount(const QModelIndex &parent) const
{
    // Only the invisible root has rows; a category has no children.
    return parent.isValid() ? 0 : count();
}

QVariant CategoryListModel::data(const QModelIndex &index, int role) const
{
    // Rejects invalid indexes, those of another model and rows out of range, which makes the
    // unchecked vector access below valid.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const ChannelCategory &category = _categories[size_t(index.row())];
    switch (role) {
    case CategoryIdRole:
        return category.id();
    case NameRole:
        return category.name();
    case ChannelsCountRole:
        return category.channelsCount();
    case IconUrlRole:
        // A category without an icon gives empty text rather than an undefined value, so QML can
        // treat the role as a string.
        return category.iconUrl().value_or(QString());
    default:
        return {};
    }
}

QHash<int, QByteArray> CategoryListModel::roleNames() const
{
    return {
        {CategoryIdRole, "categoryId"},
        {NameRole, "name"},
        {ChannelsCountRole, "channelsCount"},
        {IconUrlRole, "iconUrl"},
    };
}

} // namespace kestrel
