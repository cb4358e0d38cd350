#include "clock.h"

#include <QElapsedTimer>
#include <QTimer>

namespace kestrel {

namespace {

class QTimerImpl final : public TimerHandle::Impl
{
public:
    QTimerImpl(Milliseconds interval, bool repeat, const QObject *context, std::function<void()> callback)
        : _context(const_cast<QObject *>(context)), _hasContext(context != nullptr)
    {
        _timer->setTimerType(Qt::PreciseTimer);
        _timer->setSingleShot(!repeat);
        _timer->setInterval(interval);
        QObject::connect(_timer, &QTimer::timeout, [this, callback = std::move(callback)]() {
            if (_hasContext && !_context)
                return;
            callback();
        });
        _timer->start();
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
    QTimer *_timer = new QTimer;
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
