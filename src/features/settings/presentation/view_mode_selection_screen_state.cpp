/*
 * Follows the stored view mode and carries out one choice of a new one. The subscription made in
 * start feeds currentMode, while select records the pending mode and launches a coroutine that
 * saves it and then navigates. Before start there is no container, and select and back do nothing.
 */
#include "view_mode_selection_screen_state.h"
#include "settings_logging.h"

#include "core/router/app_router.h"
#include "core/storage/app_view_mode_controller.h"

#include <QPointer>

namespace kestrel {

ViewModeSelectionScreenState::ViewModeSelectionScreenState(QObject *parent) : ScopedObject(parent) {}

ViewModeSelectionScreenState::~ViewModeSelectionScreenState() = default;

void ViewModeSelectionScreenState::start(ProviderContainer &container)
{
    _container = &container;
    _savedMode = container.listen(
        appViewModeControllerProvider,
        [this](const LoadState<std::optional<AppViewMode>> &state) {
            // Nothing saved, or no value yet, counts as tv, which is also the initial value, so
            // that case emits no signal at first.
            const AppViewMode current = state.hasValue() && state.value() ? *state.value() : AppViewMode::tv;
            if (current != _currentMode) {
                _currentMode = current;
                emit currentModeChanged();
            }
        },
        true);
}

void ViewModeSelectionScreenState::select(AppViewMode mode)
{
    // The pending mode is never cleared, so a second call stops here even after a failed save.
    if (_pendingMode || !_container)
        return;
    _pendingMode = mode;
    emit pendingModeChanged();
    _select(mode);
}

QCoro::Task<> ViewModeSelectionScreenState::_select(AppViewMode mode)
{
    // This object may be destroyed while the save is suspended, so the code after the await uses
    // only these locals.
    const QPointer<ViewModeSelectionScreenState> self(this);
    ProviderContainer &container = *_container;
    try {
        co_await container.notifier(appViewModeControllerProvider).select(mode);
    } catch (const std::exception &error) {
        // The mode is in effect for this run all the same (a full disk must not keep the user out); the next
        // start asks again.
        qCWarning(lcSettings) << "saving the view mode failed:" << error.what();
    }
    if (self)
        container.read(appRouterProvider)->go(QStringLiteral("/home"));
}

void ViewModeSelectionScreenState::back()
{
    if (!_container)
        return;
    const auto router = _container->read(appRouterProvider);
    if (router->canPop())
        router->pop();
    else
        emit closeApplicationRequested();
}

} // namespace kestrel
