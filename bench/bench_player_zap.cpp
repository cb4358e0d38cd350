// A cold zap: from Play on the channel details screen (a click, in the phone form) to the first frame on
// screen of the channel's stream (FirstFrameWatch: the window's first swap after mpv's playback-restart of
// that stream), in the application's own QML against the demo backend (run on an X server,
// scripts/with-xvfb), without the start-up interstitial. Each zap runs in a new application (the playback
// address of a channel is kept for the whole run, so a second zap in one application would make no request).
//
// On loopback, the break-down comes from the backend's arrival times, on the same monotonic clock as this
// process's marks:
//   open        Play pressed → the channel request arrives (the player page is pushed and starts)
//   channel     → the play request arrives (the channel's record)
//   play        → the manifest check arrives (the playback address)
//   manifest    → the video player's first request arrives (the check, then the player made and loading)
//   first frame → the stream's first frame is on screen
// and the longest gap between two frames of the window during the zap. The floor (the bare libmpv client,
// from a new core to the first frame on screen) and the three requests on their own are measured in the same
// run: the target is at most 1.5 × floor + the three requests.
//
// Then the same zaps through the latency proxy at 50 ms round-trip time: the total, and the requests that
// followed one another on the way (each one round trip, a new connection's one more). The target is at most
// 6 round trips more than the loopback zap. The floor client goes through the proxy too.
#include "bench/latency_proxy_process.h"
#include "bench/mpv_floor.h"
#include "bench/player_app_scene.h"
#include "core/router/app_router.h"
#include "support/demo_backend/demo_backend.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QQuickItem>
#include <QQuickStyle>
#include <QTest>

#include <array>
#include <clocale>
#include <cstdio>
#include <optional>

using namespace kestrel;
using namespace kestrel::bench;
using kestrel::testing::DemoBackend;

