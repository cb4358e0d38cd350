// Playback CPU over 60 s at 1280×720: the application's player screen playing a channel (run on an X server,
// scripts/with-xvfb; decoding in software, as the player leaves mpv's hwdec at its default, "no"), against
// the mpv player itself drawing the same stream with its headers into a window of the same size on the same
// display (vo=gpu, ao=auto, config off), and the bare libmpv client with the player's options on the same
// stream, drawing into a plain window. Each from playback on, CPU seconds (user + system) from /proc of the
// whole process; the X server's own work is in none of them.
#include "bench/mpv_floor.h"
#include "bench/player_app_scene.h"
#include "core/platform/video/video_render_item.h"
#include "core/router/app_router.h"

#include <QGuiApplication>
#include <QProcess>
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
constexpr QSize windowSize(1280, 720);

// CPU seconds of this process while the application plays the channel for playMs; negative when the
// player did not start or left the screen.
double applicationCpuSeconds(const DemoBackend &backend)
{
    const QString details = QStringLiteral("/channels/%1").arg(channel);
    const QString player = QStringLiteral("/player/%1").arg(channel);
    PlayerAppScene scene(backend.baseUrl(), channel, details);
    if (!scene.isReady())
        return -1;
    scene.window().resize(windowSize);
    if (!scene.settleAt(details, timeoutMs))
        return -1;
    FirstFrameWatch watch(scene.window());
    scene.router().push(player);
    if (!QTest::qWaitFor([&watch]() { return watch.drawnNs().has_value(); }, timeoutMs))
        return -1;
    const double before = cpuSeconds();
    QTest::qWait(playMs);
    const double used = cpuSeconds() - before;
    const auto *picture = scene.window().findChild<VideoRenderItem *>();
    std::printf("the picture drawn straight into the window: %s\n",
                picture && picture->drawsIntoWindow() ? "yes" : "no");
    return scene.router().location() == player ? used : -1;
}

// CPU seconds of the mpv player over playMs from the start of playback; negative when it did not play.
double mpvPlayerCpuSeconds(const DemoBackend::Stream &stream)
{
    static const QByteArray playing = "kestrel-bench-playing";
    QStringList arguments{QStringLiteral("--no-config"), QStringLiteral("--vo=gpu"),
                          // Through EGL on X: mpv finds no other OpenGL context on Xvfb.
                          QStringLiteral("--gpu-context=x11egl"), QStringLiteral("--keepaspect=no"),
                          QStringLiteral("--geometry=%1x%2").arg(windowSize.width()).arg(windowSize.height()),
                          QStringLiteral("--demuxer-lavf-o=live_start_index=-2"),
                          QStringLiteral("--term-playing-msg=") + QString::fromLatin1(playing)};
    for (const auto &[name, value] : stream.headers) {
        if (name.compare("User-Agent", Qt::CaseInsensitive) == 0)
            arguments << QStringLiteral("--user-agent=") + QString::fromUtf8(value);
        else
            arguments << QStringLiteral("--http-header-fields-append=") + QString::fromUtf8(name + ": " + value);
    }
    arguments << stream.url.toString(QUrl::FullyEncoded);
    QProcess mpv;
    mpv.setStandardErrorFile(QProcess::nullDevice());
    mpv.start(QStringLiteral("mpv"), arguments);
    QByteArray output; // the message may come in more than one read
    const bool started = mpv.waitForStarted()
        && QTest::qWaitFor(
                             [&mpv, &output]() {
                                 output += mpv.readAllStandardOutput();
                                 return mpv.state() != QProcess::Running || output.contains(playing);
                             },
                             timeoutMs);
    const QString pid = QString::number(mpv.processId());
    double used = -1;
    if (started && mpv.state() == QProcess::Running) {
        const double before = cpuSeconds(pid);
        QTest::qWait(playMs);
        if (mpv.state() == QProcess::Running)
            used = cpuSeconds(pid) - before;
    }
    mpv.terminate();
    if (!mpv.waitForFinished())
        mpv.kill();
    return used;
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
    const double mpvPlayer = mpvPlayerCpuSeconds(backend.openStream(channel));
    if (mpvPlayer <= 0) {
        std::printf("mpv --vo=gpu did not play for %d s\n", playMs / 1000);
        return 1;
    }
    const auto floor = measureMpvFloor(backend.openStream(channel), 1, playMs / 1000.0);
    if (!floor || floor->cpuSeconds <= 0)
        return 1;
    std::printf("playback CPU over %d s at %dx%d: player screen %.2f s, mpv --vo=gpu %.2f s (ratio %.2f), "
                "bare libmpv client %.2f s (ratio %.2f)\n",
                playMs / 1000, windowSize.width(), windowSize.height(), ours, mpvPlayer, ours / mpvPlayer,
                floor->cpuSeconds, ours / floor->cpuSeconds);
    return 0;
}
