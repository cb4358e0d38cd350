#pragma once

#include "backend_state.h"
#include "request_pipeline.h"

namespace kestrel::demo {

// The public API: catalogue, play and heartbeat under /api/v1/, the configuration document at
// /api/app/config, and the artwork under /media/.
void addApiRoutes(RequestPipeline &routes, BackendState &state);

} // namespace kestrel::demo
