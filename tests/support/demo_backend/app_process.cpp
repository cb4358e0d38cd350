/*
 * Copies this process's environment, points the session bus at a socket that does not exist, and
 * appends to ASAN_OPTIONS only where set, as later options override earlier ones.
 */
#include "app_process.h"

namespace kestrel::testing {

QProcessEnvironment appProcessEnvironment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=/nonexistent"));
    if (environment.contains(QStringLiteral("ASAN_OPTIONS")))
        environment.insert(QStringLiteral("ASAN_OPTIONS"),
                           environment.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":detect_leaks=0"));
    return environment;
}

} // namespace kestrel::testing
