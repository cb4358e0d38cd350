// A channel switch inside the player against a cold open, in the application's own QML against the demo
// backend on loopback (run on an X server, scripts/with-xvfb), with the mpv core reuse on and off. Each round
// runs in a new application (a new application has no core to reuse, and no playback address kept):
//   cold  details screen, Play clicked → the first frame of the channel's stream on screen
//   zap   Page Down inside the player (the next channel of the catalogue) → the first frame of THAT channel's
//         stream on screen, never a later frame of the channel left
// (FirstFrameWatch: the window's first swap after mpv's playback-restart of the stream), and the longest gap
// between two frames of the window during the zap. The floor is the bare libmpv client's switch to the next
// channel on the same core, in the same run. Medians and worst of the rounds after a warm-up; the targets
// are zap ≤ 0.5 × cold and a longest frame gap ≤ 50 ms, with the reuse on and off.
#include "app/app_routes.h"
#include "bench/mpv_floor.h"
#include "bench/player_app_scene.h"
#include "core/platform/video/mpv_video_player.h"
#include "core/platform/video/video_render_item.h"
#include "core/router/app_router.h"
#include "support/demo_backend/demo_backend.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickStyle>
#include <QTest>

#include <clocale>
#include <cstdio>
#include <optional>
#include <vector>

using namespace kestrel;
using namespace kestrel::bench;
using kestrel::testing::DemoBackend;

namespace {

constexpr int fromChannel = 7;
constexpr int toChannel = 8; // the next channel after fromChannel in the catalogue
constexpr int rounds = 9; // after one warm-up
constexpr int timeoutMs = 30'000;

struct Round
{
    double coldMs = 0;
    double zapMs = 0;
    double longestGapMs = 0;
    bool coreKept = false;
};

// Presses the zapping key for the next channel.
void zapToNext(PlayerAppScene &scene)
{
    QTest::keyClick(&scene.window(), Qt::Key_PageDown);
}

// The id of the mpv core the window's video item draws; 0 when none.
quint64 drawnCoreId(const QQuickWindow &window)
{
    const auto *item = window.findChild<VideoRenderItem *>();
    const MpvVideoPlayer *player = item ? item->mpvPlayer() : nullptr;
    return player ? player->coreId() : 0;
}

bool waitForFrame(const FirstFrameWatch &watch, const PlayerAppScene &scene, const char *what)
{
    if (QTest::qWaitFor([&watch]() { return watch.drawnNs().has_value(); }, timeoutMs))
        return true;
    std::printf("%s: no video frame on screen (at %s)\n", what, qPrintable(scene.router().location()));
    return false;
}

std::optional<Round> runRound(const DemoBackend &backend, bool reuse)
{
    qputenv(mpvReuseEnvironmentVariable, reuse ? "1" : "0");
    const QString details = QStringLiteral("/channels/%1").arg(fromChannel);
    PlayerAppScene scene(backend.baseUrl(), fromChannel, details);
    if (!scene.isReady() || !scene.settleAt(details, timeoutMs)) {
        std::printf("the application did not show %s\n", qPrintable(details));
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
    // No window manager runs on the benchmark's X server: the window takes the keyboard itself.
    scene.window().requestActivate();
    if (!QTest::qWaitForWindowActive(&scene.window(), timeoutMs)) {
        std::printf("the window did not become active\n");
        return std::nullopt;
    }
    QTest::qWait(500); // the page at rest: logo and banner loaded
    FirstFrameWatch watch(scene.window());

    Round round;
    qint64 startNs = steadyNs();
    QTest::mouseClick(&scene.window(), Qt::LeftButton, {},
                      play->mapToScene(QPointF(play->width() / 2, play->height() / 2)).toPoint());
    if (!waitForFrame(watch, scene, "cold open"))
        return std::nullopt;
    round.coldMs = double(*watch.drawnNs() - startNs) / 1e6;

    QTest::qWait(1'000); // the channel plays a moment before the switch
    const quint64 coreBefore = drawnCoreId(scene.window());
    watch.reset();
    startNs = steadyNs();
    zapToNext(scene);
    if (scene.router().location() != QStringLiteral("/player/%1").arg(toChannel)) {
        std::printf("Page Down switched to %s, not channel %d\n", qPrintable(scene.router().location()), toChannel);
        return std::nullopt;
    }
    if (!waitForFrame(watch, scene, "zap"))
        return std::nullopt;
    round.zapMs = double(*watch.drawnNs() - startNs) / 1e6;
    round.longestGapMs = watch.longestGapMs();
    round.coreKept = coreBefore != 0 && drawnCoreId(scene.window()) == coreBefore;
    return round;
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

    const auto floor = measureMpvFloor(backend.openStream(fromChannel), rounds, 0, backend.openStream(toChannel));
    if (!floor)
        return 1;

    // The two modes alternate, so that both see the same state of the machine.
    struct Figures
    {
        std::vector<double> cold, zap, gap;
        int coresKept = 0;
    } figures[2];
    for (int run = 0; run <= rounds; ++run) {
        for (const bool reuse : {true, false}) {
            const std::optional<Round> round = runRound(backend, reuse);
            if (!round) {
                std::printf("round %d (reuse %s) did not finish\n", run, reuse ? "on" : "off");
                return 1;
            }
            std::printf("round %d%s, reuse %s: cold %.1f ms, zap %.1f ms, longest frame gap %.1f ms, core kept: %s\n",
                        run, run == 0 ? " (warm-up)" : "", reuse ? "on" : "off", round->coldMs, round->zapMs,
                        round->longestGapMs, round->coreKept ? "yes" : "no");
            if (run == 0)
                continue;
            Figures &mode = figures[reuse ? 0 : 1];
            mode.cold.push_back(round->coldMs);
            mode.zap.push_back(round->zapMs);
            mode.gap.push_back(round->longestGapMs);
            mode.coresKept += round->coreKept ? 1 : 0;
        }
    }
    std::printf("\nbare libmpv floor: cold start median %.1f ms, worst %.1f ms; switch to the next channel on the same "
                "core median %.1f ms, worst %.1f ms\n",
                floor->cold.medianMs, floor->cold.worstMs, floor->zap->medianMs, floor->zap->worstMs);
    for (const bool reuse : {true, false}) {
        const Figures &mode = figures[reuse ? 0 : 1];
        const Spread cold = spreadOf(mode.cold);
        const Spread zap = spreadOf(mode.zap);
        const Spread gap = spreadOf(mode.gap);
        const double ratio = cold.medianMs > 0 ? zap.medianMs / cold.medianMs : 0;
        std::printf(
            "reuse %s, %d rounds: cold open median %.1f ms, worst %.1f ms; in-player zap median %.1f ms, "
            "worst %.1f ms, %.2f x the floor's switch; cold %.2f x the floor's cold start; zap/cold %.2f (target "
            "<= 0.50: %s); core kept in %d of %d zaps\n",
            reuse ? "on " : "off", rounds, cold.medianMs, cold.worstMs, zap.medianMs, zap.worstMs,
            zap.medianMs / floor->zap->medianMs, cold.medianMs / floor->cold.medianMs, ratio,
            ratio <= 0.5 ? "met" : "missed", mode.coresKept, rounds);
        std::printf("reuse %s: longest UI frame gap during the zap median %.1f ms, worst %.1f ms (target <= 50 ms: "
                    "%s)\n",
                    reuse ? "on " : "off", gap.medianMs, gap.worstMs, gap.worstMs <= 50 ? "met" : "missed");
    }
    return 0;
}
