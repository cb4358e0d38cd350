#pragma once

#include <QDBusConnection>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace kestrel::testing {

// A session bus of the test's own: a dbus-daemon without service activation, where anyone may own any
// name. Connections made through connect() are closed and the daemon ends with this object.
class PrivateSessionBus
{
public:
    PrivateSessionBus() = default;
    ~PrivateSessionBus();
    PrivateSessionBus(const PrivateSessionBus &) = delete;
    PrivateSessionBus &operator=(const PrivateSessionBus &) = delete;

    // Starts the daemon; an empty string on success, else what went wrong.
    [[nodiscard]] QString start();
    // A new connection to the bus under the given connection name.
    [[nodiscard]] QDBusConnection connect(const QString &connectionName);
    // A connection to an address where no bus listens.
    [[nodiscard]] QDBusConnection connectUnreachable(const QString &connectionName);

private:
    QTemporaryDir _dir;
    QProcess _daemon;
    QString _address;
    QStringList _connections;
};

} // namespace kestrel::testing
