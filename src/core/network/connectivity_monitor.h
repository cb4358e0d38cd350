#pragma once

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>

namespace kestrel {

// One kind of network connection the device reports. A list holding only None means no connection.
enum class ConnectivityResult { Wifi, Mobile, Ethernet, Vpn, Bluetooth, Other, None };

// The device's network connections: a one-shot check, and a signal whenever they change. Answers and
// signals arrive on the UI thread.
class ConnectivityMonitor : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // The current connections; [None] when there is none.
    [[nodiscard]] virtual QCoro::Task<QList<ConnectivityResult>> checkConnectivity() = 0;

signals:
    void connectivityChanged(const QList<kestrel::ConnectivityResult> &results);
};

} // namespace kestrel
