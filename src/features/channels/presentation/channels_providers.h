#pragma once

#include "core/state/providers.h"
#include "features/channels/data/channel_api_service.h"
#include "features/channels/domain/channel_repository.h"
#include "features/channels/presentation/channel_lineup.h"

#include <QVariant>

#include <memory>
#include <optional>
#include <vector>

namespace kestrel {

// The API service for the shared client and the interface language: a new language makes a new service,
// and with it every catalogue value is fetched again.
extern const Provider<std::shared_ptr<const ChannelApiService>> channelApiServiceProvider;
extern const Provider<std::shared_ptr<ChannelRepository>> channelRepositoryProvider;

// The catalogue as the screens show it, cached until invalidated.
extern const FutureProvider<std::vector<ChannelCategory>> categoriesProvider;
// Keyed by category id; the absent key holds every channel.
extern const FutureProviderFamily<std::vector<Channel>, std::optional<qint64>> channelsProvider;
extern const FutureProviderFamily<Channel, qint64> channelProvider;

// The list the player was opened from and the channel played before; one for the whole run.
extern const Provider<std::shared_ptr<ChannelLineup>> channelLineupProvider;

// A category id as QML holds it and as the key of channelsProvider: a whole number, or null for all channels
// (anything else reads as null).
[[nodiscard]] std::optional<qint64> categoryKeyFromQml(const QVariant &categoryId);
[[nodiscard]] QVariant categoryKeyToQml(std::optional<qint64> categoryId);

} // namespace kestrel
