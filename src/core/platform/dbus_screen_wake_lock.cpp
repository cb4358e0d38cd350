#include "dbus_screen_wake_lock.h"

#include <QCoreApplication>
#include <QCoro/QCoroDBus>
#include <QDBusMessage>
#include <QDBusPendingCall>

#include <optional>
#include <utility>

namespace kestrel {

struct DBusScreenWakeLock::State
{
    State(const QDBusConnection &bus, const QString &applicationName) : bus(bus), applicationName(applicationName) {}

    QDBusConnection bus;
    QString applicationName;
    bool wanted = false; // the state the last enable() or disable() asked for
    bool settling = false; // a call to the service is in flight
    std::optional<uint> cookie;
};

namespace {

const QString serviceName = QStringLiteral("org.freedesktop.ScreenSaver");
const QString servicePath = QStringLiteral("/org/freedesktop/ScreenSaver");
const QString inhibitReason = QStringLiteral("Playing video");
constexpr int callTimeoutMs = 5'000;

QDBusMessage screenSaverCall(const QString &method, const QList<QVariant> &arguments)
{
    QDBusMessage message = QDBusMessage::createMethodCall(serviceName, servicePath, serviceName, method);
    message.setArguments(arguments);
    return message;
}

QDBusMessage uninhibitCall(uint cookie)
{
    return screenSaverCall(QStringLiteral("UnInhibit"), {cookie});
}

QCoro::Task<QDBusMessage> callScreenSaver(QDBusConnection bus, QDBusMessage message)
{
    if (!bus.isConnected())
        throw ScreenWakeLockError(
            QStringLiteral("no D-Bus session bus: %1").arg(bus.lastError().message()).toStdString());
    const QDBusPendingCall call = bus.asyncCall(message, callTimeoutMs);
    QDBusMessage reply = co_await call;
    if (reply.type() != QDBusMessage::ReplyMessage)
        throw ScreenWakeLockError(QStringLiteral("%1 failed: %2 %3")
                                      .arg(message.member(), reply.errorName(), reply.errorMessage())
                                      .toStdString());
    co_return reply;
}

QCoro::Task<uint> inhibit(const DBusScreenWakeLock::State &state)
{
    QDBusMessage call = screenSaverCall(QStringLiteral("Inhibit"), {state.applicationName, inhibitReason});
    const QDBusMessage reply = co_await callScreenSaver(state.bus, std::move(call));
    if (reply.signature() != QStringLiteral("u"))
        throw ScreenWakeLockError(
            QStringLiteral("Inhibit answered \"%1\" instead of a cookie").arg(reply.signature()).toStdString());
    co_return reply.arguments().constFirst().toUInt();
}

// Brings the service in line with the wanted state, one call at a time. A call made while another is in
// flight only updates the wanted state, which the running one follows before it ends: enabling and then
// disabling at once leaves nothing held. A failed release forgets the cookie, so that a later enable()
// asks for a new inhibition.
QCoro::Task<> settle(std::shared_ptr<DBusScreenWakeLock::State> state)
{
    if (state->settling)
        co_return;
    state->settling = true;
    try {
        while (state->wanted != state->cookie.has_value()) {
            if (state->wanted) {
                state->cookie = co_await inhibit(*state);
            } else {
                QDBusMessage call = uninhibitCall(*std::exchange(state->cookie, std::nullopt));
                co_await callScreenSaver(state->bus, std::move(call));
            }
        }
    } catch (...) {
        state->settling = false;
        throw;
    }
    state->settling = false;
}

} // namespace

const Provider<std::shared_ptr<ScreenWakeLock>> screenWakeLockProvider(
    [](const Ref &) -> std::shared_ptr<ScreenWakeLock> {
        return std::make_shared<DBusScreenWakeLock>(QDBusConnection::sessionBus(), QCoreApplication::applicationName());
    });

DBusScreenWakeLock::DBusScreenWakeLock(const QDBusConnection &bus, const QString &applicationName)
    : _state(std::make_shared<State>(bus, applicationName))
{}

DBusScreenWakeLock::~DBusScreenWakeLock()
{
    // A call in flight sees this and releases what it gets; otherwise release here.
    _state->wanted = false;
    if (_state->settling || !_state->cookie)
        return;
    _state->bus.send(uninhibitCall(*std::exchange(_state->cookie, std::nullopt)));
}

QCoro::Task<> DBusScreenWakeLock::enable()
{
    _state->wanted = true;
    return settle(_state);
}

QCoro::Task<> DBusScreenWakeLock::disable()
{
    _state->wanted = false;
    return settle(_state);
}

} // namespace kestrel