namespace {

constexpr int channel = 7;
constexpr int zaps = 9; // after one warm-up
constexpr int rttMs = 50;
constexpr int targetRoundTrips = 6;
constexpr int timeoutMs = 30'000;

enum Phase { Open, Channel, Play, Manifest, FirstFrame, Total, PhaseCount };
constexpr std::array<const char *, PhaseCount> phaseNames{"open",     "channel",     "play",
                                                          "manifest", "first frame", "total"};

struct Zap
{
    std::array<double, PhaseCount> phases{};
    double longestGapMs = 0;
    std::vector<ProxiedRequest> chain; // through the proxy only
};

// The arrival, in ms of the steady clock, of the n-th request (from 0) of the method and path at or after
// `since`; nothing when there is none.
std::optional<double> arrival(const QJsonArray &requests, const QString &method, const QString &pathEnd, double since,
                              int n = 0)
{
    for (const auto &value : requests) {
        const QJsonObject request = value.toObject();
        const double at = request[QStringLiteral("received_ms")].toDouble();
        if (at >= since && request[QStringLiteral("method")].toString() == method
            && request[QStringLiteral("path")].toString().endsWith(pathEnd) && n-- == 0)
            return at;
    }
    return std::nullopt;
}

// Fills the phases from the backend's arrival times; false when a request of the zap is missing.
bool breakDown(const DemoBackend &backend, double pressedMs, double drawnMs, Zap &zap)
{
    const QJsonArray requests = backend.requests();
    const QString api = QStringLiteral("/api/v1/channels/%1").arg(channel);
    const auto channelAt = arrival(requests, QStringLiteral("GET"), api, pressedMs);
    const auto playAt = arrival(requests, QStringLiteral("POST"), api + QStringLiteral("/play"), pressedMs);
    const auto checkAt = arrival(requests, QStringLiteral("GET"), QStringLiteral("/master.m3u8"), pressedMs);
    const auto playerAt = arrival(requests, QStringLiteral("GET"), QStringLiteral("/master.m3u8"), pressedMs, 1);
    if (!channelAt || !playAt || !checkAt || !playerAt) {
        std::printf("a request of the zap is missing from the backend's log:\n");
        for (const auto &value : requests) {
            const QJsonObject request = value.toObject();
            if (request[QStringLiteral("received_ms")].toDouble() >= pressedMs)
                std::printf("  %s %s\n", qPrintable(request[QStringLiteral("method")].toString()),
                            qPrintable(request[QStringLiteral("path")].toString()));
        }
        return false;
    }
    zap.phases = {*channelAt - pressedMs, *playAt - *channelAt, *checkAt - *playAt,
                  *playerAt - *checkAt,   drawnMs - *playerAt,  drawnMs - pressedMs};
    return true;
}

// One zap in a new application, against the backend or through the proxy; nothing when it did not reach the
// first frame.
std::optional<Zap> zapOnce(const DemoBackend &backend, LatencyProxyProcess *proxy)
{
    PlayerAppScene scene(proxy ? proxy->throughProxy(backend.baseUrl()) : backend.baseUrl(), channel,
                         QStringLiteral("/channels/%1").arg(channel));
    const QString details = QStringLiteral("/channels/%1").arg(channel);
    if (!scene.isReady() || !scene.settleAt(details, timeoutMs)) {
        std::printf("the application did not show %s (at %s)\n", qPrintable(details),
                    scene.isReady() ? qPrintable(scene.router().location()) : "no window");
        return std::nullopt;
    }
    QQuickItem *play = nullptr;
    const auto playShown = [&]() {
        play = findItem(scene.currentPage(), QStringLiteral("playButton"));
        return play && play->isVisible() && play->isEnabled();
    };
    if (!QTest::qWaitFor(playShown, timeoutMs)) {
        std::printf("the details screen showed no Play button\n");
        return std::nullopt;
    }
    QTest::qWait(500); // the page at rest: logo and banner loaded
    FirstFrameWatch watch(scene.window());

    const qint64 pressedNs = steadyNs();
    QTest::mouseClick(&scene.window(), Qt::LeftButton, {},
                      play->mapToScene(QPointF(play->width() / 2, play->height() / 2)).toPoint());
    if (!QTest::qWaitFor([&watch]() { return watch.drawnNs().has_value(); }, timeoutMs)) {
        // The player screen's message says why (a start that failed and is being retried, for one).
        const QQuickItem *screen = findItem(scene.currentPage(), QStringLiteral("routedScreen"));
        const auto *item = screen ? screen->property("item").value<QObject *>() : nullptr;
        const auto *session = item ? item->property("session").value<QObject *>() : nullptr;
        std::printf("no video frame on screen; at %s, the player says \"%s\"\n", qPrintable(scene.router().location()),
                    session ? qPrintable(session->property("message").toString()) : "nothing");
        return std::nullopt;
    }
    const qint64 drawnNs = *watch.drawnNs();
    Zap zap;
    zap.longestGapMs = watch.longestGapMs();
    if (!breakDown(backend, double(pressedNs) / 1e6, double(drawnNs) / 1e6, zap))
        return std::nullopt;
    if (proxy)
        zap.chain = sequentialChain(proxy->requests(), pressedNs, drawnNs);
    return zap;
}

int roundTripsOf(const std::vector<ProxiedRequest> &chain)
{
    int roundTrips = 0;
    for (const ProxiedRequest &request : chain)
        roundTrips += request.roundTrips();
    return roundTrips;
}

void printChain(const std::vector<ProxiedRequest> &chain)
{
    for (const ProxiedRequest &request : chain) {
        std::printf("    %s %s%s\n", qPrintable(request.method), qPrintable(request.target.section(u'?', 0, 0)),
                    request.newConnection ? " (new connection)" : "");
    }
}

// `zaps` zaps after a warm-up, each printed; nothing when one failed.
std::optional<std::vector<Zap>> zapRepeatedly(const DemoBackend &backend, LatencyProxyProcess *proxy)
{
    std::vector<Zap> done;
    for (int run = 0; run <= zaps; ++run) {
        const std::optional<Zap> zap = zapOnce(backend, proxy);
        if (!zap) {
            std::printf("zap %d did not reach the first frame\n", run);
            return std::nullopt;
        }
        std::printf("zap %d%s:", run, run == 0 ? " (warm-up)" : "");
        for (int phase = 0; phase < PhaseCount; ++phase)
            std::printf(" %s %.1f ms,", phaseNames[phase], zap->phases[phase]);
        std::printf(" longest frame gap %.1f ms", zap->longestGapMs);
        if (proxy)
            std::printf(", %d round trips in sequence", roundTripsOf(zap->chain));
        std::printf("\n");
        if (run > 0)
            done.push_back(*zap);
    }
    return done;
}

template<typename Figure>
Spread spreadOver(const std::vector<Zap> &zaps, const Figure &figure)
{
    std::vector<double> values;
    for (const Zap &zap : zaps)
        values.push_back(figure(zap));
    return spreadOf(std::move(values));
}

// The three requests of a zap made on their own from this process, each the median of a few: the channel,
// the play request, the manifest check with the play answer's headers.
std::optional<double> threeRequestsMs(const DemoBackend &backend)
{
    std::vector<double> totals;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer timer;
        timer.start();
        if (backend.get(backend.url(QStringLiteral("/api/v1/channels/%1").arg(channel))).status != 200)
            return std::nullopt;
        const DemoBackend::Stream stream = backend.openStream(channel);
        if (stream.url.isEmpty() || backend.get(stream.url, stream.headers).status != 200)
            return std::nullopt;
        totals.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    return spreadOf(totals).medianMs;
}

void printSpread(const char *what, const Spread &figure, const Spread &floor)
{
    std::printf("%s: median %.1f ms, worst %.1f ms; floor median %.1f ms, worst %.1f ms; ratio %.2f\n", what,
                figure.medianMs, figure.worstMs, floor.medianMs, floor.worstMs,
                floor.medianMs > 0 ? figure.medianMs / floor.medianMs : 0);
}

} // namespace

