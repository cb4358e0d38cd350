#pragma once

#include "core/state/providers.h"
#include "features/channels/domain/models/playback_url.h"
#include "features/player/data/playback_manifest_validator.h"
#include "features/player/domain/watch_recorder.h"

#include <memory>

namespace kestrel {

// The manifest check over the shared HTTP client, in the interface language; remade when either changes.
extern const Provider<std::shared_ptr<const PlaybackManifestValidator>> playbackManifestValidatorProvider;

// Where a channel that was found playable is written down. The watch history plugs in here; until it does,
// nothing is recorded.
extern const Provider<std::shared_ptr<WatchRecorder>> watchRecorderProvider;

// The stream of one channel, keyed by channel id: a connectivity check of this moment (offline sends
// nothing), the channel, the play request and the manifest check, each awaited in turn; then the channel is
// recorded in the history without waiting for it. The outcome is kept for the run: a later subscriber gets it
// again without any request, until the entry is invalidated.
extern const FutureProviderFamily<PlaybackUrl, qint64> playbackUrlProvider;

} // namespace kestrel
