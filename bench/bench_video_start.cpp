// Start time and resource use of the video player on the demo backend's live HLS stream, without display or
// sound. The start is compared with the mpv command line in the same run, on the same stream and with the
// same demuxer settings: both measure from nothing to the first frame.
#include "core/platform/video/mpv_video_player.h"
#include "core/time/clock.h"
#include "support/demo_backend/demo_backend.h"
#include "support/task_outcome.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTest>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

using namespace kestrel;
using kestrel::testing::DemoBackend;

namespace {

constexpr int hlsChannel = 3;
constexpr int dashChannel = 14;
constexpr int startTimeoutMs = 30'000;

DemoBackend &backend()
{
    static DemoBackend instance;
    return instance;
}

// Runs the event loop until the task has finished; false when it failed or took too long.
bool finish(QCoro::Task<> task)
{
    const auto outcome = kestrel::testing::finishTask(std::move(task), startTimeoutMs);
    return outcome->finished && !outcome->error;
}

// Milliseconds from creating our player to its first frame running; negative when it failed.
double ourFirstFrameMs(const DemoBackend::Stream &stream)
{
    QElapsedTimer timer;
    timer.start();
    MpvVideoPlayer player(stream.url, formatHintFor(stream.url.toString()), stream.textHeaders(),
                          SystemClock::instance(), {.renderVideo = false, .playAudio = false});
    if (!finish(player.initialize()) || !finish(player.play()))
        return -1;
    // Playing and no longer waiting for data: the first frame runs.
    const auto running = [&player]() { return player.value().isPlaying && !player.value().isBuffering; };
    if (!QTest::qWaitFor(running, startTimeoutMs))
        return -1;
    const double elapsed = timer.nsecsElapsed() / 1e6;
    static_cast<void>(finish(player.dispose()));
    return elapsed;
}

// Milliseconds for `mpv --frames=1` to open the stream, show one frame and end; negative when it failed.
double commandLineFirstFrameMs(const DemoBackend::Stream &stream)
{
    QStringList fields;
    for (const auto &[name, value] : stream.headers)
        fields.append(QString::fromUtf8(name + ": " + value));
    const bool dash = formatHintFor(stream.url.toString()) == VideoFormatHint::Dash;
    QProcess mpv;
    QElapsedTimer timer;
    timer.start();
    mpv.start(QStringLiteral("mpv"),
              {QStringLiteral("--no-config"), QStringLiteral("--vo=null"), QStringLiteral("--ao=null"),
               QStringLiteral("--frames=1"), QStringLiteral("--ytdl=no"), QStringLiteral("--load-scripts=no"),
               dash ? QStringLiteral("--demuxer-lavf-format=dash") : QStringLiteral("--demuxer-lavf-format=hls"),
               QStringLiteral("--demuxer-lavf-o=live_start_index=-2"),
               QStringLiteral("--http-header-fields=") + fields.join(u','), stream.url.toString()});
    if (!mpv.waitForFinished(startTimeoutMs) || mpv.exitCode() != 0)
        return -1;
    return timer.nsecsElapsed() / 1e6;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// Both starts in turn, each on a new playback session of the channel given as argument; reports the medians
// and their ratio.
void firstFrame(benchmark::State &state)
{
    const int channel = int(state.range(0));
    std::vector<double> ours;
    std::vector<double> commandLine;
    // Warm-up: libraries loaded, the stream's segments encoded and cached by the backend.
    ourFirstFrameMs(backend().openStream(channel));
    commandLineFirstFrameMs(backend().openStream(channel));
    for (auto _ : state) {
        const double oursMs = ourFirstFrameMs(backend().openStream(channel));
        const double commandLineMs = commandLineFirstFrameMs(backend().openStream(channel));
        if (oursMs < 0 || commandLineMs < 0) {
            state.SkipWithError("a start failed");
            return;
        }
        ours.push_back(oursMs);
        commandLine.push_back(commandLineMs);
        state.SetIterationTime(oursMs / 1000);
    }
    state.counters["ours_ms"] = median(ours);
    state.counters["mpv_cli_ms"] = median(commandLine);
    state.counters["ratio"] = median(ours) / median(commandLine);
}
BENCHMARK(firstFrame)
    ->Arg(hlsChannel)
    ->Arg(dashChannel)
    ->Iterations(15)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

long residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return -1;
}

long openDescriptors()
{
    return long(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size());
}

// Players made, started and disposed one after another: memory and descriptors before and after.
void createDisposeCycles(benchmark::State &state)
{
    const DemoBackend::Stream stream = backend().openStream(hlsChannel);
    ourFirstFrameMs(stream); // warms up libmpv and ffmpeg
    const long memoryBefore = residentKiB();
    const long descriptorsBefore = openDescriptors();
    for (auto _ : state) {
        for (int cycle = 0; cycle < state.range(0); ++cycle) {
            if (ourFirstFrameMs(stream) < 0) {
                state.SkipWithError("a start failed");
                return;
            }
        }
    }
    QTest::qWait(500); // let mpv's threads finish their teardown
    state.counters["rss_before_kib"] = double(memoryBefore);
    state.counters["rss_after_kib"] = double(residentKiB());
    state.counters["fds_before"] = double(descriptorsBefore);
    state.counters["fds_after"] = double(openDescriptors());
}
BENCHMARK(createDisposeCycles)->Arg(50)->Arg(150)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    std::setlocale(LC_NUMERIC, "C"); // mpv refuses to start under another numeric locale
    benchmark::Initialize(&argc, argv);
    if (!backend().isRunning())
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
