#pragma once

#include "app_view_mode.h"
#include "core/state/providers.h"

#include <optional>

namespace kestrel {

// The saved interface form, or none before the user has chosen one (a first start).
class AppViewModeController final : public AsyncNotifier<std::optional<AppViewMode>>
{
public:
    static inline const QString preferenceKey = QStringLiteral("app_view_mode");

    // Sets the mode now, then saves it; a failed write is thrown to the caller.
    QCoro::Task<> select(AppViewMode mode);

protected:
    QCoro::Task<std::optional<AppViewMode>> build(Ref ref) override;

private:
    std::optional<AppViewMode> _chosen; // chosen in this run: it stands whatever becomes of the store
};

extern const AsyncNotifierProvider<AppViewModeController> appViewModeControllerProvider;

// The form every screen uses: the saved one, else phone (also while loading or after a failure).
extern const Provider<AppViewMode> resolvedAppViewModeProvider;

} // namespace kestrel
