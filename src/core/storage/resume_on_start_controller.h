#pragma once

#include "core/state/providers.h"

#include <optional>

namespace kestrel {

// Whether start-up opens straight into the last watched channel: off unless "true" is saved (a missing,
// unreadable or unknown value reads as off). A selection takes effect at once and is then written.
class ResumeOnStartController final : public AsyncNotifier<bool>
{
public:
    static inline const QString preferenceKey = QStringLiteral("resume_last_channel_on_start");

    // Sets the choice now, then saves it; a failed write is thrown to the caller and the choice stays in
    // effect for this run.
    QCoro::Task<> select(bool enabled);

protected:
    QCoro::Task<bool> build(Ref ref) override;

private:
    std::optional<bool> _chosen; // chosen in this run: it stands whatever becomes of the store
};

extern const AsyncNotifierProvider<ResumeOnStartController> resumeOnStartControllerProvider;

// The choice the settings screen shows: the saved one once loaded, off while loading or after a failure.
extern const Provider<bool> resolvedResumeOnStartProvider;

} // namespace kestrel
