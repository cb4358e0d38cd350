/*
 * Turns a back press into one action: leaving a text field, popping a route or going to /home.
 * platformBackRequested pops directly while _allowPop is set; otherwise it asks the gate and then
 * runs the coroutines _requestBack, _handleBack and _popRoute. That chain can wait for a frame,
 * during which this object or its frame item may be destroyed, so both are checked again
 * afterwards. start must come before the first back request, because it supplies the router and
 * gate used here.
 */
#include "tv_scaffold_state.h"
#include "widgets_logging.h"

#include "core/router/app_router.h"
#include "core/state/provider_scope.h"
#include "frame_end.h"
#include "tv_back_press_gate.h"

#include <QQmlEngine>
#include <QQuickWindow>

namespace kestrel {

namespace {

// A text field (TextInput, TextField, TextEdit, TextArea) or an item inside one.
bool isInTextInput(const QQuickItem *item)
{
    // Matching by class name avoids Qt's private headers, and inherits accepts subclasses, so
    // TextField and TextArea count too. A null item gives false.
    for (; item; item = item->parentItem()) {
        if (item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit"))
            return true;
    }
    return false;
}

} // namespace

TvScaffoldState::TvScaffoldState(QObject *parent) : ScopedObject(parent) {}

TvScaffoldState::~TvScaffoldState() = default;

void TvScaffoldState::start(ProviderContainer &container)
{
    _router = container.read(appRouterProvider);
    _gate = container.read(tvBackPressGateProvider);
}

void TvScaffoldState::setFrame(QQuickItem *frame)
{
    if (_frame == frame)
        return;
    QObject::disconnect(_frameWindowConnection);
    _frame = frame;
    if (_frame)
        _frameWindowConnection = connect(_frame, &QQuickItem::windowChanged, this, &TvScaffoldState::_followWindow);
    // A new frame may already sit in a window, and then no windowChanged would arrive to set up
    // the connection.
    _followWindow();
    emit frameChanged();
}

bool TvScaffoldState::windowActive() const
{
    return _frame && _frame->window() && _frame->window()->isActive();
}

void TvScaffoldState::_followWindow()
{
    QObject::disconnect(_windowActiveConnection);
    if (_frame && _frame->window())
        _windowActiveConnection
            = connect(_frame->window(), &QWindow::activeChanged, this, &TvScaffoldState::windowActiveChanged);
    emit windowActiveChanged();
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
    // The returned task is dropped on purpose: a QCoro task starts at once and runs on without its
    // Task object.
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
    // The coroutine does not keep this object alive, so the guard is a local that outlives it.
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
    // With nothing to pop, index 2 goes to /home while index 0 stays put.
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
        // Bindings on allowPop get a frame to react before the pop. A null window is fine here:
        // the wait then ends on the next event-loop turn.
        co_await FrameEnd(_frame->window());
        if (!self || !_mounted())
            co_return false;
    }
    if (_router->canPop()) {
        // The flag stays set: the page is normally on its way out.
        _router->pop();
        co_return true;
    }
    // Nothing was popped, so the flag is lowered again; left set, it would send later platform
    // backs past the gate.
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
    // Clearing the focus may leave it nowhere, outside the frame or in another text item; in those
    // cases the frame takes it.
    if ((now != _frame && !_frame->isAncestorOf(now)) || isInTextInput(now))
        _frame->forceActiveFocus();
    return true;
}

void TvScaffoldState::platformBack(QQuickItem *page, AppRouter &router)
{
    if (PlatformBackTarget *const target = PlatformBackTarget::inside(page))
        target->platformBackRequested();
    else if (router.canPop())
        router.pop();
}

PlatformBack::PlatformBack(std::shared_ptr<AppRouter> router, QObject *parent)
    : QObject(parent), _router(std::move(router))
{}

PlatformBack *PlatformBack::create(QQmlEngine *engine, QJSEngine *)
{
    // No parent is set: the QML engine owns the singleton returned here.
    return new PlatformBack(provider_scope::containerFor(engine).read(appRouterProvider));
}

void PlatformBack::request(QQuickItem *page) const
{
    TvScaffoldState::platformBack(page, *_router);
}

} // namespace kestrel
