#pragma once

#include "core/router/app_router.h"
#include "core/state/provider_container.h"

#include <vector>

namespace kestrel {

// Every location of the application and the screen that serves it.
[[nodiscard]] RouteTable appRoutes();

// Set to 0, every video player makes an mpv core of its own (no core is kept for the next player): for
// comparing channel switches with and without that reuse.
inline constexpr char mpvReuseEnvironmentVariable[] = "KESTREL_MPV_REUSE";

// What the composition root puts into every container of the application: its route table, the favorites the
// catalogue screens mark and toggle, and the video players' core reuse as the environment asks.
[[nodiscard]] std::vector<ProviderOverride> appProviderOverrides();

} // namespace kestrel
