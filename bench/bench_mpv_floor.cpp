// The floor of a video start on the demo backend's live HLS streams (run on an X server, scripts/with-xvfb):
// the bare libmpv client drawing into a plain window with the application player's options and the play
// answers' headers, a new mpv core for every run: its cold start to the first frame on screen, then its
// switch to the next channel on the same core (see mpv_floor_client.cpp).
#include "bench/mpv_floor.h"

#include <QCoreApplication>

#include <cstdio>

using kestrel::testing::DemoBackend;

namespace {

constexpr int channel = 7;
constexpr int nextChannel = 8;
constexpr int runs = 9;

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const DemoBackend backend;
    if (!backend.isRunning())
        return 1;
    const DemoBackend::Stream stream = backend.openStream(channel);
    const DemoBackend::Stream next = backend.openStream(nextChannel);
    if (stream.url.isEmpty() || next.url.isEmpty())
        return 1;
    const auto floor = kestrel::bench::measureMpvFloor(stream, runs, 0, next);
    if (!floor)
        return 1;
    std::printf("bare libmpv, %d runs: cold start of channel %d median %.1f ms, worst %.1f ms; switch to channel %d "
                "median %.1f ms, worst %.1f ms\n",
                runs, channel, floor->cold.medianMs, floor->cold.worstMs, nextChannel, floor->zap->medianMs,
                floor->zap->worstMs);
    return 0;
}
