#pragma once

#include "connectivity_monitor.h"
#include "core/time/clock.h"

#include <QNetworkInformation>
#include <QNetworkInterface>
#include <QPointer>

#include <optional>
#include <utility>

namespace kestrel {

// The connections a platform back end reports: [None] when disconnected, else the transport medium (Other
// when it is unknown). nullopt when the back end cannot tell whether the device is connected.
[[nodiscard]] std::optional<QList<ConnectivityResult>> connectivityFromNetworkInformation(
    QNetworkInformation::Reachability reachability, QNetworkInformation::TransportMedium medium);

// One network interface as far as connectivity goes.
using InterfaceState = std::pair<QNetworkInterface::InterfaceType, QNetworkInterface::InterfaceFlags>;

// The connections that a set of interfaces gives: one entry per kind of interface that is up, running and
// able to carry traffic (loopback and CAN buses are not), in order of appearance; [None] when there is none.
[[nodiscard]] QList<ConnectivityResult> connectivityFromInterfaces(const QList<InterfaceState> &interfaces);

// The device's connectivity. Where Qt has a back end that reports reachability (NetworkManager, GLib's
// network monitor, the mobile platforms), its reachability and transport medium are used and followed through
// its signals. Where none loads (a machine without them, such as a build container), or while the back end
// cannot tell, the network interfaces decide; without a back end they are polled every 2 s on the clock.
// Changes are reported only when the list differs from the one reported before.
class NetworkInformationMonitor final : public ConnectivityMonitor
{
    Q_OBJECT

public:
    explicit NetworkInformationMonitor(Clock &clock, QObject *parent = nullptr);

    [[nodiscard]] QCoro::Task<QList<ConnectivityResult>> checkConnectivity() override;

private:
    [[nodiscard]] QList<ConnectivityResult> currentResults() const;
    void reportIfChanged();

    QPointer<QNetworkInformation> _information; // Qt's, shared by the process
    TimerHandle _pollTimer;
    QList<ConnectivityResult> _lastReported;
};

} // namespace kestrel
