/*
 * Turns the monitor's connectivity lists into one online flag, offered as a single check and as a
 * stream. Both providers take the monitor from the same provider and judge its lists with the same
 * function, so they agree on what online means.
 */
#include "network_status.h"

#include "network_information_monitor.h"

namespace kestrel {

namespace {

// Sends the first check's state, then follows the monitor's changes through subscription (which the
// computation's disposal closes).
QCoro::Task<> followConnectivity(Ref ref, std::shared_ptr<ConnectivityMonitor> monitor, StreamSink<bool> sink,
                                 std::shared_ptr<QMetaObject::Connection> subscription)
{
    QList<ConnectivityResult> first;
    try {
        first = co_await monitor->checkConnectivity();
    } catch (...) {
        sink.addError(std::current_exception());
        co_return;
    }
    // The computation may have been disposed during the check. Its disposal has then already
    // disconnected a still empty handle, so a connection made now would never be closed by it.
    if (!ref.mounted())
        co_return;
    // Subscribe before sending: a listener of the first value may already end this computation.
    *subscription = QObject::connect(
        monitor.get(), &ConnectivityMonitor::connectivityChanged, monitor.get(),
        [sink](const QList<ConnectivityResult> &results) { sink.add(connectivityResultsAreOnline(results)); });
    sink.add(connectivityResultsAreOnline(first));
}

} // namespace

const Provider<std::shared_ptr<ConnectivityMonitor>> connectivityProvider(
    [](const Ref &ref) -> std::shared_ptr<ConnectivityMonitor> {
        return std::make_shared<NetworkInformationMonitor>(ref.clock());
    });

bool connectivityResultsAreOnline(const QList<ConnectivityResult> &results)
{
    return !results.contains(ConnectivityResult::None);
}

const FutureProvider<bool> isOnlineProvider([](Ref ref) -> QCoro::Task<bool> {
    const std::shared_ptr<ConnectivityMonitor> monitor = ref.watch(connectivityProvider);
    co_return connectivityResultsAreOnline(co_await monitor->checkConnectivity());
});

const StreamProvider<bool> isOnlineChangesProvider([](const Ref &ref, StreamSink<bool> sink) {
    auto subscription = std::make_shared<QMetaObject::Connection>();
    // Registered before the connection exists: the shared handle lets this callback see the
    // connection that followConnectivity stores in it later.
    ref.onDispose([subscription]() { QObject::disconnect(*subscription); });
    followConnectivity(ref, ref.watch(connectivityProvider), std::move(sink), subscription);
});

} // namespace kestrel
