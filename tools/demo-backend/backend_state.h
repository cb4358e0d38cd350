#pragma once

#include "artwork.h"
#include "catalogue.h"
#include "config_document.h"
#include "control_state.h"
#include "live_timeline.h"
#include "media_encoder.h"
#include "playback_sessions.h"

namespace kestrel::demo {

// Everything the routes share; each part guards itself against concurrent request threads.
struct BackendState
{
    BackendState(CatalogueData catalogueData, std::filesystem::path cacheDir)
        : catalogue(std::move(catalogueData)), encoder(std::move(cacheDir))
    {}

    Catalogue catalogue;
    ConfigDocument config;
    PlaybackSessions sessions;
    FailurePlan failures;
    RequestLog log;
    LiveTimeline timeline;
    Artwork artwork;
    MediaEncoder encoder;
};

} // namespace kestrel::demo
