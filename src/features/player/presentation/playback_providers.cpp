#include "playback_providers.h"

#include "core/errors/api_exception.h"
#include "core/network/api_client.h"
#include "core/network/network_status.h"
#include "core/storage/app_language_controller.h"
#include "features/channels/presentation/channels_providers.h"
#include "features/history/presentation/history_providers.h"
#include "player_logging.h"

namespace kestrel {

namespace {

// Runs on its own: the stream is handed over without waiting for the history, and a failure to record only
// shows in the log. Once recorded, the history list reads again, unless this run was superseded or the app is
// closing.
QCoro::Task<> recordWatchDetached(Ref ref, Channel channel)
{
    const qint64 id = channel.id();
    try {
        const std::shared_ptr<WatchHistoryRepository> history = ref.read(watchHistoryRepositoryProvider);
        co_await history->recordWatch(std::move(channel));
        if (ref.mounted())
            ref.invalidate(watchHistoryProvider);
    } catch (const std::exception &error) {
        qCWarning(lcPlayer) << "could not record channel" << id << "in the watch history:" << error.what();
    }
}

QCoro::Task<PlaybackUrl> requestPlayback(Ref ref, qint64 channelId)
{
    const AppStrings strings = AppStrings::fromLanguage(ref.watch(resolvedAppLanguageProvider));

    // The connectivity of this moment, never an answer kept from an earlier check.
    ref.invalidate(isOnlineProvider);
    if (!co_await ref.readFuture(isOnlineProvider))
        throw ApiException(strings.offlineReconnectToRequestPlaybackUrl());

    const std::shared_ptr<ChannelRepository> repository = ref.watch(channelRepositoryProvider);
    Channel channel = co_await repository->fetchChannel(channelId);
    PlaybackUrl playbackUrl = co_await repository->requestPlaybackUrl(channelId);

    const std::shared_ptr<const PlaybackManifestValidator> validator = ref.read(playbackManifestValidatorProvider);
    co_await validator->validate(playbackUrl);

    // A start overtaken meanwhile (the player zapped on) hands its stream to nobody: nothing was watched.
    if (ref.mounted())
        recordWatchDetached(ref, std::move(channel));
    co_return playbackUrl;
}

} // namespace

const Provider<std::shared_ptr<const PlaybackManifestValidator>> playbackManifestValidatorProvider([](const Ref &ref) {
    return std::make_shared<const PlaybackManifestValidator>(
        ref.watch(httpClientProvider), AppStrings::fromLanguage(ref.watch(resolvedAppLanguageProvider)));
});

const FutureProviderFamily<PlaybackUrl, qint64> playbackUrlProvider([](Ref ref, const qint64 &channelId) {
    return requestPlayback(std::move(ref), channelId);
});

} // namespace kestrel
