#pragma once

#include <coroutine>
#include <memory>

namespace kestrel {

// Wakes the coroutine that waits for a player's start, on the UI thread:
//   while (!started) co_await wakeup->next();
// Shared by the player and the waiting coroutine, so that a waiting start always resumes, also when its player
// is destroyed meanwhile. Wake-ups come from the event loop, never from inside post(), and are folded into
// one until it is delivered; one that finds no coroutine waiting is dropped, as a coroutine looks at its
// condition again each time it resumes. (Not a Qt signal awaited through QCoro: QCoro's queued connection
// delivers every emission, and one emitted before the first was delivered reaches its awaiter after that
// awaiter's frame was freed.)
class MpvStartWakeup final : public std::enable_shared_from_this<MpvStartWakeup>
{
public:
    class Awaiter
    {
    public:
        explicit Awaiter(MpvStartWakeup &wakeup) : _wakeup(wakeup) {}
        ~Awaiter(); // a coroutine destroyed while it waits is never resumed
        Awaiter(Awaiter &&) noexcept = default; // co_await may move it before it waits, never while it waits
        Awaiter &operator=(Awaiter &&) = delete;

        [[nodiscard]] bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> waiting) noexcept;
        void await_resume() const noexcept {}

    private:
        MpvStartWakeup &_wakeup;
        std::coroutine_handle<> _waiting;
    };

    // Waits for the next wake-up (one coroutine at a time).
    [[nodiscard]] Awaiter next() { return Awaiter(*this); }
    // Resumes the waiting coroutine from the event loop.
    void post();

    bool playerGone = false;

private:
    void deliver();

    std::coroutine_handle<> _waiting;
    bool _posted = false;
};

} // namespace kestrel
