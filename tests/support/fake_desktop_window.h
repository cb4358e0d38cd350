#pragma once

#include "core/time/clock.h"
#include "core/window/desktop_window.h"

#include <QList>

#include <exception>

namespace kestrel::testing {

// A desktop window under the test's control: its full-screen state, the states set, failures, and how long
// reading the state takes.
class FakeDesktopWindow final : public DesktopWindow
{
public:
    explicit FakeDesktopWindow(bool fullScreen = false) : _fullScreen(fullScreen) {}

    // Later calls throw error (for example DesktopWindowUnavailable); nullptr makes them work again.
    void failWith(std::exception_ptr error) { _failure = std::move(error); }

    [[nodiscard]] bool fullScreen() const { return _fullScreen; }
    // Every state asked of setFullScreen, in order (failed calls included).
    [[nodiscard]] const QList<bool> &requestedStates() const { return _requested; }
    // When set, reading the state takes this long on that clock (a switch still under way).
    Clock *delayClock = nullptr;
    Milliseconds delay{0};

    [[nodiscard]] QCoro::Task<bool> isFullScreen() override
    {
        if (delayClock)
            co_await delayClock->delay(delay);
        if (_failure)
            std::rethrow_exception(_failure);
        co_return _fullScreen;
    }
    [[nodiscard]] QCoro::Task<> setFullScreen(bool fullScreen) override
    {
        _requested.append(fullScreen);
        if (_failure)
            std::rethrow_exception(_failure);
        _fullScreen = fullScreen;
        co_return;
    }

private:
    bool _fullScreen;
    std::exception_ptr _failure;
    QList<bool> _requested;
};

} // namespace kestrel::testing
