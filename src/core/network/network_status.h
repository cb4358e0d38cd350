#pragma once

#include "connectivity_monitor.h"
#include "core/state/providers.h"

#include <memory>

namespace kestrel {

// The device's connectivity monitor, one for the application.
extern const Provider<std::shared_ptr<ConnectivityMonitor>> connectivityProvider;

// Online unless the list holds None: an empty list is online, [Mobile, None] is offline. "Online" only
// means that the device reports some connection; nothing is probed.
[[nodiscard]] bool connectivityResultsAreOnline(const QList<ConnectivityResult> &results);

// The online state when evaluated: one check of the monitor. A failed check is this provider's failure.
// Invalidate it before each use to get the state of that moment.
extern const FutureProvider<bool> isOnlineProvider;

// The online state of one check, then one value per change the monitor reports (repeats included). A failed
// check ends it with that failure, and changes are then not followed.
extern const StreamProvider<bool> isOnlineChangesProvider;

} // namespace kestrel
