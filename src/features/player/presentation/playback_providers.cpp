#include "playback_providers.h"

#include "core/errors/api_exception.h"
#include "core/network/api_client.h"
#include "core/network/network_status.h"
#include "core/storage/app_language_controller.h"
#include "features/channels/presentation/channels_providers.h"
#include "player_logging.h"

namespace kestrel {

namespace {

class NoWatchRecorder final : public WatchRecorder
{
public:
    QCoro::Task<void> recordWatch(Channel /*channel*/) override { co_return; }
};

// Runs on its own: the stream is handed over without waiting for the history, and a failure to record only
// shows in the log.
QCoro::Task<> recordWatchDetached(std::shared_ptr<WatchRecorder> recorder, Channel channel)
{
    const qint64 id = channel.id();
    try {
        co_await recorder->recordWatch(std::move(channel));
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

    recordWatchDetached(ref.read(watchRecorderProvider), std::move(channel));
    co_return playbackUrl;
}

} // namespace

const Provider<std::shared_ptr<const PlaybackManifestValidator>> playbackManifestValidatorProvider([](const Ref &ref) {
    return std::make_shared<const PlaybackManifestValidator>(
        ref.watch(httpClientProvider), AppStrings::fromLanguage(ref.watch(resolvedAppLanguageProvider)));
});

// The one place where the watch history plugs in.
const Provider<std::shared_ptr<WatchRecorder>> watchRecorderProvider([](const Ref &) -> std::shared_ptr<WatchRecorder> {
    return std::make_shared<NoWatchRecorder>();
});

const FutureProviderFamily<PlaybackUrl, qint64> playbackUrlProvider([](Ref ref, const qint64 &channelId) {
    return requestPlayback(std::move(ref), channelId);
});

} // namespace kestrel
