// Playback CPU over 60 s: the application's player screen playing a channel (run on an X server,
// scripts/with-xvfb; decoding in software, as the player leaves mpv's hwdec at its default, "no"), against
// the bare libmpv client with the same options on the same stream, drawing into a plain window. Both from
// their first video frame on, CPU seconds (user + system) from /proc of each process; the X server's own work
// is in neither.
#include "bench/mpv_floor.h"
#include "bench/player_app_scene.h"
#include "core/router/app_router.h"

#include <QGuiApplication>
#include <QQuickStyle>
#include <QTest>

#include <clocale>
#include <cstdio>

using namespace kestrel;
using namespace kestrel::bench;
using kestrel::testing::DemoBackend;

namespace {

constexpr int channel = 7;
constexpr int playMs = 60'000;
constexpr int timeoutMs = 30'000;

// CPU seconds of this process while the application plays the channel for playMs; negative when the
// player did not start or left the screen.
double applicationCpuSeconds(const DemoBackend &backend)
{
    const QString details = QStringLiteral("/channels/%1").arg(channel);
    const QString player = QStringLiteral("/player/%1").arg(channel);
    PlayerAppScene scene(backend.baseUrl(), channel, details);
    if (!scene.isReady() || !scene.settleAt(details, timeoutMs))
        return -1;
    FirstFrameWatch watch(scene.window());
    scene.router().push(player);
    if (!QTest::qWaitFor([&watch]() { return watch.drawnNs().has_value(); }, timeoutMs))
        return -1;
    const double before = cpuSeconds();
    QTest::qWait(playMs);
    const double used = cpuSeconds() - before;
    return scene.router().location() == player ? used : -1;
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
    const double ours = applicationCpuSeconds(backend);
    if (ours < 0) {
        std::printf("the player screen did not play for %d s\n", playMs / 1000);
        return 1;
    }
    const auto floor = measureMpvFloor(backend.openStream(channel), 1, playMs / 1000.0);
    if (!floor || floor->cpuSeconds <= 0)
        return 1;
    std::printf("playback CPU over %d s: player screen %.2f s, bare libmpv client %.2f s, ratio %.2f\n", playMs / 1000,
                ours, floor->cpuSeconds, ours / floor->cpuSeconds);
    return 0;
}
