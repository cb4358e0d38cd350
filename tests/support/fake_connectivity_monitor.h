#pragma once

#include "core/network/connectivity_monitor.h"
#include "core/time/clock.h"

#include <exception>

namespace kestrel::testing {

// A connectivity monitor under the test's control: what a check answers (at once, or after a delay on a
// clock), whether it fails, and change reports.
class FakeConnectivityMonitor final : public ConnectivityMonitor
{
public:
    explicit FakeConnectivityMonitor(QList<ConnectivityResult> results = {ConnectivityResult::Wifi})
        : _results(std::move(results))
    {}

    // What later checks answer; also ends a failure set with failChecksWith.
    void setResults(QList<ConnectivityResult> results)
    {
        _results = std::move(results);
        _failure = nullptr;
    }
    // Later checks throw error.
    void failChecksWith(std::exception_ptr error) { _failure = std::move(error); }
    // Checks answer only after delay on clock, with the answer of that moment.
    void setCheckDelay(Clock &clock, Milliseconds delay)
    {
        _clock = &clock;
        _delay = delay;
    }
    // Reports a change; later checks answer the same.
    void reportChange(const QList<ConnectivityResult> &results)
    {
        setResults(results);
        emit connectivityChanged(results);
    }

    [[nodiscard]] int checks() const { return _checks; }
    [[nodiscard]] int changeSubscribers() const
    {
        return receivers(SIGNAL(connectivityChanged(QList<kestrel::ConnectivityResult>)));
    }

    [[nodiscard]] QCoro::Task<QList<ConnectivityResult>> checkConnectivity() override
    {
        ++_checks;
        if (_clock)
            co_await _clock->delay(_delay);
        if (_failure)
            std::rethrow_exception(_failure);
        // A copy: QCoro moves out of any lvalue handed to co_return, a member included.
        QList<ConnectivityResult> results = _results;
        co_return results;
    }

private:
    QList<ConnectivityResult> _results;
    std::exception_ptr _failure;
    Clock *_clock = nullptr;
    Milliseconds _delay{0};
    int _checks = 0;
};

} // namespace kestrel::testing
