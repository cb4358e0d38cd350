#pragma once

#include "core/state/serial_task_queue.h"
#include "core/storage/local_preferences.h"
#include "features/favorites/domain/favorites_repository.h"

#include <memory>
#include <optional>

namespace kestrel {

// Favorites in the preference store under "local_favorite_channels": a list of strings, each the JSON text
// of one channel, element 0 the newest. Elements that do not decode are skipped on reading and dropped by
// the next write. Every read goes to the store, and the operations run one after another, so that two
// quick changes (each a read-change-write of the whole list) never lose one another.
class LocalFavoritesRepository final : public FavoritesRepository
{
public:
    static inline const QString preferenceKey = QStringLiteral("local_favorite_channels");

    explicit LocalFavoritesRepository(PreferenceStoreFuture preferences);

    QCoro::Task<std::vector<Channel>> fetchFavorites() override;
    QCoro::Task<> addFavorite(Channel channel) override;
    QCoro::Task<> removeFavorite(qint64 channelId) override;

private:
    // The operations themselves, run in turn by the public ones; they own copies of what they use, not this.
    static QCoro::Task<std::vector<Channel>> _read(PreferenceStoreFuture preferences);
    static QCoro::Task<> _add(PreferenceStoreFuture preferences, Channel channel);
    static QCoro::Task<> _remove(PreferenceStoreFuture preferences, qint64 channelId);
    static QCoro::Task<> _save(PreferenceStoreFuture preferences, std::vector<Channel> channels);
    [[nodiscard]] static std::optional<Channel> _decodeChannel(const QString &text);

    PreferenceStoreFuture _preferences;
    SerialTaskQueue _queue;
};

extern const Provider<std::shared_ptr<FavoritesRepository>> favoritesRepositoryProvider;

} // namespace kestrel
