#pragma once

#include "core/state/providers.h"

#include <functional>

namespace kestrel {

// Ends the run as closing the window does: the event loop stops, then the entry takes the pages down (a
// player among them ends its session and starts its "stopped" report), lets the requests still running end
// (2 s at most), then takes the state container down. A termination signal quits through this too.
using QuitApplication = std::function<void()>;

// The platform's quit, one for the application (tests put a recorder in its place).
extern const Provider<QuitApplication> quitApplicationProvider;

} // namespace kestrel
