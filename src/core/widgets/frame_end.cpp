/*
 * Parks a coroutine until its window swaps a frame, changes visibility or is destroyed. The
 * handlers share one Wait, kept alive by their lambdas, and each reaches it through a queued call.
 */
#include "frame_end.h"

#include <QCoreApplication>

namespace kestrel {

namespace {

// One suspended coroutine and the connections that may resume it; the first to fire resumes it once.
struct Wait
{
    explicit Wait(std::coroutine_handle<> handle) : handle(handle) {}
    void resume()
    {
        if (!handle)
            return;
        for (const QMetaObject::Connection &connection : connections)
            QObject::disconnect(connection);
        // The handle is emptied before resuming, so a call already queued by another signal finds
        // nothing left to resume.
        std::exchange(handle, {}).resume();
    }

    std::coroutine_handle<> handle;
    std::vector<QMetaObject::Connection> connections;
};

} // namespace

void FrameEnd::await_suspend(std::coroutine_handle<> handle) const
{
    auto wait = std::make_shared<Wait>(handle);
    const auto resumeLater = [wait] {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [wait] { wait->resume(); }, Qt::QueuedConnection);
    };
    // A window that is not exposed may never swap a frame, so waiting for the signal could hang.
    if (!_window || !_window->isExposed()) {
        resumeLater();
        return;
    }
    QQuickWindow *const window = _window;
    wait->connections = {
        QObject::connect(
            window, &QQuickWindow::frameSwapped, window, [wait] { wait->resume(); }, Qt::QueuedConnection),
        QObject::connect(window, &QWindow::visibleChanged, window, resumeLater),
        QObject::connect(window, &QObject::destroyed, resumeLater),
    };
    // An idle scene draws nothing by itself; this requests the frame being waited for.
    window->update();
}

} // namespace kestrel
