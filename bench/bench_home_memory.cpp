// The memory of the application showing its home screen against the demo backend with 10 000 channels,
// next to that of a bare Qt Quick Controls window on the same display with the same graphics settings. Run
// on an X server (scripts/with-xvfb). The home screen counts as shown once the backend has had no request
// for a while after the start (the catalogue answered and the first logos fetched, whatever /home shows).
#include "app_process.h"
#include "support/demo_backend/demo_backend.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <optional>

using kestrel::bench::Memory;
using kestrel::bench::memoryOf;
using kestrel::bench::startIsolated;
using kestrel::bench::stop;
using kestrel::testing::DemoBackend;

namespace {

constexpr int channelCount = 10'000;
constexpr int quietMs = 2'000; // no request for this long: the screen has settled
constexpr int timeoutMs = 60'000;

// Starts the application at /home against the backend, with its settings and caches in a folder of their
// own, and measures it once the backend has gone quiet.
std::optional<Memory> applicationMemory(const DemoBackend &backend)
{
    const QTemporaryDir home;
    QProcess app;
    startIsolated(app, home, QStringLiteral(KESTREL_APP_PATH),
                  {QStringLiteral("--api-base-url"), backend.baseUrl().toString(), QStringLiteral("--initial-route"),
                   QStringLiteral("/home"), QStringLiteral("--window-size"), QStringLiteral("1280x720")});
    if (!app.waitForStarted())
        return std::nullopt;

    QElapsedTimer sinceStart;
    sinceStart.start();
    QElapsedTimer sinceLastRequest;
    sinceLastRequest.start();
    qsizetype requests = 0;
    while (app.state() == QProcess::Running && sinceStart.elapsed() < timeoutMs
           && (requests == 0 || sinceLastRequest.elapsed() < quietMs)) {
        QTest::qWait(200);
        const qsizetype now = backend.requests().size();
        if (now != requests) {
            requests = now;
            sinceLastRequest.restart();
        }
    }
    const bool catalogue = !backend.requests(QStringLiteral("/api/v1/channels")).isEmpty();
    std::printf("home screen settled after %.1f s, %lld requests, all-channels list %s\n",
                double(sinceStart.elapsed()) / 1000, static_cast<long long>(requests),
                catalogue ? "fetched" : "not fetched (/home does not show it yet)");
    if (app.state() != QProcess::Running) {
        std::printf("%s", app.readAll().constData());
        return std::nullopt;
    }
    const Memory memory = memoryOf(app.processId());
    stop(app);
    return memory;
}

// Starts the bare window and measures it once its first frame is on screen and a moment has passed.
std::optional<Memory> bareWindowMemory()
{
    QProcess window;
    window.start(QStringLiteral(KESTREL_BARE_WINDOW_PATH), {});
    if (!window.waitForStarted()
        || !QTest::qWaitFor([&window]() { return window.readAllStandardOutput().contains("shown"); }, timeoutMs))
        return std::nullopt;
    QTest::qWait(quietMs);
    const Memory memory = memoryOf(window.processId());
    stop(window);
    return memory;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const DemoBackend backend({QStringLiteral("--channels"), QString::number(channelCount)});
    if (!backend.isRunning())
        return 1;
    const std::optional<Memory> app = applicationMemory(backend);
    // The same home with the banners drawn from the app's own pictures: no web engine for the ad pages.
    const bool adsOff
        = backend.publishConfig(QJsonObject{{QStringLiteral("ads"), QJsonObject{{QStringLiteral("enabled"), false}}}});
    const std::optional<Memory> withoutWebAds = adsOff ? applicationMemory(backend) : std::nullopt;
    const std::optional<Memory> bare = bareWindowMemory();
    if (!app || !bare || !withoutWebAds) {
        std::printf("home memory: %s did not start\n", !bare ? "the bare window" : "the application");
        return 1;
    }
    std::printf("home memory %d channels: RSS %.1f MB, PSS %.1f MB\n", channelCount, app->residentMb,
                app->proportionalMb);
    std::printf("home memory %d channels, ads without web pages: RSS %.1f MB, PSS %.1f MB\n", channelCount,
                withoutWebAds->residentMb, withoutWebAds->proportionalMb);
    std::printf("bare Qt Quick Controls window: RSS %.1f MB, PSS %.1f MB\n", bare->residentMb, bare->proportionalMb);
    std::printf("home memory above the bare window: RSS %.1f MB, PSS %.1f MB (target 60 MB); without web pages: "
                "RSS %.1f MB, PSS %.1f MB\n",
                app->residentMb - bare->residentMb, app->proportionalMb - bare->proportionalMb,
                withoutWebAds->residentMb - bare->residentMb, withoutWebAds->proportionalMb - bare->proportionalMb);
    return 0;
}
