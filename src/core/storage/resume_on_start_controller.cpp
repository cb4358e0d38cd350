/*
 * Keeps the on/off choice for resuming at start-up, stored as text. build() prefers the choice
 * made in this run to the saved one, select() publishes before it writes, and
 * resolvedResumeOnStartProvider reduces the asynchronous state to a plain bool.
 */
#include "resume_on_start_controller.h"

#include "local_preferences.h"

namespace kestrel {

namespace {

// Reading compares with this text alone; the other one is only written, and reads as off like any
// different text.
const QString enabledCode = QStringLiteral("true");
const QString disabledCode = QStringLiteral("false");

} // namespace

QCoro::Task<bool> ResumeOnStartController::build(Ref ref)
{
    // Tests whether a choice was made, not what it was: a chosen false also returns here.
    if (_chosen)
        co_return *_chosen;
    const auto store = co_await ref.watchFuture(sharedPreferencesProvider);
    // An absent value compares unequal to the code, so it gives false, as "TRUE" and "1" do.
    co_return store->getString(preferenceKey) == enabledCode;
}

QCoro::Task<> ResumeOnStartController::select(bool enabled)
{
    _chosen = enabled;
    setState(LoadState<bool>::data(enabled));
    const auto store = co_await container().future(sharedPreferencesProvider);
    store->setString(preferenceKey, enabled ? enabledCode : disabledCode);
}

const AsyncNotifierProvider<ResumeOnStartController> resumeOnStartControllerProvider;

const Provider<bool> resolvedResumeOnStartProvider([](const Ref &ref) {
    const auto &state = ref.watch(resumeOnStartControllerProvider);
    // The status is tested first, so value() is not called while loading or after a failure.
    return state.status() == LoadState<bool>::Status::Data && state.value();
});

} // namespace kestrel
