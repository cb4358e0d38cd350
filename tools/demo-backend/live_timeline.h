#pragma once

#include <chrono>
#include <cstdint>

namespace kestrel::demo {

// Timing shared by every live stream: 2 s segments played from an encoded loop of 4, a window of 5.
inline constexpr int kSegmentSeconds = 2;
inline constexpr int kLoopSegments = 4;
inline constexpr int kLoopSeconds = kSegmentSeconds * kLoopSegments;
inline constexpr int kWindowSegments = 5;

// Where the live edge is. Segment n covers [n * 2 s, (n + 1) * 2 s) of a broadcast that began one window
// before the server started, so a full window is there at once; a segment is available once it has ended.
class LiveTimeline
{
public:
    LiveTimeline()
        : _started(std::chrono::steady_clock::now()),
          _broadcastStart(std::chrono::system_clock::now() - std::chrono::seconds(kWindowSegments * kSegmentSeconds))
    {}

    // The newest available segment after `elapsed` since the server started.
    [[nodiscard]] static std::int64_t newestSegmentAfter(std::chrono::milliseconds elapsed)
    {
        return elapsed.count() / (kSegmentSeconds * 1000) + kWindowSegments - 1;
    }

    [[nodiscard]] std::int64_t newestSegment() const
    {
        return newestSegmentAfter(
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - _started));
    }
    // When segment n becomes available.
    [[nodiscard]] std::chrono::steady_clock::time_point availableAt(std::int64_t n) const
    {
        return _started + std::chrono::seconds((n - (kWindowSegments - 1)) * kSegmentSeconds);
    }
    [[nodiscard]] std::int64_t oldestListedSegment() const { return newestSegment() - (kWindowSegments - 1); }
    // The wall-clock start of segment 0 (a DASH availabilityStartTime).
    [[nodiscard]] std::chrono::system_clock::time_point broadcastStart() const { return _broadcastStart; }

private:
    std::chrono::steady_clock::time_point _started;
    std::chrono::system_clock::time_point _broadcastStart;
};

} // namespace kestrel::demo
