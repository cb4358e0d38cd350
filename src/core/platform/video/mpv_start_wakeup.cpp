#include "mpv_start_wakeup.h"

#include <QCoreApplication>

#include <utility>

namespace kestrel {

MpvStartWakeup::Awaiter::~Awaiter()
{
    if (_waiting && _wakeup._waiting == _waiting)
        _wakeup._waiting = {};
}

void MpvStartWakeup::Awaiter::await_suspend(std::coroutine_handle<> waiting) noexcept
{
    _waiting = waiting;
    _wakeup._waiting = waiting;
}

void MpvStartWakeup::post()
{
    if (std::exchange(_posted, true))
        return;
    // Held by the wake-up in flight: the coroutine it resumes may drop the last other hold.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [self = shared_from_this()]() { self->deliver(); }, Qt::QueuedConnection);
}

void MpvStartWakeup::deliver()
{
    _posted = false;
    // Taken before it runs: a later wake-up never resumes a coroutine that has gone on.
    if (const std::coroutine_handle<> waiting = std::exchange(_waiting, {}))
        waiting.resume();
}

} // namespace kestrel
