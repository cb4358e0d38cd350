/*
 * Starts the proxy as a child process, learns its port from the first line it prints and turns its
 * later output into request records. The constructor blocks until that line arrives; the port
 * stays 0 on failure, which isRunning() reports as not running. Output gathers in one buffer that
 * is parsed afresh on each call, and sequentialChain() then works on the resulting list alone.
 */
#include "latency_proxy_process.h"

#include <QRegularExpression>

#include <algorithm>

namespace kestrel::bench {

LatencyProxyProcess::LatencyProxyProcess(int upstreamPort, int rttMs) : _rttMs(rttMs)
{
    _process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    _process.start(QStringLiteral(KESTREL_LATENCY_PROXY_PATH),
                   {QStringLiteral("--upstream-port"), QString::number(upstreamPort), QStringLiteral("--rtt-ms"),
                    QString::number(rttMs)});
    if (!_process.waitForStarted() || !_process.waitForReadyRead(10'000) || !_process.canReadLine())
        return;
    // The proxy binds to a port the system picks, so this line is the only source of the number.
    const QRegularExpressionMatch match
        = QRegularExpression(QStringLiteral(R"(listening on http://127\.0\.0\.1:(\d+))"))
              .match(QString::fromUtf8(_process.readLine()));
    _port = match.hasMatch() ? match.captured(1).toInt() : 0;
}

LatencyProxyProcess::~LatencyProxyProcess()
{
    // The proxy serves until it is stopped, so it is killed, then waited for so that QProcess is
    // not destroyed while it runs.
    _process.kill();
    _process.waitForFinished();
}

QUrl LatencyProxyProcess::throughProxy(QUrl url) const
{
    url.setPort(_port);
    return url;
}

std::vector<ProxiedRequest> LatencyProxyProcess::requests()
{
    // Reading drains the process's buffer, so the text is kept here and every call can return the
    // full list.
    _output += _process.readAllStandardOutput();
    std::vector<ProxiedRequest> requests;
    for (const QByteArray &line : _output.split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        // A request line has the word "request" and six values.
        if (fields.size() != 7 || fields[0] != "request")
            continue;
        requests.push_back(ProxiedRequest{fields[1].toLongLong(), fields[2].toLongLong(), fields[3] == "1",
                                          QString::fromUtf8(fields[4]), QString::fromUtf8(fields[5]),
                                          fields[6].toInt()});
    }
    return requests;
}

std::vector<ProxiedRequest> sequentialChain(std::vector<ProxiedRequest> requests, qint64 fromNs, qint64 toNs)
{
    std::erase_if(requests,
                  [&](const ProxiedRequest &request) { return request.startNs < fromNs || request.endNs > toNs; });
    // Earliest answer first: the greedy choice gives the most requests that follow one another.
    std::sort(requests.begin(), requests.end(),
              [](const ProxiedRequest &a, const ProxiedRequest &b) { return a.endNs < b.endNs; });
    std::vector<ProxiedRequest> chain;
    for (const ProxiedRequest &request : requests) {
        // Touching times count as sequential. With spans 0-10, 5-12 and 11-20, the second starts
        // before 10 and is skipped, leaving the first and third.
        if (chain.empty() || request.startNs >= chain.back().endNs)
            chain.push_back(request);
    }
    return chain;
}

} // namespace kestrel::bench
