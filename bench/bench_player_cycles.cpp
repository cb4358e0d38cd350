// 200 open → play → exit cycles of the player in one application (run on an X server, scripts/with-xvfb):
// push "/player/7" over the channel's details, wait for its first video frame, leave, wait for the page to
// go (leaving through the screen's exit, as its back button does). Resident memory (VmRSS) and open descriptors are
// taken after the first 10 cycles (warm-up) and at the end; targets: at most 5 MB of growth, no descriptor more.
#include "bench/player_app_scene.h"
#include "core/router/app_router.h"
#include "support/demo_backend/demo_backend.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickStyle>
#include <QTest>

#include <clocale>
#include <cstdio>

using namespace kestrel;
using namespace kestrel::bench;
using kestrel::testing::DemoBackend;

namespace {

constexpr int channel = 7;
constexpr int warmUpCycles = 10;
constexpr int cycles = 200;
constexpr int timeoutMs = 30'000;

// One cycle; false when the player did not show a frame or its page did not go.
bool cycleOnce(PlayerAppScene &scene, FirstFrameWatch &watch, const QString &details)
{
    watch.reset();
    scene.router().push(QStringLiteral("/player/%1").arg(channel));
    if (!QTest::qWaitFor([&watch]() { return watch.drawnNs().has_value(); }, timeoutMs)) {
        std::printf("no video frame drawn\n");
        return false;
    }
    // Left as the back button leaves: through the session's exit, which pops the page.
    const QPointer<QQuickItem> page = scene.currentPage();
    const auto *loader = page ? page->findChild<QObject *>(QStringLiteral("routedScreen")) : nullptr;
    const auto *screen = loader ? loader->property("item").value<QObject *>() : nullptr;
    auto *session = screen ? screen->property("session").value<QObject *>() : nullptr;
    if (!session || !QMetaObject::invokeMethod(session, "requestExit")) {
        std::printf("the player page has no session to leave through\n");
        return false;
    }
    return QTest::qWaitFor([&page]() { return page.isNull(); }, timeoutMs) && scene.settleAt(details, timeoutMs);
}

void printFigures(const char *when, int cycle)
{
    std::printf("after %3d cycles (%s): RSS %.1f MB, %d open descriptors\n", cycle, when, residentMb(),
                openDescriptors());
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
    const QString details = QStringLiteral("/channels/%1").arg(channel);
    PlayerAppScene scene(backend.baseUrl(), channel, details);
    if (!scene.isReady() || !scene.settleAt(details, timeoutMs))
        return 1;
    FirstFrameWatch watch(scene.window());

    double rssAfterWarmUp = 0;
    int descriptorsAfterWarmUp = 0;
    for (int cycle = 1; cycle <= warmUpCycles + cycles; ++cycle) {
        if (!cycleOnce(scene, watch, details)) {
            std::printf("cycle %d failed\n", cycle);
            return 1;
        }
        if (cycle == warmUpCycles) {
            QTest::qWait(500); // mpv's threads end their teardown
            rssAfterWarmUp = residentMb();
            descriptorsAfterWarmUp = openDescriptors();
            printFigures("warm-up", cycle);
        } else if (cycle % 50 == warmUpCycles) {
            printFigures("under way", cycle);
        }
    }
    QTest::qWait(500);
    const double rss = residentMb();
    const int descriptors = openDescriptors();
    printFigures("end", warmUpCycles + cycles);
    std::printf("player cycles: %d open-play-exit cycles after %d of warm-up: RSS %.1f → %.1f MB (growth %.1f MB, "
                "target ≤ 5 MB: %s), open descriptors %d → %d (target no growth: %s)\n",
                cycles, warmUpCycles, rssAfterWarmUp, rss, rss - rssAfterWarmUp,
                rss - rssAfterWarmUp <= 5 ? "met" : "missed", descriptorsAfterWarmUp, descriptors,
                descriptors <= descriptorsAfterWarmUp ? "met" : "missed");
    return 0;
}
