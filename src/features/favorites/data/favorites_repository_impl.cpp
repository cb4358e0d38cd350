/*
 * Stores the favorite channels as a list of JSON strings in the preference store. The public
 * methods only queue work; the static coroutines do it, and both changes follow one path: read the
 * whole list, edit it in memory, write it all back through _save. Nothing is cached between calls.
 */
#include "favorites_repository_impl.h"

#include <algorithm>

namespace kestrel {

LocalFavoritesRepository::LocalFavoritesRepository(PreferenceStoreFuture preferences)
    : _preferences(std::move(preferences))
{}

QCoro::Task<std::vector<Channel>> LocalFavoritesRepository::fetchFavorites()
{
    // The lambda is a plain function that returns the task of a static coroutine. The coroutine
    // takes its parameters by value into its own frame, so it does not depend on the captures
    // while it is suspended.
    return _queue.run([preferences = _preferences]() { return _read(preferences); });
}

QCoro::Task<> LocalFavoritesRepository::addFavorite(Channel channel)
{
    return _queue.run(
        [preferences = _preferences, channel = std::move(channel)]() { return _add(preferences, channel); });
}

QCoro::Task<> LocalFavoritesRepository::removeFavorite(qint64 channelId)
{
    return _queue.run([preferences = _preferences, channelId]() { return _remove(preferences, channelId); });
}

QCoro::Task<std::vector<Channel>> LocalFavoritesRepository::_read(PreferenceStoreFuture preferences)
{
    const auto store = co_await preferences();
    std::vector<Channel> channels;
    // A key that was never written reads as an empty list, not as an error.
    for (const QString &text : store->getStringList(preferenceKey).value_or(QStringList())) {
        if (auto channel = _decodeChannel(text))
            channels.push_back(std::move(*channel));
    }
    co_return channels;
}

QCoro::Task<> LocalFavoritesRepository::_add(PreferenceStoreFuture preferences, Channel channel)
{
    // Calls _read directly instead of fetchFavorites: this already runs inside the queue, and a
    // queued read would wait for the very operation that awaits it.
    const std::vector<Channel> current = co_await _read(preferences);
    std::vector<Channel> updated{channel.copyWith(true)};
    // Skipping the same id makes a repeated add a move to the front: with 5, 3, 8 stored, adding 3
    // leaves 3, 5, 8, and 3 carries the new channel's data.
    std::copy_if(current.begin(), current.end(), std::back_inserter(updated),
                 [&](const Channel &stored) { return stored.id() != channel.id(); });
    co_await _save(std::move(preferences), std::move(updated));
}

QCoro::Task<> LocalFavoritesRepository::_remove(PreferenceStoreFuture preferences, qint64 channelId)
{
    std::vector<Channel> channels = co_await _read(preferences);
    std::erase_if(channels, [&](const Channel &stored) { return stored.id() == channelId; });
    co_await _save(std::move(preferences), std::move(channels));
}

QCoro::Task<> LocalFavoritesRepository::_save(PreferenceStoreFuture preferences, std::vector<Channel> channels)
{
    const auto store = co_await preferences();
    QStringList texts;
    texts.reserve(static_cast<qsizetype>(channels.size()));
    for (const Channel &channel : channels)
        texts.append(jsonTextForm(channel.toJson()));
    store->setStringList(preferenceKey, texts);
}

std::optional<Channel> LocalFavoritesRepository::_decodeChannel(const QString &text)
{
    try {
        const Json json = decodeJsonText(text.toStdString());
        if (!json.is_object())
            return std::nullopt;
        // The flag is set whatever the stored text says, because being in this list is what makes
        // a channel a favorite.
        return Channel::fromJson(json).copyWith(true);
    } catch (const std::exception &) {
        return std::nullopt; // an unreadable element is skipped silently
    }
}

const Provider<std::shared_ptr<FavoritesRepository>> favoritesRepositoryProvider([](const Ref &ref) {
    return std::shared_ptr<FavoritesRepository>(std::make_shared<LocalFavoritesRepository>(preferenceStoreFuture(ref)));
});

} // namespace kestrel
