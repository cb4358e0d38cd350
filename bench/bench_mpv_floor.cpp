// The floor of a video start on the demo backend's live HLS stream: the bare libmpv client (no Qt, no
// rendering, no sound) with the application player's options and the play answer's headers, a new mpv core
// for every run, loadfile to the first frame (see mpv_floor_client.cpp).
#include "bench/mpv_floor.h"

#include <QCoreApplication>

#include <cstdio>

using kestrel::testing::DemoBackend;

namespace {

constexpr int channel = 7;
constexpr int runs = 20;

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const DemoBackend backend;
    if (!backend.isRunning())
        return 1;
    const DemoBackend::Stream stream = backend.openStream(channel);
    if (stream.url.isEmpty())
        return 1;
    const auto floor = kestrel::bench::measureMpvFloor(stream, runs);
    if (!floor)
        return 1;
    std::printf("bare libmpv first frame, channel %d: median %.1f ms, p90 %.1f ms (%d runs)\n", channel,
                floor->medianMs, floor->p90Ms, runs);
    return 0;
}
