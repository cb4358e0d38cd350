#include "categories_state.h"

#include "channels_providers.h"

namespace kestrel {

CategoriesState::CategoriesState(QObject *parent) : ScopedObject(parent), _model(new CategoryListModel(this)) {}

CategoriesState::~CategoriesState() = default;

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
        [this](const std::vector<ChannelCategory> &) { return QVariant::fromValue(_model); }, this);
    emit loadStateChanged();
}

} // namespace kestrel
