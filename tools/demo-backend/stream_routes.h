#pragma once

#include "backend_state.h"
#include "request_pipeline.h"

namespace kestrel::demo {

// The address a play answer hands out: an HLS master playlist, an MPD for a DASH channel, or the endless
// MPEG-TS answer of a channel switched to that kind.
[[nodiscard]] std::string streamUrl(const std::string &origin, const Channel &channel);
// Starts encoding the channel's stream (the first time) without waiting for it.
void prepareStream(BackendState &state, const Channel &channel);
// Endless live streams under /streams/{id}/, for holders of a playback token of that channel.
void addStreamRoutes(RequestPipeline &routes, BackendState &state);

} // namespace kestrel::demo
