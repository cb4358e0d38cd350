#pragma once

#include "core/platform/settings_preference_store.h"
#include "core/storage/local_preferences.h"

namespace kestrel::testing {

// Points the application's preference store at a real file of the test's own.
inline ProviderOverride preferencesAt(const QString &path)
{
    return sharedPreferencesProvider.overrideWith([path](Ref) -> QCoro::Task<std::shared_ptr<PreferenceStore>> {
        co_return std::make_shared<SettingsPreferenceStore>(path);
    });
}

} // namespace kestrel::testing
