#include "channels_list_state.h"

#include "channels_providers.h"
#include "core/state/provider_scope.h"

#include <QQmlEngine>

namespace kestrel {

ChannelsListState::ChannelsListState(QObject *parent) : QObject(parent), _model(new ChannelListModel(this)) {}

ChannelsListState::~ChannelsListState() = default;

void ChannelsListState::componentComplete()
{
    start(provider_scope::containerFor(qmlEngine(this)));
}

void ChannelsListState::start(ProviderContainer &container)
{
    _container = &container;
    follow();
}

QVariant ChannelsListState::categoryId() const
{
    return _categoryId ? QVariant(*_categoryId) : QVariant();
}

void ChannelsListState::setCategoryId(const QVariant &categoryId)
{
    bool isNumber = false;
    const qint64 id = categoryId.toLongLong(&isNumber);
    const std::optional<qint64> key = isNumber ? std::optional(id) : std::nullopt;
    if (key == _categoryId)
        return;
    _categoryId = key;
    emit categoryIdChanged();
    if (_container)
        follow();
}

void ChannelsListState::follow()
{
    const auto provider = channelsProvider(_categoryId);
    delete _loadState;
    _loadState = LoadStateHandle::follow(
        *_container, provider,
        [](const std::vector<Channel> &channels) { return QVariant(qsizetype(channels.size())); }, this);
    emit loadStateChanged();

    // Another category's list never stays on screen.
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
}

void ChannelsListState::refresh()
{
    if (_loadState)
        _loadState->retry();
}

} // namespace kestrel
