#include "core/network/run_on_worker.h"
#include "features/channels/data/channel_api_service.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

using namespace kestrel;

namespace {

// A channel list answer as the backend sends it: a "data" envelope with paging fields, mostly snake case,
// every fifth channel in an older dialect (camel case, a nested category, flags as text).
std::string channelListText(int count)
{
    Json channels = Json::array();
    for (int i = 1; i <= count; ++i) {
        const std::string n = std::to_string(i);
        const int category = i % 24 + 1;
        if (i % 5 == 0) {
            channels.push_back({{"stream_id", n},
                                {"title", "Kanal " + n},
                                {"category", {{"id", category}, {"name", "Category " + std::to_string(category)}}},
                                {"stream_icon", "https://cdn.example.net/logos/" + n + ".png"},
                                {"isLive", i % 3 == 0 ? "0" : "1"},
                                {"isPublic", "true"},
                                {"isFeatured", false}});
        } else {
            channels.push_back({{"id", i},
                                {"name", "Channel " + n + " HD"},
                                {"slug", "channel-" + n + "-hd"},
                                {"status", i % 17 == 0 ? "offline" : "online"},
                                {"category_id", category},
                                {"category_name", "Category " + std::to_string(category)},
                                {"logo_url", "https://cdn.example.net/logos/" + n + ".png"},
                                {"description", "Live programmes of channel " + n + ", news, sport and films."},
                                {"is_live", i % 17 != 0},
                                {"is_public", true},
                                {"is_featured", i % 40 == 0},
                                {"is_playable", true},
                                {"is_favorite", false}});
        }
    }
    const Json answer = {{"data", std::move(channels)}, {"meta", {{"page", 1}, {"per_page", count}, {"total", count}}}};
    return answer.dump();
}

// A fresh copy of the answer for one decode, made while the clock is paused: the service reads the answer it
// owns.
HttpResponse untimedCopy(benchmark::State &state, const HttpResponse &response)
{
    state.PauseTiming();
    HttpResponse copy = response;
    state.ResumeTiming();
    return copy;
}

void setCounters(benchmark::State &state, const HttpResponse &response)
{
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetBytesProcessed(state.iterations() * int64_t(response.body.get_ref<const std::string &>().size()));
}

void decodeChannelList(benchmark::State &state)
{
    const HttpResponse response{200, Json(channelListText(int(state.range(0)))), {}};
    for (auto _ : state) {
        // One whole decode, as the channel service does it: the text body decoded, the list unwrapped, then
        // every element read into a channel.
        std::vector<Channel> channels = readRecordList<Channel>(untimedCopy(state, response));
        benchmark::DoNotOptimize(channels.data());
    }
    setCounters(state, response);
}
BENCHMARK(decodeChannelList)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

// From the answer received to the finished list on the UI thread: the decode runs on a worker and the list
// is handed back through the event loop, as the channel service does it.
void decodeChannelListOnWorker(benchmark::State &state)
{
    const HttpResponse response{200, Json(channelListText(int(state.range(0)))), {}};
    for (auto _ : state) {
        std::vector<Channel> channels = QCoro::waitFor(runOnWorker(
            [answer = untimedCopy(state, response)]() mutable { return readRecordList<Channel>(std::move(answer)); }));
        benchmark::DoNotOptimize(channels.data());
    }
    setCounters(state, response);
}
BENCHMARK(decodeChannelListOnWorker)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
