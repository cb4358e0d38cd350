// A zap: from Play on the channel details screen to the first video frame on screen, in the application's
// own QML against the demo backend on loopback (run on an X server, scripts/with-xvfb), without the start-up
// interstitial. Each zap runs in a new application (the playback address of a channel is kept for the whole
// run, so a second zap in one application would make no request). The break-down comes from the backend's
// arrival times, on the same monotonic clock as this process's marks:
//   open        Play pressed → the channel request arrives (the player page is pushed and starts)
//   channel     → the play request arrives (the channel's record)
//   play        → the manifest check arrives (the playback address)
//   manifest    → the video player's first request arrives (the check, then the player made and loading)
//   first frame → the video item has drawn the first frame of the stream
// The floor (the bare libmpv client, loadfile to the first frame) and the three requests on their own are
// measured in the same run: the target is a total of at most 1.3 × floor + the three requests, under 430 ms.
#include "bench/mpv_floor.h"
#include "bench/player_app_scene.h"
#include "core/router/app_router.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QQuickItem>
#include <QQuickStyle>
#include <QTest>

#include <algorithm>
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
constexpr int floorRuns = 20;
constexpr int timeoutMs = 30'000;

enum Phase { Open, Channel, Play, Manifest, FirstFrame, Total, PhaseCount };
constexpr std::array<const char *, PhaseCount> phaseNames{"open",     "channel",     "play",
                                                          "manifest", "first frame", "total"};
using Zap = std::array<double, PhaseCount>;

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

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

// One zap in a new application; nothing when it did not reach the first frame.
std::optional<Zap> zapOnce(const DemoBackend &backend)
{
    PlayerAppScene scene(backend, channel, QStringLiteral("/channels/%1").arg(channel));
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

    const double pressedMs = double(steadyNs()) / 1e6;
    QTest::mouseClick(&scene.window(), Qt::LeftButton, {},
                      play->mapToScene(QPointF(play->width() / 2, play->height() / 2)).toPoint());
    if (!QTest::qWaitFor([&watch]() { return watch.drawnNs().has_value(); }, timeoutMs)) {
        // The player screen's message says why (a start that failed and is being retried, for one).
        const QQuickItem *screen = findItem(scene.currentPage(), QStringLiteral("routedScreen"));
        const auto *item = screen ? screen->property("item").value<QObject *>() : nullptr;
        const auto *session = item ? item->property("session").value<QObject *>() : nullptr;
        std::printf("no video frame drawn; at %s, the player says \"%s\"\n", qPrintable(scene.router().location()),
                    session ? qPrintable(session->property("message").toString()) : "nothing");
        return std::nullopt;
    }
    const double drawnMs = double(*watch.drawnNs()) / 1e6;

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
        return std::nullopt;
    }
    return Zap{*channelAt - pressedMs, *playAt - *channelAt, *checkAt - *playAt,
               *playerAt - *checkAt,   drawnMs - *playerAt,  drawnMs - pressedMs};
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
    return median(totals);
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

    const auto floor = measureMpvFloor(backend.openStream(channel), floorRuns);
    const auto requests = threeRequestsMs(backend);
    if (!floor || !requests)
        return 1;

    std::array<std::vector<double>, PhaseCount> phases;
    for (int run = 0; run <= zaps; ++run) {
        const std::optional<Zap> zap = zapOnce(backend);
        if (!zap) {
            std::printf("zap %d did not reach the first frame\n", run);
            return 1;
        }
        std::printf("zap %d%s:", run, run == 0 ? " (warm-up)" : "");
        for (int phase = 0; phase < PhaseCount; ++phase)
            std::printf(" %s %.1f ms%s", phaseNames[phase], (*zap)[phase], phase + 1 < PhaseCount ? "," : "\n");
        if (run == 0)
            continue;
        for (int phase = 0; phase < PhaseCount; ++phase)
            phases[phase].push_back((*zap)[phase]);
    }

    std::printf("zap to first frame, channel %d, medians of %d zaps:", channel, zaps);
    for (int phase = 0; phase < PhaseCount; ++phase)
        std::printf(" %s %.1f ms%s", phaseNames[phase], median(phases[phase]), phase + 1 < PhaseCount ? "," : "\n");
    const double total = median(phases[Total]);
    const double allowed = std::min(1.3 * floor->medianMs + *requests, 430.0);
    std::printf("bare libmpv floor: median %.1f ms, p90 %.1f ms; the three requests alone: %.1f ms\n", floor->medianMs,
                floor->p90Ms, *requests);
    std::printf("zap target: total %.1f ms against min(1.3 x floor + requests = %.1f ms, 430 ms) = %.1f ms: %s\n",
                total, 1.3 * floor->medianMs + *requests, allowed, total <= allowed ? "met" : "missed");
    return 0;
}
