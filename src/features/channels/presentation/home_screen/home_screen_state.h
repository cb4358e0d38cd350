#pragma once

#include "core/state/provider_container.h"
#include "core/state/scoped_object.h"

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace kestrel {

// What the home screen remembers while it is on the stack: the search text exactly as typed and the selected
// category (null for all channels), independent of each other, and its refresh action.
class HomeScreenState : public kestrel::ScopedObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged FINAL)
    // Null (or anything but a whole number) selects all channels.
    Q_PROPERTY(QVariant selectedCategoryId READ selectedCategoryId WRITE setSelectedCategoryId NOTIFY
                   selectedCategoryIdChanged FINAL)

public:
    explicit HomeScreenState(QObject *parent = nullptr);

    // Acts on the providers of this container.
    void start(ProviderContainer &container) override { _container = &container; }

    [[nodiscard]] QString query() const { return _query; }
    void setQuery(const QString &query);
    [[nodiscard]] QVariant selectedCategoryId() const;
    void setSelectedCategoryId(const QVariant &categoryId);

    // Fetches the categories and the selected category's channels again (the lists of other categories stay
    // cached) and forces a refresh of the ads configuration. Waits for nothing and cannot fail.
    Q_INVOKABLE void refresh();

signals:
    void queryChanged();
    void selectedCategoryIdChanged();

private:
    ProviderContainer *_container = nullptr;
    QString _query;
    std::optional<qint64> _selectedCategoryId;
};

} // namespace kestrel
