#pragma once

#include <QProcess>
#include <QUrl>

#include <vector>

namespace kestrel::bench {

// One request the latency proxy answered, its times on the monotonic clock of steadyNs().
struct ProxiedRequest
{
    qint64 startNs = 0;
    qint64 endNs = 0;
    bool newConnection = false; // it paid one more round trip, for the connection's handshake
    QString method;
    QString target;
    int status = 0;

    [[nodiscard]] int roundTrips() const { return newConnection ? 2 : 1; }
};

// The latency proxy (latency_proxy.cpp) in front of a local server, for as long as this object lives.
class LatencyProxyProcess
{
public:
    LatencyProxyProcess(int upstreamPort, int rttMs);
    ~LatencyProxyProcess();
    LatencyProxyProcess(const LatencyProxyProcess &) = delete;
    LatencyProxyProcess &operator=(const LatencyProxyProcess &) = delete;

    [[nodiscard]] bool isRunning() const { return _port > 0 && _process.state() == QProcess::Running; }
    [[nodiscard]] int rttMs() const { return _rttMs; }
    // An address of the server, taken through the proxy: its port replaced by the proxy's.
    [[nodiscard]] QUrl throughProxy(QUrl url) const;
    // The requests answered so far, in the order of their answers.
    [[nodiscard]] std::vector<ProxiedRequest> requests();

private:
    QProcess _process;
    int _rttMs;
    int _port = 0;
    QByteArray _output;
};

// The requests that could not overlap on the way from fromNs to toNs: the longest chain of requests made in
// that span in which each starts after the one before it was answered, in order.
[[nodiscard]] std::vector<ProxiedRequest> sequentialChain(std::vector<ProxiedRequest> requests, qint64 fromNs,
                                                          qint64 toNs);

} // namespace kestrel::bench
