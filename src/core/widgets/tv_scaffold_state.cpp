#include "tv_scaffold_state.h"
#include "widgets_logging.h"

#include "core/router/app_router.h"
#include "core/state/provider_scope.h"
#include "tv_back_press_gate.h"

#include <QCoreApplication>
#include <QQmlEngine>
#include <QQuickWindow>

#include <algorithm>
#include <coroutine>
#include <vector>

namespace kestrel {

namespace {

// Every TV frame alive, for the platform's back requests (UI thread only).
std::vector<TvScaffoldState *> &liveStates()
{
    static std::vector<TvScaffoldState *> states;
    return states;
}

bool isInside(const QQuickItem *item, const QQuickItem *ancestor)
{
    for (; item; item = item->parentItem()) {
        if (item == ancestor)
            return true;
    }
    return false;
}

// A text field (TextInput, TextField, TextEdit, TextArea) or an item inside one.
bool isInTextInput(const QQuickItem *item)
{
    for (; item; item = item->parentItem()) {
        if (item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit"))
            return true;
    }
    return false;
}

// Resumes once the window has finished its current frame, or on the next event-loop turn when there is no
// window on screen to draw one. A window that is hidden or destroyed meanwhile also ends the wait; the
// coroutine always resumes from the event loop, never from inside a signal of a dying object.
class FrameEnd
{
public:
    explicit FrameEnd(QQuickWindow *window) : _window(window) {}

    [[nodiscard]] bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) const
    {
        auto wait = std::make_shared<Wait>(handle);
        const auto resumeLater = [wait] {
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [wait] { wait->resume(); }, Qt::QueuedConnection);
        };
        if (!_window || !_window->isExposed()) {
            resumeLater();
            return;
        }
        wait->connections = {
            QObject::connect(
                _window, &QQuickWindow::frameSwapped, _window, [wait] { wait->resume(); }, Qt::QueuedConnection),
            QObject::connect(_window, &QWindow::visibleChanged, _window, resumeLater),
            QObject::connect(_window, &QObject::destroyed, resumeLater),
        };
        _window->update();
    }
    void await_resume() const noexcept {}

private:
    struct Wait
    {
        explicit Wait(std::coroutine_handle<> handle) : handle(handle) {}
        void resume()
        {
            if (!handle)
                return;
            for (const QMetaObject::Connection &connection : connections)
                QObject::disconnect(connection);
            std::exchange(handle, {}).resume();
        }

        std::coroutine_handle<> handle;
        std::vector<QMetaObject::Connection> connections;
    };

    QQuickWindow *_window;
};

} // namespace

TvScaffoldState::TvScaffoldState(QObject *parent) : QObject(parent)
{
    liveStates().push_back(this);
}

TvScaffoldState::~TvScaffoldState()
{
    std::erase(liveStates(), this);
}

void TvScaffoldState::attach(ProviderContainer &container)
{
    _router = container.read(appRouterProvider);
    _gate = container.read(tvBackPressGateProvider);
}

void TvScaffoldState::componentComplete()
{
    attach(provider_scope::containerFor(qmlEngine(this)));
}

void TvScaffoldState::setFrame(QQuickItem *frame)
{
    if (_frame == frame)
        return;
    _frame = frame;
    emit frameChanged();
}

void TvScaffoldState::setCurrentIndex(int index)
{
    if (_currentIndex == index)
        return;
    _currentIndex = index;
    emit currentIndexChanged();
}

void TvScaffoldState::_setAllowPop(bool allow)
{
    if (_allowPop == allow)
        return;
    _allowPop = allow;
    emit allowPopChanged();
}

void TvScaffoldState::_setBackInFlight(bool inFlight)
{
    if (_backInFlight == inFlight)
        return;
    _backInFlight = inFlight;
    emit backInFlightChanged();
}

void TvScaffoldState::requestBack()
{
    _requestBack();
}

void TvScaffoldState::platformBackRequested()
{
    if (_allowPop) {
        // The frame lets the pop through; with nothing to pop the platform has nothing to do here.
        if (_router->canPop())
            _router->pop();
        return;
    }
    if (_gate->tryConsume())
        requestBack();
}

QCoro::Task<> TvScaffoldState::_requestBack()
{
    if (_backInFlight)
        co_return;
    const QPointer<TvScaffoldState> self(this);
    _setBackInFlight(true);
    try {
        co_await _handleBack();
    } catch (const std::exception &e) {
        // Nobody waits for a back press: the failure ends here and the next press is handled again.
        qCWarning(lcWidgets) << "back press failed:" << e.what();
    }
    if (self)
        _setBackInFlight(false);
}

QCoro::Task<> TvScaffoldState::_handleBack()
{
    if (_leaveTextInput())
        co_return;
    const QPointer<TvScaffoldState> self(this);
    const bool popped = co_await _popRoute();
    if (!popped && self && _mounted() && _currentIndex != 0)
        _router->go(QStringLiteral("/home"));
}

QCoro::Task<bool> TvScaffoldState::_popRoute()
{
    if (!_mounted())
        co_return false;
    const QPointer<TvScaffoldState> self(this);
    if (!_allowPop) {
        _setAllowPop(true);
        co_await FrameEnd(_frame->window());
        if (!self || !_mounted())
            co_return false;
    }
    if (_router->canPop()) {
        // The flag stays set: the page is normally on its way out.
        _router->pop();
        co_return true;
    }
    _setAllowPop(false);
    co_return false;
}

bool TvScaffoldState::_leaveTextInput()
{
    if (!_mounted() || !_frame->window())
        return false;
    QQuickItem *const focused = _frame->window()->activeFocusItem();
    if (!isInTextInput(focused))
        return false;
    focused->setFocus(false);
    // The frame keeps the focus, so that the next back key reaches it.
    const QQuickItem *const now = _frame->window()->activeFocusItem();
    if (!isInside(now, _frame) || isInTextInput(now))
        _frame->forceActiveFocus();
    return true;
}

void TvScaffoldState::platformBack(QQuickItem *page, AppRouter &router)
{
    const auto &states = liveStates();
    const auto inPage = std::find_if(states.begin(), states.end(), [page](const TvScaffoldState *state) {
        return state->_mounted() && state->_router && isInside(state->_frame, page);
    });
    if (inPage != states.end())
        (*inPage)->platformBackRequested();
    else if (router.canPop())
        router.pop();
}

PlatformBack::PlatformBack(std::shared_ptr<AppRouter> router, QObject *parent)
    : QObject(parent), _router(std::move(router))
{}

PlatformBack *PlatformBack::create(QQmlEngine *engine, QJSEngine *)
{
    return new PlatformBack(provider_scope::containerFor(engine).read(appRouterProvider));
}

void PlatformBack::request(QQuickItem *page) const
{
    TvScaffoldState::platformBack(page, *_router);
}

} // namespace kestrel
