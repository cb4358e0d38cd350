/*
 * Builds the channel catalogue as a chain of providers: the HTTP client and the interface language
 * give the API service, the service gives the repository, and the repository answers the three
 * fetching providers. Every link watches the one before it, so a change at the top works its way
 * down. The lineup stands apart and watches nothing, so it is untouched by such changes.
 */
#include "channels_providers.h"

#include "core/network/api_client.h"
#include "core/storage/app_language_controller.h"
#include "features/channels/data/channel_repository_impl.h"

namespace kestrel {

const Provider<std::shared_ptr<const ChannelApiService>> channelApiServiceProvider([](const Ref &ref) {
    return std::make_shared<const ChannelApiService>(ref.watch(httpClientProvider),
                                                     AppStrings::fromLanguage(ref.watch(resolvedAppLanguageProvider)));
});

const Provider<std::shared_ptr<ChannelRepository>> channelRepositoryProvider([](const Ref &ref) {
    return std::shared_ptr<ChannelRepository>(
        std::make_shared<ChannelRepositoryImpl>(ref.watch(channelApiServiceProvider)));
});

const FutureProvider<std::vector<ChannelCategory>> categoriesProvider([](Ref ref) {
    return ref.watch(channelRepositoryProvider)->fetchCategories();
});

const FutureProviderFamily<std::vector<Channel>, std::optional<qint64>> channelsProvider(
    [](Ref ref, const std::optional<qint64> &categoryId) {
        return ref.watch(channelRepositoryProvider)->fetchChannels(categoryId);
    });

const FutureProviderFamily<Channel, qint64> channelProvider([](Ref ref, const qint64 &id) {
    return ref.watch(channelRepositoryProvider)->fetchChannel(id);
});

const Provider<std::shared_ptr<ChannelLineup>> channelLineupProvider([](const Ref &) {
    return std::make_shared<ChannelLineup>();
});

std::optional<qint64> categoryKeyFromQml(const QVariant &categoryId)
{
    bool isNumber = false;
    // The flag decides, not the number: a failed conversion also returns 0, so without it an empty
    // variant would pass for category 0.
    const qint64 id = categoryId.toLongLong(&isNumber);
    return isNumber ? std::optional(id) : std::nullopt;
}

QVariant categoryKeyToQml(std::optional<qint64> categoryId)
{
    return categoryId ? QVariant(*categoryId) : QVariant();
}

} // namespace kestrel
