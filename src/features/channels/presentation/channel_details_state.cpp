/*
 * Feeds the page of one channel from three subscriptions: the app language, the favorite ids and
 * the channel's record. start() keeps the container and makes the first two; follow() makes the
 * third and builds the load state, again for each new non-zero id. The listeners store what they
 * receive, the page's fields are read from that, and the favorite mark is worked out again when
 * either the ids or the record change. Actions do nothing until the router, container or record
 * they need is there.
 */
#include "channel_details_state.h"

#include "channel_favorites.h"
#include "channels_providers.h"
#include "core/router/app_router.h"
#include "core/storage/app_language_controller.h"
#include "favorite_toggle_report.h"

namespace kestrel {

ChannelDetailsState::ChannelDetailsState(QObject *parent) : ScopedObject(parent) {}

ChannelDetailsState::~ChannelDetailsState() = default;

QString ChannelDetailsState::descriptionOf(const Channel &channel, const AppStrings &strings)
{
    if (channel.description())
        return *channel.description();
    return channel.isPlayable() ? QString() : strings.unavailableChannelDescription();
}

bool ChannelDetailsState::isFavoriteOf(const Channel &channel, const QSet<qint64> &favoriteIds)
{
    return favoriteIds.contains(channel.id()) || channel.isFavorite();
}

void ChannelDetailsState::start(ProviderContainer &container)
{
    _container = &container;
    _router = container.read(appRouterProvider);
    _language = container.listen(
        resolvedAppLanguageProvider,
        [this](AppLanguage language) {
            _strings = AppStrings::fromLanguage(language);
            // The description may be a localized text, so a language change has to make QML read
            // the channel's fields again.
            emit channelChanged();
        },
        true);
    _favoriteIds = container.listen(
        *container.read(channelFavoritesProvider).ids,
        [this](const QSet<qint64> &ids) {
            _favoriteIdSet = ids;
            // Without a record the mark is false, whatever the ids hold; the record's listener
            // works it out once the channel arrives.
            setFavorite(_channel && isFavoriteOf(*_channel, _favoriteIdSet));
        },
        true);
    // An id set before start() is followed from here, one set later from setChannelId, so the two
    // may come in either order. The strings and ids are subscribed first, ready for the record's
    // listener.
    if (_channelId != 0)
        follow();
}

void ChannelDetailsState::setChannelId(const QVariant &channelIdValue)
{
    // A value that does not convert to a whole number gives 0, which stands for no channel and is
    // not followed.
    const qint64 channelId = channelIdValue.toLongLong();
    if (channelId == _channelId)
        return;
    _channelId = channelId;
    emit channelIdChanged();
    if (_container && _channelId != 0)
        follow();
}

void ChannelDetailsState::follow()
{
    const auto provider = channelProvider(_channelId);

    // The record listens before the load state, so that a page that sees the data status finds the fields.
    _channel.reset();
    _record = _container->listen(
        provider,
        [this](const LoadState<Channel> &state) {
            // A state without a value leaves the stored record alone, so the fields stay filled.
            if (!state.hasValue())
                return;
            _channel = state.value();
            emit channelChanged();
            setFavorite(isFavoriteOf(*_channel, _favoriteIdSet));
        },
        true);
    // Still empty here means the new channel has no value yet and its listener emitted nothing, so
    // the page is told to drop the previous channel's fields and mark.
    if (!_channel) {
        emit channelChanged();
        setFavorite(false);
    }

    delete _loadState;
    _loadState = LoadStateHandle::follow(
        *_container, provider, [](const Channel &channel) { return QVariant(channel.id()); }, this);
    emit loadStateChanged();
}

void ChannelDetailsState::setFavorite(bool isFavorite)
{
    if (isFavorite == _isFavorite)
        return;
    _isFavorite = isFavorite;
    emit isFavoriteChanged();
}

QString ChannelDetailsState::name() const
{
    return _channel ? _channel->name() : QString();
}

QString ChannelDetailsState::categoryName() const
{
    return _channel ? _channel->categoryName().value_or(QString()) : QString();
}

QString ChannelDetailsState::logoUrl() const
{
    return _channel ? _channel->logoUrl().value_or(QString()) : QString();
}

QString ChannelDetailsState::description() const
{
    return _channel ? descriptionOf(*_channel, _strings) : QString();
}

bool ChannelDetailsState::isLive() const
{
    return _channel && _channel->isLive();
}

bool ChannelDetailsState::isPlayable() const
{
    return _channel && _channel->isPlayable();
}

bool ChannelDetailsState::isFavorite() const
{
    return _isFavorite;
}

void ChannelDetailsState::retry()
{
    if (_loadState)
        _loadState->retry();
}

void ChannelDetailsState::play()
{
    // isPlayable() is false without a record, so _channel holds a value in the next line.
    if (_router && isPlayable())
        _router->push(QStringLiteral("/player/%1").arg(_channel->id()));
}

void ChannelDetailsState::toggleFavorite()
{
    // The toggle may outlast this page; the QPointer turns null when the page is destroyed.
    if (_container && _channel)
        reportFavoriteToggle(_container->read(channelFavoritesProvider).toggle(*_container, *_channel), QPointer(this),
                             _channel->id());
}

void ChannelDetailsState::requestTvBack()
{
    // The router's pop takes the page off the stack at once and nothing can refuse it, so leaving needs no
    // wait; the flag stays set while the page animates out.
    if (!_router || _isLeaving)
        return;
    _isLeaving = true;
    _router->popOrGo(QStringLiteral("/home"));
}

} // namespace kestrel
