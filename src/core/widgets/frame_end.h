#pragma once

#include <QPointer>
#include <QQuickWindow>

#include <coroutine>
#include <memory>
#include <vector>

namespace kestrel {

// co_await FrameEnd(window): resumes once the window has finished its current frame, or on the next
// event-loop turn when there is no window on screen to draw one. A window that is hidden or destroyed
// meanwhile also ends the wait; the coroutine always resumes from the event loop, never from inside a
// signal of a dying object.
class FrameEnd
{
public:
    explicit FrameEnd(QQuickWindow *window) : _window(window) {}

    [[nodiscard]] bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) const;
    void await_resume() const noexcept {}

private:
    QPointer<QQuickWindow> _window;
};

} // namespace kestrel
