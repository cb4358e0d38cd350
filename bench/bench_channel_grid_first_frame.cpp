// From the "all channels" answer received to the first frame of the channel grid with cards on screen, for
// 10 000 and 100 000 channels of the demo backend: the answer read into channels on a worker, the list set
// into the grid's model on the UI thread, then the grid built and its first frame drawn and swapped.
#include "bench/channel_grid_scene.h"
#include "core/network/run_on_worker.h"
#include "features/channels/presentation/channel_list_model.h"
#include "features/channels/presentation/channels_providers.h"
#include "support/demo_backend/demo_backend.h"

#include <QTest>

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>

using namespace kestrel;
using namespace kestrel::bench;

namespace {

constexpr int timeoutMs = 120'000;

// Holds the answer back until the grid shows its placeholders, then lets it through.
class AnswerGate : public QObject
{
    Q_OBJECT

signals:
    void released();
};

// The moments of one run, in nanoseconds of nowNs(); 0 until reached.
struct Marks
{
    qint64 answered = 0;
    qint64 decoded = 0;
    std::atomic<qint64> modelSet = 0;
    std::atomic<bool> cardsInFrame = false;
    std::atomic<qint64> frameSwapped = 0;
};

QCoro::Task<std::vector<Channel>> gatedAnswer(std::shared_ptr<AnswerGate> gate, QByteArray answer,
                                              std::shared_ptr<Marks> marks)
{
    co_await qCoro(gate.get(), &AnswerGate::released);
    marks->answered = nowNs();
    // Named, not a temporary in the co_await's expression (GCC 12 destroys such a temporary twice).
    auto read = [answer]() { return readChannels(answer); };
    std::vector<Channel> channels = co_await runOnWorker(std::move(read));
    marks->decoded = nowNs();
    co_return channels;
}

ProviderOverride gatedChannels(const std::shared_ptr<AnswerGate> &gate, const QByteArray &answer,
                               const std::shared_ptr<Marks> &marks)
{
    return channelsProvider.overrideWith(
        [gate, answer, marks](const Ref &, const std::optional<qint64> &) { return gatedAnswer(gate, answer, marks); });
}

// One run on a new window, engine and provider container; false when it did not get to the first frame.
bool measureOnce(const QByteArray &answer, Marks &result)
{
    const auto gate = std::make_shared<AnswerGate>();
    const auto marks = std::make_shared<Marks>();
    ChannelGridScene scene(gatedChannels(gate, answer, marks), false, QSize(1280, 720));
    if (!scene.isReady())
        return false;
    QObject::connect(scene.model(), &ChannelListModel::countChanged, [&scene, marks]() {
        if (scene.model()->count() > 0 && marks->modelSet == 0)
            marks->modelSet = nowNs();
    });
    // Direct connections: with a render thread both run there while the GUI thread waits for the sync.
    QObject::connect(
        &scene.window(), &QQuickWindow::beforeSynchronizing, &scene.window(),
        [&scene, marks]() {
            if (marks->modelSet != 0 && !marks->cardsInFrame && scene.hasCards())
                marks->cardsInFrame = true;
        },
        Qt::DirectConnection);
    QObject::connect(
        &scene.window(), &QQuickWindow::frameSwapped, &scene.window(),
        [marks]() {
            if (marks->cardsInFrame && marks->frameSwapped == 0)
                marks->frameSwapped = nowNs();
        },
        Qt::DirectConnection);
    QTest::qWait(300); // the placeholders are on screen
    emit gate->released();
    if (!QTest::qWaitFor([&marks]() { return marks->frameSwapped != 0; }, timeoutMs))
        return false;
    result.answered = marks->answered;
    result.decoded = marks->decoded;
    result.modelSet = marks->modelSet.load();
    result.frameSwapped = marks->frameSwapped.load();
    return true;
}

void firstFrame(benchmark::State &state)
{
    const int count = int(state.range(0));
    const testing::DemoBackend backend({QStringLiteral("--channels"), QString::number(count)});
    const QByteArray answer = allChannelsAnswer(backend);
    if (answer.isEmpty()) {
        state.SkipWithError("the demo backend did not answer");
        return;
    }
    std::vector<double> totals;
    std::vector<double> decodes;
    std::vector<double> models;
    std::vector<double> frames;
    for (auto _ : state) {
        Marks marks;
        if (!measureOnce(answer, marks)) {
            state.SkipWithError("the grid did not show its cards");
            return;
        }
        totals.push_back(toMs(marks.frameSwapped - marks.answered));
        decodes.push_back(toMs(marks.decoded - marks.answered));
        models.push_back(toMs(marks.modelSet - marks.decoded));
        frames.push_back(toMs(marks.frameSwapped - marks.modelSet));
        state.SetIterationTime(totals.back() / 1000);
    }
    const double median = percentile(totals, 0.5);
    state.counters["decode_ms"] = percentile(decodes, 0.5);
    state.counters["model_ms"] = percentile(models, 0.5);
    state.counters["frame_ms"] = percentile(frames, 0.5);
    std::printf("grid first frame %d channels: %.0f ms (decode %.0f, model %.0f, frame %.0f; medians of %zu runs)\n",
                count, median, percentile(decodes, 0.5), percentile(models, 0.5), percentile(frames, 0.5),
                totals.size());
}
BENCHMARK(firstFrame)->Arg(10'000)->Arg(100'000)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

#include "bench_channel_grid_first_frame.moc"
