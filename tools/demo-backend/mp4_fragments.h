#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kestrel::demo {

// The media timescale of the first track of an fMP4 initialisation segment (moov/trak/mdia/mdhd).
[[nodiscard]] std::optional<std::uint32_t> trackTimescale(std::string_view init);

// A media fragment (styp, sidx, moof, mdat) moved `seconds` later: the sidx earliest presentation time and
// every tfdt base media decode time, in the track's `timescale`; the moof gets `sequence` as its number.
// False when the fragment is not a well-formed one.
[[nodiscard]] bool shiftFragment(std::string &fragment, std::uint32_t timescale, std::int64_t seconds,
                                 std::uint32_t sequence);

} // namespace kestrel::demo
