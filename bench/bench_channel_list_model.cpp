#include "features/channels/presentation/channel_list_model.h"

#include <benchmark/benchmark.h>

using namespace kestrel;

namespace {

constexpr int kChannels = 100'000;

// A catalogue like the decoding benchmark's: 24 categories, names with a number and a quality suffix.
ChannelSearchIndex::Channels catalogue()
{
    std::vector<Channel> channels;
    channels.reserve(kChannels);
    for (int i = 1; i <= kChannels; ++i) {
        const int category = i % 24 + 1;
        channels.emplace_back(Channel::Fields{
            .id = i,
            .name = QStringLiteral("Channel %1 %2").arg(i).arg(i % 3 ? QStringLiteral("HD") : QStringLiteral("Ünï")),
            .slug = QStringLiteral("channel-%1").arg(i),
            .categoryId = category,
            .categoryName = QStringLiteral("Category %1").arg(category),
            .logoUrl = QStringLiteral("https://cdn.example.net/logos/%1.png").arg(i),
            .description = QStringLiteral("Live programmes of channel %1.").arg(i),
        });
    }
    return std::make_shared<const std::vector<Channel>>(std::move(channels));
}

// A new list arriving: every name and category lower-cased once, the current search applied, a reset.
void setList(benchmark::State &state)
{
    // Two equal lists, so that each step is a new list rather than the one already shown.
    const ChannelSearchIndex::Channels lists[] = {catalogue(), catalogue()};
    ChannelListModel model;
    model.setQuery(QStringLiteral("hd"));
    int next = 0;
    for (auto _ : state) {
        model.setChannels(lists[next]);
        next = 1 - next;
        benchmark::DoNotOptimize(model.count());
    }
    state.SetItemsProcessed(state.iterations() * kChannels);
}
BENCHMARK(setList)->Unit(benchmark::kMillisecond);

// One keystroke: the whole list searched (each query replaces the previous one) and the model reset.
void keystrokeWholeList(benchmark::State &state)
{
    ChannelListModel model;
    model.setChannels(catalogue());
    const QString queries[] = {QStringLiteral("channel 4"), QStringLiteral("CATEGORY 7")};
    int next = 0;
    for (auto _ : state) {
        model.setQuery(queries[next]);
        next = 1 - next;
        benchmark::DoNotOptimize(model.count());
    }
}
BENCHMARK(keystrokeWholeList)->Unit(benchmark::kMillisecond);

// One keystroke that extends the query: only the previous result is searched. Each iteration types one
// letter after a broad query set outside the measurement.
void keystrokeNarrowing(benchmark::State &state)
{
    ChannelListModel model;
    model.setChannels(catalogue());
    for (auto _ : state) {
        state.PauseTiming();
        model.setQuery(QStringLiteral("channel 1"));
        state.ResumeTiming();
        model.setQuery(QStringLiteral("channel 12"));
        benchmark::DoNotOptimize(model.count());
    }
}
BENCHMARK(keystrokeNarrowing)->Unit(benchmark::kMillisecond);

// A favorite toggled while every channel is shown.
void favoriteToggle(benchmark::State &state)
{
    ChannelListModel model;
    model.setChannels(catalogue());
    const QSet<qint64> sets[] = {{1, 2, 3}, {1, 2, 3, 50'000}};
    int next = 0;
    for (auto _ : state) {
        model.setFavoriteChannelIds(sets[next]);
        next = 1 - next;
    }
}
BENCHMARK(favoriteToggle)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
