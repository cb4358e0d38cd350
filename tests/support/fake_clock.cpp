/*
 * Simulates time as an offset that moves only inside advance(), which runs due callbacks
 * synchronously on the caller's stack. The clock's list and the caller's handle share one Entry
 * per timer, so cancelling just clears its flag, and advance() later drops the entry.
 */
#include "fake_clock.h"

#include <QPointer>

#include <algorithm>

namespace kestrel::testing {

struct FakeClock::Entry
{
    Milliseconds due;
    Milliseconds interval;
    bool repeat;
    quint64 sequence;
    QPointer<QObject> context;
    // Tells a timer made without a context, which fires regardless, from one whose context has
    // been destroyed: the QPointer is null in both cases.
    bool hasContext;
    std::function<void()> callback;
    bool active = true;
};

namespace {

class FakeTimerImpl final : public TimerHandle::Impl
{
public:
    explicit FakeTimerImpl(std::shared_ptr<FakeClock::Entry> entry) : _entry(std::move(entry)) {}
    void cancel() override { _entry->active = false; }
    [[nodiscard]] bool isActive() const override { return _entry->active; }

private:
    std::shared_ptr<FakeClock::Entry> _entry;
};

} // namespace

FakeClock::FakeClock(QDateTime start) : _start(std::move(start)) {}

FakeClock::~FakeClock()
{
    cancelPendingDelays();
}

TimerHandle FakeClock::singleShot(Milliseconds delay, const QObject *context, std::function<void()> callback)
{
    return schedule(delay, false, context, std::move(callback));
}

TimerHandle FakeClock::periodic(Milliseconds interval, const QObject *context, std::function<void()> callback)
{
    return schedule(interval, true, context, std::move(callback));
}

TimerHandle FakeClock::schedule(Milliseconds delay, bool repeat, const QObject *context, std::function<void()> callback)
{
    auto entry
        = std::make_shared<Entry>(Entry{_elapsed + std::max(delay, Milliseconds(0)), delay, repeat, _nextSequence++,
                                        const_cast<QObject *>(context), context != nullptr, std::move(callback)});
    _entries.push_back(entry);
    return TimerHandle(std::make_unique<FakeTimerImpl>(entry));
}

void FakeClock::advance(Milliseconds by)
{
    const Milliseconds target = _elapsed + by;
    for (;;) {
        std::erase_if(_entries, [](const auto &entry) { return !entry->active; });
        const auto next = std::min_element(_entries.begin(), _entries.end(), [](const auto &a, const auto &b) {
            return a->due != b->due ? a->due < b->due : a->sequence < b->sequence;
        });
        if (next == _entries.end() || (*next)->due > target)
            break;
        // A shared copy, because the callback may schedule timers and so invalidate the iterator
        // into _entries.
        const std::shared_ptr<Entry> entry = *next;
        _elapsed = entry->due;
        // Settled before the callback runs, so a one-shot already counts as fired inside it. A
        // periodic timer of 100 ms under advance(250) fires at 100 and 200 and is left due at 300.
        // The 1 ms minimum matters for a zero interval, which would otherwise stay due at the same
        // moment and loop forever.
        if (entry->repeat)
            entry->due += std::max(entry->interval, Milliseconds(1));
        else
            entry->active = false;
        if (entry->hasContext && !entry->context)
            continue;
        const auto callback = entry->callback; // the callback may cancel its own timer
        callback();
    }
    _elapsed = target;
}

int FakeClock::pendingTimers() const
{
    return static_cast<int>(std::count_if(_entries.begin(), _entries.end(), [](const auto &e) { return e->active; }));
}

} // namespace kestrel::testing
