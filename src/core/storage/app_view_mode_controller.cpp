/*
 * Keeps the interface form as an optional, so that a form never chosen stays distinct from a
 * chosen phone. resolvedAppViewModeProvider then folds none, loading and failure into phone. A
 * selection is remembered and published first and written once the store is there.
 */
#include "app_view_mode_controller.h"

#include "local_preferences.h"

namespace kestrel {

QCoro::Task<std::optional<AppViewMode>> AppViewModeController::build(Ref ref)
{
    if (_chosen)
        co_return _chosen;
    const auto store = co_await ref.watchFuture(sharedPreferencesProvider);
    // A missing or unknown code decodes to none, so both look like a first start.
    co_return decodeAppViewMode(store->getString(preferenceKey).value_or(QString()));
}

QCoro::Task<> AppViewModeController::select(AppViewMode mode)
{
    _chosen = mode;
    setState(LoadState<std::optional<AppViewMode>>::data(mode));
    const auto store = co_await container().future(sharedPreferencesProvider);
    store->setString(preferenceKey, codeOf(mode));
}

const AsyncNotifierProvider<AppViewModeController> appViewModeControllerProvider;

const Provider<AppViewMode> resolvedAppViewModeProvider([](const Ref &ref) {
    const auto &state = ref.watch(appViewModeControllerProvider);
    // Two separate tests: the state must hold data, and that data may itself be none. Their order
    // matters, as value() is read only once the status is Data.
    if (state.status() == LoadState<std::optional<AppViewMode>>::Status::Data && state.value())
        return *state.value();
    return AppViewMode::phone;
});

} // namespace kestrel
