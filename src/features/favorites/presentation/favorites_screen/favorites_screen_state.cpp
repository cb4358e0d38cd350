#include "favorites_screen_state.h"

#include "features/favorites/presentation/favorites_controller.h"

namespace kestrel {

FavoritesScreenState::FavoritesScreenState(QObject *parent) : ScopedObject(parent) {}

FavoritesScreenState::~FavoritesScreenState() = default;

QVariant FavoritesScreenState::channels() const
{
    return _channels ? QVariant::fromValue(_channels) : QVariant();
}

void FavoritesScreenState::start(ProviderContainer &container)
{
    using State = LoadState<std::vector<Channel>>;
    // The list listens before the load state, so that a screen that sees the data status finds the list
    // already here.
    _favorites = container.listen(
        favoritesControllerProvider,
        [this](const State &state) {
            // A reload keeps the value it had: copied once per new list, not on each change around it.
            if (state.hasValue() && (!_channels || state.status() == State::Status::Data)) {
                _channels = std::make_shared<const std::vector<Channel>>(state.value());
                emit channelsChanged();
            }
        },
        true);

    delete _loadState;
    _loadState = LoadStateHandle::follow(
        container, favoritesControllerProvider,
        [](const std::vector<Channel> &channels) { return QVariant(qsizetype(channels.size())); }, this);
    emit loadStateChanged();
}

} // namespace kestrel
