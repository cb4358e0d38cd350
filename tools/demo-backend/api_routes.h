#pragma once

#include "backend_state.h"
#include "request_pipeline.h"

namespace kestrel::demo {

// The public API: catalogue, play and heartbeat under /api/v1/, the configuration document at
// /api/app/config, the artwork under /media/ and the banner slots' ad pages under /ads/slots/.
void addApiRoutes(RequestPipeline &routes, BackendState &state);

} // namespace kestrel::demo
