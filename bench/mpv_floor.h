#pragma once

#include "support/demo_backend/demo_backend.h"

#include <optional>

namespace kestrel::bench {

// What the bare libmpv client (mpv_floor_client) measured on a stream.
struct MpvFloor
{
    double medianMs = 0;
    double p90Ms = 0;
    double cpuSeconds = -1; // negative unless it was asked to play on
};

// Runs the bare libmpv client on the stream with the stream's headers: `runs` starts (after a warm-up), the
// last playing on for playSeconds; its output goes to stdout as it comes. Nothing when it failed.
[[nodiscard]] std::optional<MpvFloor> measureMpvFloor(const testing::DemoBackend::Stream &stream, int runs,
                                                      double playSeconds = 0);

} // namespace kestrel::bench
