// A long evening on one channel: the application plays channel 1 of the demo backend for 30 minutes (or
// KESTREL_SOAK_MINUTES), its media segments failing with 503 for 10 s every 3 minutes, and the memory of its
// whole process tree (RSS and PSS, helper processes included) is sampled every 30 s. Fails when the tree's RSS
// or its own share of PSS (Pss_Anon; the whole PSS moves whenever another process maps the same libraries)
// has grown by more than 10 MB after the first 5 minutes (half the run when it is shorter than 10 minutes):
// the median of the three samples that end the warm-up against that of the last three. Run on an X server
// (scripts/with-xvfb). An argument names another build of the application to play with, for a comparison.
#include "app_process.h"
#include "support/demo_backend/demo_backend.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

using kestrel::bench::Memory;
using kestrel::bench::processTreeMemoryOf;
using kestrel::bench::startIsolated;
using kestrel::bench::stop;
using kestrel::testing::DemoBackend;
using namespace std::chrono_literals;

namespace {

constexpr int channelId = 1;
constexpr std::chrono::milliseconds sampleEvery = 30s;
constexpr std::chrono::milliseconds outageEvery = 3min;
constexpr std::chrono::milliseconds outageLasts = 10s;
constexpr std::chrono::milliseconds fullWarmUp = 5min;
constexpr double allowedGrowthMb = 10;
constexpr int startTimeoutMs = 60'000;

struct Sample
{
    std::chrono::milliseconds at;
    Memory memory;
};

std::chrono::milliseconds runLength()
{
    bool ok = false;
    const int minutes = qEnvironmentVariableIntValue("KESTREL_SOAK_MINUTES", &ok);
    return std::chrono::minutes(ok && minutes > 0 ? minutes : 30);
}

// The last heartbeat's state ("playing", "buffering", ...), or "-" before the first.
QString lastHeartbeatState(const DemoBackend &backend)
{
    const QJsonArray heartbeats = backend.heartbeats();
    return heartbeats.isEmpty() ? QStringLiteral("-")
                                : heartbeats.last().toObject().value(QStringLiteral("state")).toString();
}

// The median RSS and PSS of the three samples that end at `index` (included).
Memory medianOfThreeEndingAt(const std::vector<Sample> &samples, std::size_t index)
{
    const std::size_t first = index >= 2 ? index - 2 : 0;
    const auto median = [&](double Memory::*field) {
        std::vector<double> values;
        for (std::size_t i = first; i <= index; ++i)
            values.push_back(samples[i].memory.*field);
        std::ranges::sort(values);
        return values[values.size() / 2];
    };
    return {median(&Memory::residentMb), median(&Memory::proportionalMb), median(&Memory::anonymousProportionalMb)};
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const DemoBackend backend;
    if (!backend.isRunning())
        return 1;
    const std::chrono::milliseconds length = runLength();
    const std::chrono::milliseconds warmUp = std::min(fullWarmUp, length / 2);

    const QTemporaryDir home;
    QProcess app;
    const QStringList arguments = application.arguments();
    startIsolated(app, home, arguments.size() > 1 ? arguments[1] : QStringLiteral(KESTREL_APP_PATH),
                  {QStringLiteral("--api-base-url"), backend.baseUrl().toString(), QStringLiteral("--initial-route"),
                   QStringLiteral("/player/%1").arg(channelId), QStringLiteral("--window-size"),
                   QStringLiteral("1280x720")});
    if (!app.waitForStarted()
        || !QTest::qWaitFor([&]() { return lastHeartbeatState(backend) == u"playing"; }, startTimeoutMs)) {
        std::printf("playback soak: channel %d did not start playing\n%s", channelId, app.readAll().constData());
        return 1;
    }
    std::printf("playback soak: %lld min on channel %d, segments failing for %lld s every %lld min, warm-up %lld s\n",
                static_cast<long long>(length / 1min), channelId, static_cast<long long>(outageLasts / 1s),
                static_cast<long long>(outageEvery / 1min), static_cast<long long>(warmUp / 1s));

    std::vector<Sample> samples;
    QElapsedTimer playing;
    playing.start();
    std::chrono::milliseconds nextSample{0};
    std::chrono::milliseconds nextOutage = outageEvery;
    bool outage = false;
    while (app.state() == QProcess::Running) {
        const std::chrono::milliseconds now{playing.elapsed()};
        if (!outage && now >= nextOutage && now < length) {
            outage = backend.failSegments(channelId, 503);
        } else if (outage && now >= nextOutage + outageLasts) {
            outage = !backend.failSegments(channelId, 0);
            nextOutage += outageEvery;
        }
        if (now >= nextSample) {
            samples.push_back({now, processTreeMemoryOf(app.processId())});
            const Memory &memory = samples.back().memory;
            std::printf("%6.1f min  RSS %6.1f MB  PSS %6.1f MB (anonymous %6.1f MB)  %s%s\n",
                        double(now.count()) / 60'000, memory.residentMb, memory.proportionalMb,
                        memory.anonymousProportionalMb, qPrintable(lastHeartbeatState(backend)),
                        outage ? "  (segments failing)" : "");
            std::fflush(stdout);
            if (now >= length)
                break;
            nextSample += sampleEvery;
        }
        QTest::qWait(250);
    }
    if (app.state() != QProcess::Running) {
        std::printf("playback soak: the application ended after %.1f min\n%s", double(playing.elapsed()) / 60'000,
                    app.readAll().constData());
        return 1;
    }
    stop(app);

    const auto warmUpEnd = static_cast<std::size_t>(
        std::ranges::find_if(samples, [&](const Sample &sample) { return sample.at >= warmUp; }) - samples.begin());
    const Memory before = medianOfThreeEndingAt(samples, warmUpEnd);
    const Memory after = medianOfThreeEndingAt(samples, samples.size() - 1);
    const double residentGrowth = after.residentMb - before.residentMb;
    const double ownGrowth = after.anonymousProportionalMb - before.anonymousProportionalMb;
    std::printf("playback soak: after the warm-up RSS %+.1f MB (%.1f -> %.1f), PSS %+.1f MB (%.1f -> %.1f), "
                "anonymous PSS %+.1f MB (%.1f -> %.1f), allowed %+.0f MB\n",
                residentGrowth, before.residentMb, after.residentMb, after.proportionalMb - before.proportionalMb,
                before.proportionalMb, after.proportionalMb, ownGrowth, before.anonymousProportionalMb,
                after.anonymousProportionalMb, allowedGrowthMb);
    return residentGrowth > allowedGrowthMb || ownGrowth > allowedGrowthMb ? 1 : 0;
}
