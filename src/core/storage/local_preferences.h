#pragma once

#include "core/platform/preference_store.h"
#include "core/state/providers.h"

#include <memory>

namespace kestrel {

// The one way to the device's preference store: completes with the store once it is open.
extern const FutureProvider<std::shared_ptr<PreferenceStore>> sharedPreferencesProvider;

// Opens the store on the INI file at path. An unreadable file found there is logged as a warning, with the
// copy kept of it (or the failure to keep one, which holds every write back).
[[nodiscard]] std::shared_ptr<PreferenceStore> openPreferenceStore(const QString &path);

// The store as a service keeps it: each call waits for the store to open. Once the computation that made it
// has ended (the container went away), a call fails with StaleRefError instead of reaching a container that
// is gone.
using PreferenceStoreFuture = std::function<QCoro::Task<std::shared_ptr<PreferenceStore>>()>;
[[nodiscard]] PreferenceStoreFuture preferenceStoreFuture(const Ref &ref);

} // namespace kestrel
