#pragma once

#include "app_view_mode.h"
#include "preference_controller.h"

namespace kestrel {

// The saved interface form, or none before the user has chosen one (a first start).
class AppViewModeController final
    : public PreferenceController<AppViewModeController, std::optional<AppViewMode>, AppViewMode>
{
public:
    static inline const QString preferenceKey = QStringLiteral("app_view_mode");
    static QString encode(AppViewMode mode) { return codeOf(mode); }
    static std::optional<AppViewMode> decode(const QString &code, const Ref &) { return decodeAppViewMode(code); }
};

inline const AsyncNotifierProvider<AppViewModeController> appViewModeControllerProvider;

// The form every screen uses: the saved one, else phone (also while loading or after a failure).
inline const Provider<AppViewMode> resolvedAppViewModeProvider(
    resolvedPreference<AppViewMode>(appViewModeControllerProvider, [](const Ref &) { return AppViewMode::phone; }));

} // namespace kestrel
