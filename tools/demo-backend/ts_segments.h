#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kestrel::demo {

inline constexpr std::size_t kTsPacketSize = 188;
inline constexpr std::int64_t kTsClock = 90000;

// Per PID, how far one pass over the loop advances the 4-bit continuity counter.
using ContinuityAdvance = std::array<std::uint8_t, 8192>;

// True when `segment` is whole MPEG-TS packets, each starting with the sync byte.
[[nodiscard]] bool isTransportStream(std::string_view segment);
[[nodiscard]] ContinuityAdvance continuityAdvance(const std::vector<std::string> &loop);

// A loop segment as it plays in pass `pass` of the loop: every PTS, DTS and PCR moved `pass` loop lengths
// later (modulo 2^33, as the clock wraps) and the continuity counters carried on from the previous pass, so
// that players see one unbroken stream.
[[nodiscard]] std::string shiftTsSegment(std::string_view segment, std::int64_t pass, std::int64_t loopTicks,
                                         const ContinuityAdvance &advance);

} // namespace kestrel::demo
