#include "channels_list_state.h"

#include "channel_favorites.h"
#include "channels_providers.h"
#include "favorite_toggle_report.h"

#include <algorithm>

namespace kestrel {

ChannelsListState::ChannelsListState(QObject *parent) : ScopedObject(parent), _model(new ChannelListModel(this)) {}

ChannelsListState::~ChannelsListState() = default;

void ChannelsListState::start(ProviderContainer &container)
{
    _container = &container;
    _favoriteIds = _container->listen(
        *_container->read(channelFavoritesProvider).ids,
        [this](const QSet<qint64> &ids) { _model->setFavoriteChannelIds(ids); }, true);
    follow();
}

QVariant ChannelsListState::categoryId() const
{
    return categoryKeyToQml(_categoryId);
}

void ChannelsListState::setCategoryId(const QVariant &categoryId)
{
    const std::optional<qint64> key = categoryKeyFromQml(categoryId);
    if (key == _categoryId)
        return;
    _categoryId = key;
    emit categoryIdChanged();
    if (_container)
        follow();
}

QVariant ChannelsListState::channels() const
{
    return _given ? QVariant::fromValue(_given) : QVariant();
}

void ChannelsListState::setChannels(const QVariant &channels)
{
    auto given = channels.metaType() == QMetaType::fromType<ChannelSearchIndex::Channels>()
        ? channels.value<ChannelSearchIndex::Channels>()
        : nullptr;
    if (given == _given)
        return;
    const bool sourceChanged = !given != !_given;
    _given = std::move(given);
    emit channelsChanged();
    // A given list is in the model at once, before QML builds the grid over it.
    if (_container && sourceChanged)
        follow();
    else if (_given)
        _model->setChannels(_given);
}

void ChannelsListState::follow()
{
    if (_given) {
        _channels.reset();
        delete _loadState;
        _loadState = nullptr;
        _model->setChannels(_given);
        emit loadStateChanged();
        return;
    }

    const auto provider = channelsProvider(_categoryId);

    // Another category's list never stays on screen. The model listens before the load state, so that a
    // screen that sees the data status finds the list already in it.
    _model->setChannels(nullptr);
    _hasList = false;
    _channels = _container->listen(
        provider,
        [this](const LoadState<std::vector<Channel>> &state) {
            // The list is copied into the model once per loaded value, not on each change of the state
            // around it (a refresh or a failure keeps the value it had).
            if (state.hasValue() && (!_hasList || state.status() == LoadState<std::vector<Channel>>::Status::Data)) {
                _model->setChannels(std::make_shared<const std::vector<Channel>>(state.value()));
                _hasList = true;
            }
        },
        true);

    delete _loadState;
    _loadState = LoadStateHandle::follow(
        *_container, provider,
        [](const std::vector<Channel> &channels) { return QVariant(qsizetype(channels.size())); }, this);
    emit loadStateChanged();
}

void ChannelsListState::refresh()
{
    if (!_container || !_loadState)
        return;
    _loadState->retry();
    _container->read(channelFavoritesProvider).reload(*_container);
}

void ChannelsListState::toggleFavorite(qint64 channelId)
{
    const auto &channels = _model->channels();
    if (!_container || !channels)
        return;
    const auto channel = std::ranges::find(*channels, channelId, &Channel::id);
    if (channel == channels->end())
        return;
    reportFavoriteToggle(_container->read(channelFavoritesProvider).toggle(*_container, *channel), QPointer(this),
                         channelId);
}

void ChannelsListState::recordLineup() const
{
    const auto &channels = _model->channels();
    if (!_container || !channels)
        return;
    auto lineup = _container->read(channelLineupProvider);
    // Without a search every channel is shown: the list itself is shared, not copied.
    if (_model->count() == int(channels->size())) {
        lineup->record(channels);
        return;
    }
    std::vector<Channel> shown;
    shown.reserve(_model->count());
    for (int row = 0; row < _model->count(); ++row)
        shown.push_back(_model->channelAt(row));
    lineup->record(std::make_shared<const std::vector<Channel>>(std::move(shown)));
}

} // namespace kestrel
