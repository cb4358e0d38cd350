#pragma once

#include <QDateTime>
#include <QObject>
#include <QPointer>

#include <chrono>
#include <coroutine>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace kestrel {

using Milliseconds = std::chrono::milliseconds;

// A running timer. Destroying the handle (or calling cancel) stops it; a callback never runs after that.
class TimerHandle
{
public:
    class Impl
    {
    public:
        virtual ~Impl() = default;
        virtual void cancel() = 0;
        [[nodiscard]] virtual bool isActive() const = 0;
    };

    TimerHandle() = default;
    explicit TimerHandle(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}
    TimerHandle(TimerHandle &&) noexcept = default;
    TimerHandle &operator=(TimerHandle &&other) noexcept
    {
        cancel();
        _impl = std::move(other._impl);
        return *this;
    }
    TimerHandle(const TimerHandle &) = delete;
    TimerHandle &operator=(const TimerHandle &) = delete;
    ~TimerHandle() { cancel(); }

    void cancel()
    {
        if (_impl)
            _impl->cancel();
        _impl.reset();
    }
    [[nodiscard]] bool isActive() const { return _impl && _impl->isActive(); }

private:
    std::unique_ptr<Impl> _impl;
};

// Thrown out of a delay that can never end: its clock went away first.
class DelayCancelled : public std::runtime_error
{
public:
    DelayCancelled() : std::runtime_error("delay cancelled: the clock went away") {}
};

// The one source of time for the application's logic: the current time, one-shot and periodic timers and
// awaitable delays. The app uses SystemClock; tests use a hand-advanced fake so that a schedule of
// minutes runs in milliseconds.
class Clock
{
public:
    virtual ~Clock() = default;

    // Monotonic time since an arbitrary start, for measuring intervals.
    [[nodiscard]] virtual Milliseconds elapsed() const = 0;
    // Wall-clock time, for timestamps that are stored or shown.
    [[nodiscard]] virtual QDateTime now() const = 0;

    // Runs callback once after delay. The callback is dropped when context is destroyed first.
    [[nodiscard]] virtual TimerHandle singleShot(Milliseconds delay, const QObject *context,
                                                 std::function<void()> callback)
        = 0;
    // Runs callback every interval until the handle goes away.
    [[nodiscard]] virtual TimerHandle periodic(Milliseconds interval, const QObject *context,
                                               std::function<void()> callback)
        = 0;

    // co_await clock.delay(5s): resumes the coroutine on the UI thread once the delay has passed.
    class DelayAwaiter;
    [[nodiscard]] DelayAwaiter delay(Milliseconds delay);

protected:
    // Resumes every coroutine still waiting in delay() with DelayCancelled, so that it can unwind and free
    // what it holds. A clock whose timers stop for good (a test's clock going away) calls it.
    void cancelPendingDelays();

private:
    friend class DelayAwaiter;
    std::vector<DelayAwaiter *> _pendingDelays;
};

class Clock::DelayAwaiter
{
public:
    DelayAwaiter(Clock &clock, Milliseconds delay) : _clock(clock), _delay(delay) {}
    [[nodiscard]] bool await_ready() const noexcept { return _delay.count() <= 0; }
    void await_suspend(std::coroutine_handle<> awaiting)
    {
        _awaiting = awaiting;
        _clock._pendingDelays.push_back(this);
        _timer = _clock.singleShot(_delay, nullptr, [this]() { wake(false); });
    }
    void await_resume() const
    {
        if (_cancelled)
            throw DelayCancelled();
    }

private:
    friend class Clock;
    void wake(bool cancelled)
    {
        std::erase(_clock._pendingDelays, this);
        _cancelled = cancelled;
        _awaiting.resume();
    }

    Clock &_clock;
    Milliseconds _delay;
    TimerHandle _timer;
    std::coroutine_handle<> _awaiting;
    bool _cancelled = false;
};

inline Clock::DelayAwaiter Clock::delay(Milliseconds delay)
{
    return DelayAwaiter(*this, delay);
}

inline void Clock::cancelPendingDelays()
{
    while (!_pendingDelays.empty()) {
        DelayAwaiter *pending = _pendingDelays.back();
        pending->_timer.cancel();
        pending->wake(true);
    }
}

// Real time: precise QTimers on the calling thread's event loop.
class SystemClock final : public Clock
{
public:
    [[nodiscard]] Milliseconds elapsed() const override;
    [[nodiscard]] QDateTime now() const override;
    [[nodiscard]] TimerHandle singleShot(Milliseconds delay, const QObject *context,
                                         std::function<void()> callback) override;
    [[nodiscard]] TimerHandle periodic(Milliseconds interval, const QObject *context,
                                       std::function<void()> callback) override;

    // The process-wide instance the application runs on.
    static SystemClock &instance();
};

} // namespace kestrel
