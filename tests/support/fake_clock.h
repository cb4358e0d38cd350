#pragma once

#include "core/time/clock.h"

#include <memory>
#include <vector>

namespace kestrel::testing {

// A clock that stands still until the test advances it. Due timers fire in order of their due time (then
// of their creation), each seeing now() at its own due time.
class FakeClock final : public Clock
{
public:
    explicit FakeClock(QDateTime start = QDateTime(QDate(2026, 1, 1), QTime(12, 0), Qt::UTC));
    // Coroutines still waiting on this clock's delays end with DelayCancelled.
    ~FakeClock() override;
    FakeClock(const FakeClock &) = delete;
    FakeClock &operator=(const FakeClock &) = delete;

    [[nodiscard]] Milliseconds elapsed() const override { return _elapsed; }
    [[nodiscard]] QDateTime now() const override { return _start.addMSecs(_elapsed.count()); }
    [[nodiscard]] TimerHandle singleShot(Milliseconds delay, const QObject *context,
                                         std::function<void()> callback) override;
    [[nodiscard]] TimerHandle periodic(Milliseconds interval, const QObject *context,
                                       std::function<void()> callback) override;

    // Moves time forward, firing every timer that falls due on the way.
    void advance(Milliseconds by);
    // Timers that have not fired (one-shot) or not been stopped (periodic).
    [[nodiscard]] int pendingTimers() const;

    struct Entry;

private:
    TimerHandle schedule(Milliseconds delay, bool repeat, const QObject *context, std::function<void()> callback);

    QDateTime _start;
    Milliseconds _elapsed{0};
    quint64 _nextSequence = 0;
    std::vector<std::shared_ptr<Entry>> _entries;
};

} // namespace kestrel::testing
