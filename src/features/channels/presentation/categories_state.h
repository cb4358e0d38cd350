#pragma once

#include "category_list_model.h"
#include "core/state/load_state_handle.h"
#include "core/state/scoped_object.h"

#include <QtQml/qqmlregistration.h>

#include <optional>

namespace kestrel {

// The catalogue's categories as a screen shows them, fed by categoriesProvider: the load state for the
// loading, error and retry panels (retry fetches them again), and the model of the loaded list, which keeps
// the last list while the provider refreshes or fails. Once a list is loaded, the load state's value is the
// model, so that a data view given that value alone has the list.
class CategoriesState : public kestrel::ScopedObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(kestrel::LoadStateHandle *loadState READ loadState NOTIFY loadStateChanged FINAL)
    Q_PROPERTY(kestrel::CategoryListModel *model READ model CONSTANT FINAL)

public:
    explicit CategoriesState(QObject *parent = nullptr);
    ~CategoriesState() override;

    // Follows the provider in this container.
    void start(ProviderContainer &container) override;

    [[nodiscard]] LoadStateHandle *loadState() const { return _loadState; }
    [[nodiscard]] CategoryListModel *model() const { return _model; }

signals:
    void loadStateChanged();

private:
    std::optional<ProviderSubscription> _categories;
    // The model holds a loaded list (now or before a refresh).
    bool _hasList = false;
    CategoryListModel *_model;
    LoadStateHandle *_loadState = nullptr;
};

} // namespace kestrel
