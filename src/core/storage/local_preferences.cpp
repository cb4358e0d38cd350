/*
 * Opens the settings-backed preference store at its default path behind a provider, and wraps the
 * access to it in a callable.
 */
#include "local_preferences.h"

#include "core/platform/settings_preference_store.h"

namespace kestrel {

const FutureProvider<std::shared_ptr<PreferenceStore>> sharedPreferencesProvider(
    [](Ref) -> QCoro::Task<std::shared_ptr<PreferenceStore>> {
        co_return std::make_shared<SettingsPreferenceStore>(SettingsPreferenceStore::defaultPath());
    });

PreferenceStoreFuture preferenceStoreFuture(const Ref &ref)
{
    // ref is captured by value: the callable may outlive the caller's Ref, and a captured
    // reference would then dangle.
    return [ref]() { return ref.readFuture(sharedPreferencesProvider); };
}

} // namespace kestrel
