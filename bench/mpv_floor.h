#pragma once

#include "bench/spread.h"
#include "support/demo_backend/demo_backend.h"

#include <optional>

namespace kestrel::bench {

// What the bare libmpv client (mpv_floor_client) measured: a cold start (a new core and render context, to
// the first frame on screen) and, given a second stream, a switch to it on the same core.
struct MpvFloor
{
    Spread cold;
    std::optional<Spread> zap;
    double cpuSeconds = -1; // negative unless it was asked to play on
};

// Runs the bare libmpv client, in a window of its own on this process's display, on the stream (and then the
// zap stream, if any) with their headers: `runs` runs (after a warm-up), the last playing on for playSeconds;
// its output goes to stdout as it comes. Nothing when it failed.
[[nodiscard]] std::optional<MpvFloor> measureMpvFloor(const testing::DemoBackend::Stream &stream, int runs,
                                                      double playSeconds = 0,
                                                      const std::optional<testing::DemoBackend::Stream> &zapTo = {});

} // namespace kestrel::bench
