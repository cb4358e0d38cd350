#pragma once

#include "screen_wake_lock.h"

#include <QDBusConnection>
#include <QString>

#include <memory>

namespace kestrel {

// The screen wake lock of Linux desktops: Inhibit and UnInhibit of org.freedesktop.ScreenSaver on a
// D-Bus connection (the session bus in the application).
class DBusScreenWakeLock final : public ScreenWakeLock
{
public:
    // applicationName is what the screen saver shows as the inhibiting application.
    DBusScreenWakeLock(const QDBusConnection &bus, const QString &applicationName);
    // Releases a held inhibition without waiting for the answer.
    ~DBusScreenWakeLock() override;
    DBusScreenWakeLock(const DBusScreenWakeLock &) = delete;
    DBusScreenWakeLock &operator=(const DBusScreenWakeLock &) = delete;

    [[nodiscard]] QCoro::Task<> enable() override;
    [[nodiscard]] QCoro::Task<> disable() override;

    // What the running calls share; it outlives this object while a call is in flight.
    struct State;

private:
    std::shared_ptr<State> _state;
};

} // namespace kestrel
