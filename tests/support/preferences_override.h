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

// A preference store that never opens: every attempt fails with "disk gone" (counted in attempts, if given).
inline ProviderOverride preferencesThatNeverOpen(int *attempts = nullptr)
{
    return sharedPreferencesProvider.overrideWith([attempts](Ref) -> QCoro::Task<std::shared_ptr<PreferenceStore>> {
        if (attempts)
            ++*attempts;
        throw std::runtime_error("disk gone");
        co_return std::shared_ptr<PreferenceStore>();
    });
}

} // namespace kestrel::testing
