#include "categories_state.h"

#include "channels_providers.h"
#include "core/state/provider_scope.h"

#include <QQmlEngine>

namespace kestrel {

CategoriesState::CategoriesState(QObject *parent) : QObject(parent), _model(new CategoryListModel(this)) {}

CategoriesState::~CategoriesState() = default;

void CategoriesState::componentComplete()
{
    start(provider_scope::containerFor(qmlEngine(this)));
}

void CategoriesState::start(ProviderContainer &container)
{
    // The model listens before the load state, so that a screen that sees the data status finds the list
    // already in it.
    _categories = container.listen(
        categoriesProvider,
        [this](const LoadState<std::vector<ChannelCategory>> &state) {
            // Copied once per loaded value, not on each change of the state around it (a refresh or a failure
            // keeps the value it had).
            if (state.hasValue()
                && (!_hasList || state.status() == LoadState<std::vector<ChannelCategory>>::Status::Data)) {
                _model->setCategories(state.value());
                _hasList = true;
            }
        },
        true);

    delete _loadState;
    _loadState = LoadStateHandle::follow(
        container, categoriesProvider,
        [](const std::vector<ChannelCategory> &categories) { return QVariant(qsizetype(categories.size())); }, this);
    emit loadStateChanged();
}

} // namespace kestrel
