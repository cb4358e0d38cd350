#pragma once

#include "app_language.h"
#include "core/platform/device_locale.h"
#include "preference_controller.h"

namespace kestrel {

// The saved interface language; when none is saved, the device language if it is one of ours, else English.
class AppLanguageController final : public PreferenceController<AppLanguageController, AppLanguage>
{
public:
    static inline const QString preferenceKey = QStringLiteral("app_language");
    static QString encode(AppLanguage language) { return codeOf(language); }
    static AppLanguage decode(const QString &code, const Ref &ref)
    {
        return decodeAppLanguage(code).value_or(deviceLanguage(ref));
    }
    static AppLanguage deviceLanguage(const Ref &ref)
    {
        return appLanguageFromLocale(ref.read(deviceLocaleProvider)).value_or(AppLanguage::en);
    }
};

inline const AsyncNotifierProvider<AppLanguageController> appLanguageControllerProvider;

// The language every screen uses: the controller's value once loaded, until then (or when the store failed)
// the device language.
inline const Provider<AppLanguage> resolvedAppLanguageProvider(
    resolvedPreference<AppLanguage>(appLanguageControllerProvider, &AppLanguageController::deviceLanguage));

} // namespace kestrel
