/*
 * Runs a dbus-daemon for one test and opens connections to it. start() writes a configuration into
 * the temporary directory, launches the daemon on it and keeps the address that the daemon prints.
 * connect() uses that address, so start() has to succeed first. Both connect methods record their
 * connection names, and the destructor closes those before it ends the daemon.
 */
#include "private_session_bus.h"

#include <QDeadlineTimer>
#include <QFile>

namespace kestrel::testing {

namespace {

const char *const busConfig = "<busconfig>\n"
                              "  <type>session</type>\n"
                              "  <listen>unix:dir=%1</listen>\n"
                              "  <policy context=\"default\">\n"
                              "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
                              "    <allow eavesdrop=\"true\"/>\n"
                              "    <allow own=\"*\"/>\n"
                              "  </policy>\n"
                              "</busconfig>\n";
constexpr int startTimeoutMs = 10'000;

} // namespace

PrivateSessionBus::~PrivateSessionBus()
{
    // QDBusConnection keeps a named connection open in a process-wide table until it is
    // disconnected by name.
    for (const QString &name : std::as_const(_connections))
        QDBusConnection::disconnectFromBus(name);
    if (_daemon.state() == QProcess::NotRunning)
        return;
    _daemon.terminate();
    if (!_daemon.waitForFinished(5'000))
        _daemon.kill();
}

QString PrivateSessionBus::start()
{
    if (!_dir.isValid())
        return QStringLiteral("no temporary directory: ") + _dir.errorString();
    QFile config(_dir.filePath(QStringLiteral("bus.conf")));
    if (!config.open(QIODevice::WriteOnly))
        return QStringLiteral("cannot write the bus configuration: ") + config.errorString();
    // %1 becomes the temporary directory, where the daemon creates its socket under a name it
    // picks.
    config.write(QString::fromLatin1(busConfig).arg(_dir.path()).toUtf8());
    config.close();

    // --nofork keeps the daemon our direct child, so that _daemon can end it; --print-address
    // writes the address to the output read below.
    _daemon.start(QStringLiteral("dbus-daemon"),
                  {QStringLiteral("--config-file=") + config.fileName(), QStringLiteral("--print-address"),
                   QStringLiteral("--nofork")});
    if (!_daemon.waitForStarted())
        return QStringLiteral("dbus-daemon did not start: ") + _daemon.errorString();
    const QDeadlineTimer deadline(startTimeoutMs);
    // Output may arrive in pieces, so this waits for a whole line; the deadline bounds all the
    // waits together.
    while (!_daemon.canReadLine() && !deadline.hasExpired())
        _daemon.waitForReadyRead(static_cast<int>(deadline.remainingTime()));
    if (!_daemon.canReadLine())
        return QStringLiteral("dbus-daemon printed no address");
    _address = QString::fromUtf8(_daemon.readLine()).trimmed();
    return {};
}

QDBusConnection PrivateSessionBus::connect(const QString &connectionName)
{
    _connections.append(connectionName);
    return QDBusConnection::connectToBus(_address, connectionName);
}

QDBusConnection PrivateSessionBus::connectUnreachable(const QString &connectionName)
{
    _connections.append(connectionName);
    return QDBusConnection::connectToBus(QStringLiteral("unix:path=") + _dir.filePath(QStringLiteral("missing")),
                                         connectionName);
}

} // namespace kestrel::testing
