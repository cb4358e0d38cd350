/*
 * Derives one lifecycle state from Qt's application state and window visibilities and announces it
 * when it changes. An application state change is weighed at once in _update, while window events
 * go through _scheduleUpdate, which folds a burst into one queued _update. Both recompute from
 * scratch and compare with _state, so a repeated result emits nothing. The QGuiApplication must
 * exist before the object is made, since the constructor reads its windows and connects to it.
 */
#include "qt_app_lifecycle.h"

#include <QGuiApplication>

#include <algorithm>
#include <utility>
#include <vector>

namespace kestrel {

namespace {

#if defined(Q_OS_ANDROID) || defined(Q_OS_IOS)
constexpr LifecyclePlatform thisPlatform = LifecyclePlatform::Mobile;
#else
constexpr LifecyclePlatform thisPlatform = LifecyclePlatform::Desktop;
#endif

AppLifecycleState currentState()
{
    const QWindowList windows = QGuiApplication::topLevelWindows();
    std::vector<QWindow::Visibility> visibilities(windows.size());
    std::ranges::transform(windows, visibilities.begin(), [](const QWindow *window) { return window->visibility(); });
    return lifecycleStateFor(thisPlatform, QGuiApplication::applicationState(), visibilities);
}

} // namespace

AppLifecycleState lifecycleStateFor(LifecyclePlatform platform, Qt::ApplicationState applicationState,
                                    std::span<const QWindow::Visibility> windows)
{
    if (platform == LifecyclePlatform::Mobile) {
        switch (applicationState) {
        case Qt::ApplicationActive:
            return AppLifecycleState::Resumed;
        case Qt::ApplicationInactive:
            return AppLifecycleState::Inactive;
        case Qt::ApplicationHidden:
            return AppLifecycleState::Hidden;
        case Qt::ApplicationSuspended:
            return AppLifecycleState::Paused;
        }
        return AppLifecycleState::Resumed;
    }
    const bool shown = std::ranges::any_of(windows, [](QWindow::Visibility visibility) {
        return visibility != QWindow::Hidden && visibility != QWindow::Minimized;
    });
    // {Hidden, Minimized} gives Hidden, {Minimized, Windowed} gives Resumed.
    return shown || windows.empty() ? AppLifecycleState::Resumed : AppLifecycleState::Hidden;
}

const Provider<std::shared_ptr<AppLifecycle>> appLifecycleProvider([](const Ref &) -> std::shared_ptr<AppLifecycle> {
    return std::make_shared<QtAppLifecycle>();
});

QtAppLifecycle::QtAppLifecycle(QObject *parent) : AppLifecycle(parent), _state(currentState())
{
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, &QtAppLifecycle::_update);
    // A window's visibility covers showing, hiding and minimising, and a window that goes away is hidden
    // first; a window that appears later is found by the show event every window gets.
    for (QWindow *window : QGuiApplication::topLevelWindows())
        _watch(window);
    QCoreApplication::instance()->installEventFilter(this);
}

bool QtAppLifecycle::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show && watched->isWindowType()) {
        _watch(static_cast<QWindow *>(watched));
        _scheduleUpdate();
    }
    // The filter sits on the application and sees other objects' events, so it must let them
    // through.
    return false;
}

void QtAppLifecycle::_watch(QWindow *window)
{
    // A window shown again comes here again; the unique connection keeps one link per window, and
    // works with a member function but not a lambda.
    connect(window, &QWindow::visibilityChanged, this, &QtAppLifecycle::_scheduleUpdate, Qt::UniqueConnection);
}

void QtAppLifecycle::_scheduleUpdate()
{
    if (std::exchange(_updatePending, true))
        return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared first, so that a window change made by a stateChanged listener can queue
            // another update.
            _updatePending = false;
            _update();
        },
        Qt::QueuedConnection);
}

void QtAppLifecycle::_update()
{
    const AppLifecycleState state = currentState();
    if (state == _state)
        return;
    // Stored before the signal, so that a listener calling state() reads the new value.
    _state = state;
    emit stateChanged(state);
}

} // namespace kestrel
