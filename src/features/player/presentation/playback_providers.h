#pragma once

#include "core/state/providers.h"
#include "features/channels/domain/models/playback_url.h"
#include "features/player/data/playback_manifest_validator.h"

#include <memory>

namespace kestrel {

// The manifest check over the shared HTTP client, in the interface language; remade when either changes.
extern const Provider<std::shared_ptr<const PlaybackManifestValidator>> playbackManifestValidatorProvider;

// The stream of one channel, keyed by channel id: a connectivity check of this moment (offline sends
// nothing), the channel, the play request and the manifest check, each awaited in turn; then the channel is
// recorded in the watch history without waiting for it, and the history list reads again. The outcome is kept for the
// run: a later subscriber gets it again without any request, until the entry is invalidated.
extern const FutureProviderFamily<PlaybackUrl, qint64> playbackUrlProvider;

} // namespace kestrel