int main(int argc, char *argv[])
{
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QGuiApplication application(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    QQuickStyle::setStyle(QStringLiteral("Material"));
    const DemoBackend backend;
    if (!backend.isRunning())
        return 1;

    const auto floor = measureMpvFloor(backend.openStream(channel), zaps);
    const auto requests = threeRequestsMs(backend);
    if (!floor || !requests)
        return 1;
    const auto loopback = zapRepeatedly(backend, nullptr);
    if (!loopback)
        return 1;

    LatencyProxyProcess proxy(backend.port(), rttMs);
    if (!proxy.isRunning()) {
        std::printf("the latency proxy did not start\n");
        return 1;
    }
    DemoBackend::Stream farStream = backend.openStream(channel);
    farStream.url = proxy.throughProxy(farStream.url);
    const auto farFloor = measureMpvFloor(farStream, zaps);
    const auto far = farFloor ? zapRepeatedly(backend, &proxy) : std::nullopt;
    if (!far)
        return 1;

    std::printf("\ncold zap, channel %d, medians of %d zaps on loopback:", channel, zaps);
    for (int phase = 0; phase < PhaseCount; ++phase)
        std::printf(" %s %.1f ms%s", phaseNames[phase],
                    spreadOver(*loopback, [phase](const Zap &zap) { return zap.phases[phase]; }).medianMs,
                    phase + 1 < PhaseCount ? "," : "\n");
    const Spread total = spreadOver(*loopback, [](const Zap &zap) { return zap.phases[Total]; });
    printSpread("cold zap, loopback", total, floor->cold);
    const double allowed = 1.5 * floor->cold.medianMs + *requests;
    std::printf("  the three requests alone: %.1f ms; target 1.5 x floor + requests = %.1f ms: %s\n", *requests,
                allowed, total.medianMs <= allowed ? "met" : "missed");
    const Spread gap = spreadOver(*loopback, [](const Zap &zap) { return zap.longestGapMs; });
    std::printf("longest UI frame gap during a cold zap, loopback: median %.1f ms, worst %.1f ms (target <= 50 ms: "
                "%s)\n",
                gap.medianMs, gap.worstMs, gap.worstMs <= 50 ? "met" : "missed");

    const Spread farTotal = spreadOver(*far, [](const Zap &zap) { return zap.phases[Total]; });
    printSpread("cold zap, 50 ms RTT", farTotal, farFloor->cold);
    const Spread roundTrips = spreadOver(*far, [](const Zap &zap) { return double(roundTripsOf(zap.chain)); });
    const double farAllowed = targetRoundTrips * rttMs + total.medianMs;
    std::printf("  round trips in sequence: median %.0f, worst %.0f; target %d round trips + the loopback zap = "
                "%.1f ms: %s\n",
                roundTrips.medianMs, roundTrips.worstMs, targetRoundTrips, farAllowed,
                farTotal.medianMs <= farAllowed ? "met" : "missed");
    std::printf("  the requests in sequence of the last zap:\n");
    printChain(far->back().chain);
    return 0;
}
