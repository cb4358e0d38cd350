#include "clock.h"

#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <limits>

namespace kestrel {

namespace {

// QTimer counts in int milliseconds: a longer delay (a server may ask for a poll every few months) is waited
// out in steps of at most this, never cut short by the conversion.
constexpr Milliseconds longestStep{std::numeric_limits<int>::max()};

class QTimerImpl final : public TimerHandle::Impl
{
public:
    QTimerImpl(Milliseconds interval, bool repeat, const QObject *context, std::function<void()> callback)
        : _interval(std::max(interval, Milliseconds(0))),
          _remaining(_interval),
          _repeat(repeat),
          _context(const_cast<QObject *>(context)),
          _hasContext(context != nullptr)
    {
        _timer->setTimerType(Qt::PreciseTimer);
        _timer->setSingleShot(!repeat || _interval > longestStep);
        QObject::connect(_timer, &QTimer::timeout, [this, callback = std::move(callback)]() {
            if (_remaining > longestStep) {
                _remaining -= longestStep;
                startStep();
                return;
            }
            if (_repeat && _timer->isSingleShot()) {
                _remaining = _interval;
                startStep();
            }
            if (_hasContext && !_context)
                return;
            callback();
        });
        startStep();
    }
    // The handle may be destroyed from inside the callback (a resumed coroutine drops its awaiter), so the
    // QTimer is only disconnected here and freed once its signal has returned.
    ~QTimerImpl() override
    {
        _timer->stop();
        _timer->disconnect();
        _timer->deleteLater();
    }
    void cancel() override { _timer->stop(); }
    [[nodiscard]] bool isActive() const override { return _timer->isActive(); }

private:
    void startStep() { _timer->start(int(std::min(_remaining, longestStep).count())); }

    QTimer *_timer = new QTimer;
    const Milliseconds _interval;
    Milliseconds _remaining;
    const bool _repeat;
    QPointer<QObject> _context;
    bool _hasContext;
};

} // namespace

Milliseconds SystemClock::elapsed() const
{
    static const QElapsedTimer start = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
    return Milliseconds(start.elapsed());
}

QDateTime SystemClock::now() const
{
    return QDateTime::currentDateTimeUtc();
}

TimerHandle SystemClock::singleShot(Milliseconds delay, const QObject *context, std::function<void()> callback)
{
    return TimerHandle(std::make_unique<QTimerImpl>(delay, false, context, std::move(callback)));
}

TimerHandle SystemClock::periodic(Milliseconds interval, const QObject *context, std::function<void()> callback)
{
    return TimerHandle(std::make_unique<QTimerImpl>(interval, true, context, std::move(callback)));
}

SystemClock &SystemClock::instance()
{
    static SystemClock clock;
    return clock;
}

} // namespace kestrel
