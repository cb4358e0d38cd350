#pragma once

#include "core/state/providers.h"
#include "http_client.h"

#include <memory>

namespace kestrel {

// The one HTTP client that every API call uses: based at the configured API base URL, closed when the
// container goes away.
extern const Provider<std::shared_ptr<HttpClient>> httpClientProvider;

} // namespace kestrel
