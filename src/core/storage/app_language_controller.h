#pragma once

#include "app_language.h"
#include "core/state/providers.h"

#include <optional>

namespace kestrel {

// The saved interface language; when none is saved, the device language, then English. A selection takes
// effect at once and is then written to "app_language".
class AppLanguageController final : public AsyncNotifier<AppLanguage>
{
public:
    static inline const QString preferenceKey = QStringLiteral("app_language");

    // Sets the language now, then saves it; a failed write is thrown to the caller and the language stays
    // in effect for this run.
    QCoro::Task<> select(AppLanguage language);

protected:
    QCoro::Task<AppLanguage> build(Ref ref) override;

private:
    std::optional<AppLanguage> _chosen; // chosen in this run: it stands whatever becomes of the store
};

extern const AsyncNotifierProvider<AppLanguageController> appLanguageControllerProvider;

// The language every screen uses: the controller's value once loaded, until then (or when the store
// failed) the device language if it is one of ours, else English.
extern const Provider<AppLanguage> resolvedAppLanguageProvider;

} // namespace kestrel
