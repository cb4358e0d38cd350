// Frame times of the channel grid scrolled through 10 000 channels of the demo backend, logos loading from it
// as they come into view: the phone grid moved one row per frame, the TV grid stepped one row per frame
// with the down key held (auto-repeat). Frame times are the gaps between frameSwapped signals.
#include "bench/channel_grid_scene.h"
#include "core/network/run_on_worker.h"
#include "features/channels/presentation/channels_providers.h"
#include "support/demo_backend/demo_backend.h"

#include <QKeyEvent>
#include <QMutex>
#include <QQuickItem>
#include <QTest>

#include <benchmark/benchmark.h>

#include <cstdio>

using namespace kestrel;
using namespace kestrel::bench;

namespace {

constexpr int channelCount = 10'000;
constexpr int timeoutMs = 300'000;
constexpr double frameBudgetMs = 1000.0 / 60;

const testing::DemoBackend &backend()
{
    static const testing::DemoBackend instance({QStringLiteral("--channels"), QString::number(channelCount)});
    return instance;
}

QCoro::Task<std::vector<Channel>> answered(QByteArray answer)
{
    // Named, not a temporary in the co_await's expression (GCC 12 destroys such a temporary twice).
    auto read = [answer]() { return readChannels(answer); };
    co_return co_await runOnWorker(std::move(read));
}

// When each frame was swapped, in nanoseconds of nowNs(); written on the render thread.
class FrameLog
{
public:
    void add(qint64 at)
    {
        const QMutexLocker lock(&_mutex);
        _swaps.push_back(at);
    }
    // The gaps between consecutive frames, in milliseconds.
    [[nodiscard]] std::vector<double> frameTimesMs() const
    {
        const QMutexLocker lock(&_mutex);
        std::vector<double> times;
        for (std::size_t i = 1; i < _swaps.size(); ++i)
            times.push_back(toMs(_swaps[i] - _swaps[i - 1]));
        return times;
    }

private:
    mutable QMutex _mutex;
    std::vector<qint64> _swaps;
};

// One step of the scroll, run after each frame: false once the end of the list is on screen.
bool step(ChannelGridScene &scene, QQuickItem &grid, bool tv)
{
    if (tv) {
        if (grid.property("currentIndex").toInt() >= grid.property("count").toInt() - 5)
            return false;
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier, QString(), true);
        QCoreApplication::sendEvent(&scene.window(), &press);
        return true;
    }
    const double end = grid.property("contentHeight").toDouble() - grid.height() + grid.property("originY").toDouble();
    const double y = grid.property("contentY").toDouble();
    if (y >= end)
        return false;
    grid.setProperty("contentY", std::min(end, y + grid.property("cellHeight").toDouble()));
    return true;
}

void scroll(benchmark::State &state)
{
    const bool tv = state.range(0) != 0;
    const QByteArray answer = allChannelsAnswer(backend());
    if (answer.isEmpty()) {
        state.SkipWithError("the demo backend did not answer");
        return;
    }
    ChannelGridScene scene(channelsProvider.overrideWith(
                               [answer](const Ref &, const std::optional<qint64> &) { return answered(answer); }),
                           tv, QSize(1280, 720));
    if (!scene.isReady() || !QTest::qWaitFor([&scene]() { return scene.hasCards(); }, timeoutMs)) {
        state.SkipWithError("the grid did not show its cards");
        return;
    }
    QQuickItem &grid = *scene.grid();
    QTest::qWait(500); // the first logos are in
    FrameLog frames;
    // The GUI thread's share of each step: moving the view, which builds the cards coming into view.
    std::vector<double> stepTimes;
    bool scrolling = true;
    QObject::connect(
        &scene.window(), &QQuickWindow::frameSwapped, &scene.window(), [&frames]() { frames.add(nowNs()); },
        Qt::DirectConnection);
    QObject::connect(
        &scene.window(), &QQuickWindow::frameSwapped, &scene.window(),
        [&]() {
            const qint64 start = nowNs();
            scrolling = scrolling && step(scene, grid, tv);
            stepTimes.push_back(toMs(nowNs() - start));
        },
        Qt::QueuedConnection);
    for (auto _ : state) {
        scrolling = step(scene, grid, tv);
        static_cast<void>(QTest::qWaitFor([&scrolling]() { return !scrolling; }, timeoutMs));
    }
    const std::vector<double> times = frames.frameTimesMs();
    const auto slow = std::count_if(times.begin(), times.end(), [](double ms) { return ms > frameBudgetMs; });
    state.counters["frames"] = double(times.size());
    state.counters["p50_ms"] = percentile(times, 0.5);
    state.counters["p95_ms"] = percentile(times, 0.95);
    state.counters["max_ms"] = percentile(times, 1);
    state.counters["step_p95_ms"] = percentile(stepTimes, 0.95);
    std::printf("grid scroll %s %d channels: p50 %.1f ms, p95 %.1f ms, max %.1f ms (%zu frames, %ld over %.1f ms; "
                "scroll step on the GUI thread p50 %.1f ms, p95 %.1f ms)\n",
                tv ? "TV" : "phone", channelCount, percentile(times, 0.5), percentile(times, 0.95),
                percentile(times, 1), times.size(), long(slow), frameBudgetMs, percentile(stepTimes, 0.5),
                percentile(stepTimes, 0.95));
}
BENCHMARK(scroll)->ArgName("tv")->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
