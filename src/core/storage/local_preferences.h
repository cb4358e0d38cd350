#pragma once

#include "core/platform/preference_store.h"
#include "core/state/providers.h"

#include <memory>

namespace kestrel {

// The one way to the device's preference store: completes with the store once it is open.
extern const FutureProvider<std::shared_ptr<PreferenceStore>> sharedPreferencesProvider;

} // namespace kestrel
