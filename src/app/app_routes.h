#pragma once

#include "core/router/app_router.h"
#include "core/state/provider_container.h"

#include <vector>

namespace kestrel {

// Every location of the application and the screen that serves it.
[[nodiscard]] RouteTable appRoutes();

// What the composition root puts into every container of the application: its route table.
[[nodiscard]] std::vector<ProviderOverride> appProviderOverrides();

} // namespace kestrel
