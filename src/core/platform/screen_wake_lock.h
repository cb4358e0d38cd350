#pragma once

#include "core/state/providers.h"

#include <QCoro/QCoroTask>

#include <memory>
#include <stdexcept>

namespace kestrel {

// The platform would not keep the screen awake or let it sleep again: no session bus, no screen saver
// service, or an error or malformed answer from it.
class ScreenWakeLockError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Keeps the screen from sleeping while video plays. enable() holds one inhibition however often it is
// called; disable() releases it and does nothing when none is held. Both throw ScreenWakeLockError on
// failure; callers record the state they want before calling and swallow the failure.
class ScreenWakeLock
{
public:
    virtual ~ScreenWakeLock() = default;

    [[nodiscard]] virtual QCoro::Task<> enable() = 0;
    [[nodiscard]] virtual QCoro::Task<> disable() = 0;
};

// The platform's screen wake lock, one for the application; its disposal releases a held inhibition.
extern const Provider<std::shared_ptr<ScreenWakeLock>> screenWakeLockProvider;

} // namespace kestrel
