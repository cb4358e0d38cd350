#pragma once

#include "core/platform/screen_wake_lock.h"

#include <QList>

#include <exception>

namespace kestrel::testing {

// A screen wake lock that records its calls and can be told to fail.
class FakeScreenWakeLock final : public ScreenWakeLock
{
public:
    // Later calls throw error (for example ScreenWakeLockError); nullptr makes them work again.
    void failWith(std::exception_ptr error) { _failure = std::move(error); }

    // Whether the screen is kept awake now.
    [[nodiscard]] bool enabled() const { return _enabled; }
    // Every call in order, true for enable() and false for disable() (failed calls included).
    [[nodiscard]] const QList<bool> &calls() const { return _calls; }

    [[nodiscard]] QCoro::Task<> enable() override { return record(true); }
    [[nodiscard]] QCoro::Task<> disable() override { return record(false); }

private:
    QCoro::Task<> record(bool enable)
    {
        _calls.append(enable);
        if (_failure)
            std::rethrow_exception(_failure);
        _enabled = enable;
        co_return;
    }

    bool _enabled = false;
    std::exception_ptr _failure;
    QList<bool> _calls;
};

} // namespace kestrel::testing
