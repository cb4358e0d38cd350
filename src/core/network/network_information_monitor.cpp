/*
 * Works out which kinds of connection the device has and emits a signal when they change.
 * currentResults asks Qt's back end first and falls back to the list of network interfaces; the
 * back end's signals, or a poll timer when there is none, lead to reportIfChanged, which compares
 * the fresh result with the last one reported. The two mapping functions depend only on their
 * arguments, while the monitor supplies the live data.
 */
#include "network_information_monitor.h"

using namespace std::chrono_literals;

namespace kestrel {

namespace {

constexpr Milliseconds interfacePollInterval = 2s;

// nullopt means that the interface does not count as a connection at all, whereas an unrecognised
// kind still counts, as Other.
std::optional<ConnectivityResult> connectivityOfInterface(QNetworkInterface::InterfaceType type)
{
    using Type = QNetworkInterface::InterfaceType;
    switch (type) {
    case Type::Loopback:
    case Type::CanBus:
        return std::nullopt;
    case Type::Ethernet:
        return ConnectivityResult::Ethernet;
    case Type::Wifi:
        return ConnectivityResult::Wifi;
    case Type::Virtual: // tunnels
        return ConnectivityResult::Vpn;
    case Type::Phonet:
    case Type::Ieee80216:
        return ConnectivityResult::Mobile;
    default:
        return ConnectivityResult::Other;
    }
}

QList<InterfaceState> currentInterfaces()
{
    QList<InterfaceState> states;
    for (const QNetworkInterface &networkInterface : QNetworkInterface::allInterfaces())
        states.append({networkInterface.type(), networkInterface.flags()});
    return states;
}

} // namespace

std::optional<QList<ConnectivityResult>> connectivityFromNetworkInformation(
    QNetworkInformation::Reachability reachability, QNetworkInformation::TransportMedium medium)
{
    using Reachability = QNetworkInformation::Reachability;
    using Medium = QNetworkInformation::TransportMedium;
    switch (reachability) {
    case Reachability::Unknown:
        return std::nullopt;
    case Reachability::Disconnected:
        return QList{ConnectivityResult::None};
    case Reachability::Local:
    case Reachability::Site:
    case Reachability::Online:
        // Reaching only the local network or site counts as connected too; from here on the medium
        // alone decides.
        break;
    }
    switch (medium) {
    case Medium::Ethernet:
        return QList{ConnectivityResult::Ethernet};
    case Medium::Cellular:
        return QList{ConnectivityResult::Mobile};
    case Medium::WiFi:
        return QList{ConnectivityResult::Wifi};
    case Medium::Bluetooth:
        return QList{ConnectivityResult::Bluetooth};
    case Medium::Unknown:
        break;
    }
    return QList{ConnectivityResult::Other};
}

QList<ConnectivityResult> connectivityFromInterfaces(const QList<InterfaceState> &interfaces)
{
    using Flag = QNetworkInterface::InterfaceFlag;
    QList<ConnectivityResult> results;
    for (const auto &[type, flags] : interfaces) {
        // An interface can be up without running, for example with no cable plugged in, so both
        // flags are required.
        if (!flags.testFlag(Flag::IsUp) || !flags.testFlag(Flag::IsRunning) || flags.testFlag(Flag::IsLoopBack))
            continue;
        const std::optional<ConnectivityResult> result = connectivityOfInterface(type);
        // Two running Ethernet ports give a single Ethernet entry, placed where the first one
        // appeared.
        if (result && !results.contains(*result))
            results.append(*result);
    }
    if (results.isEmpty())
        results.append(ConnectivityResult::None);
    return results;
}

NetworkInformationMonitor::NetworkInformationMonitor(Clock &clock, QObject *parent) : ConnectivityMonitor(parent)
{
    // Prefer a back end that also tells the transport medium (NetworkManager does, GLib's does not).
    using Feature = QNetworkInformation::Feature;
    // The second attempt runs only if the first fails, since a back end without the medium still
    // beats polling.
    if (QNetworkInformation::loadBackendByFeatures(Feature::Reachability | Feature::TransportMedium)
        || QNetworkInformation::loadBackendByFeatures(Feature::Reachability))
        _information = QNetworkInformation::instance();
    if (_information) {
        // Reachability and medium are signalled separately; if one change raises both, the second
        // call finds an equal list and stays silent.
        connect(_information, &QNetworkInformation::reachabilityChanged, this,
                &NetworkInformationMonitor::reportIfChanged);
        connect(_information, &QNetworkInformation::transportMediumChanged, this,
                &NetworkInformationMonitor::reportIfChanged);
    } else {
        _pollTimer = clock.periodic(interfacePollInterval, this, [this]() { reportIfChanged(); });
    }
    // Sets the starting point without emitting, once the source is chosen, so that the first
    // report is a real change since construction.
    _lastReported = currentResults();
}

QCoro::Task<QList<ConnectivityResult>> NetworkInformationMonitor::checkConnectivity()
{
    // Leaves _lastReported alone, so a check made between two reports cannot suppress the next
    // signal.
    co_return currentResults();
}

QList<ConnectivityResult> NetworkInformationMonitor::currentResults() const
{
    if (_information) {
        if (auto reported
            = connectivityFromNetworkInformation(_information->reachability(), _information->transportMedium()))
            return *reported;
    }
    return connectivityFromInterfaces(currentInterfaces());
}

void NetworkInformationMonitor::reportIfChanged()
{
    QList<ConnectivityResult> results = currentResults();
    // The comparison includes the order, so the same kinds listed in another order count as a
    // change.
    if (results == _lastReported)
        return;
    // Stored before emitting, so that a slot which leads back here compares against the new list.
    _lastReported = results;
    emit connectivityChanged(results);
}

} // namespace kestrel
