#pragma once

#include "backend_state.h"
#include "request_pipeline.h"

namespace kestrel::demo {

// /control/: arm failures, take channels off the air, publish configuration documents, read what clients
// sent, reset. Loopback clients only.
void addControlRoutes(RequestPipeline &routes, BackendState &state);

} // namespace kestrel::demo
