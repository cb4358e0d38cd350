#pragma once

#include "preference_controller.h"

namespace kestrel {

// Whether start-up opens straight into the last watched channel: off unless "true" is saved (a missing,
// unreadable or unknown value reads as off).
class ResumeOnStartController final : public PreferenceController<ResumeOnStartController, bool>
{
public:
    static inline const QString preferenceKey = QStringLiteral("resume_last_channel_on_start");
    static QString encode(bool enabled) { return enabled ? QStringLiteral("true") : QStringLiteral("false"); }
    static bool decode(const QString &code, const Ref &) { return code == QStringLiteral("true"); }
};

inline const AsyncNotifierProvider<ResumeOnStartController> resumeOnStartControllerProvider;

// The choice the settings screen shows: the saved one once loaded, off while loading or after a failure.
inline const Provider<bool> resolvedResumeOnStartProvider(resolvedPreference<bool>(resumeOnStartControllerProvider,
                                                                                   [](const Ref &) { return false; }));

} // namespace kestrel
