/*
 * Walks the nested boxes of MP4 data in memory, to read one number or to rewrite a few in place.
 * Both public functions give forEachBox a visitor that calls it again for container boxes and
 * passes over types it does not handle. Boxes are kept as offsets, which stay valid because edits
 * overwrite bytes and never change the length.
 */
#include "mp4_fragments.h"

#include <functional>

namespace kestrel::demo {

namespace {

// Big-endian, as MP4 stores its numbers. There is no bounds check here: callers first make sure
// that the field lies within its box.
std::uint64_t readBig(const std::string_view data, std::size_t at, int bytes)
{
    std::uint64_t value = 0;
    for (int i = 0; i < bytes; ++i) {
        value = (value << 8) | static_cast<unsigned char>(data[at + static_cast<std::size_t>(i)]);
    }
    return value;
}

void writeBig(std::string &data, std::size_t at, int bytes, std::uint64_t value)
{
    for (int i = bytes - 1; i >= 0; --i) {
        data[at + static_cast<std::size_t>(i)] = static_cast<char>(value & 0xff);
        value >>= 8;
    }
}

struct Box
{
    std::string_view type;
    std::size_t start = 0; // of the header
    std::size_t payload = 0; // first byte after the header
    std::size_t end = 0;
};

// Calls `visit` for each box in [begin, end); false when a box does not fit.
bool forEachBox(std::string_view data, std::size_t begin, std::size_t end,
                const std::function<bool(const Box &)> &visit)
{
    std::size_t at = begin;
    while (at < end) {
        if (end - at < 8) {
            return false;
        }
        // The size includes the header. A 1 means that a 64-bit size follows the type, a 0 that
        // the box runs to the end of the range.
        std::uint64_t size = readBig(data, at, 4);
        std::size_t header = 8;
        if (size == 1) {
            if (end - at < 16) {
                return false;
            }
            size = readBig(data, at + 8, 8);
            header = 16;
        } else if (size == 0) {
            size = end - at;
        }
        // The lower bound keeps the walk moving forward; the upper one keeps a nested box inside
        // its parent.
        if (size < header || size > end - at) {
            return false;
        }
        const Box box{data.substr(at + 4, 4), at, at + header, at + static_cast<std::size_t>(size)};
        if (!visit(box)) {
            return false;
        }
        at = box.end;
    }
    return true;
}

// Adds `delta` to a version-dependent field: 32 bits in version 0, 64 bits in version 1.
bool shiftVersioned(std::string &data, const Box &box, std::size_t offsetV0, std::size_t offsetV1, std::uint64_t delta)
{
    if (box.end - box.payload < 4) {
        return false;
    }
    const bool wide = data[box.payload] == 1;
    const std::size_t at = box.payload + (wide ? offsetV1 : offsetV0);
    const int bytes = wide ? 8 : 4;
    if (at + static_cast<std::size_t>(bytes) > box.end) {
        return false;
    }
    writeBig(data, at, bytes, readBig(data, at, bytes) + delta);
    return true;
}

} // namespace

std::optional<std::uint32_t> trackTimescale(std::string_view init)
{
    std::optional<std::uint32_t> timescale;
    std::function<bool(const Box &)> visit = [&](const Box &box) {
        if (box.type == "moov" || box.type == "trak" || box.type == "mdia") {
            return forEachBox(init, box.payload, box.end, visit);
        }
        if (box.type == "mdhd" && !timescale && box.end - box.payload >= 24) {
            const bool wide = init[box.payload] == 1;
            // The timescale follows 4 bytes of version and flags and two times, of 4 bytes each in
            // version 0 (4 + 4 + 4 = 12) and 8 bytes each in version 1 (4 + 8 + 8 = 20).
            timescale = static_cast<std::uint32_t>(readBig(init, box.payload + (wide ? 20 : 12), 4));
        }
        return true;
    };
    // With no mdhd found the optional is empty, which does not equal 0u, and is returned as it is
    // below.
    if (!forEachBox(init, 0, init.size(), visit) || timescale == 0u) {
        return std::nullopt;
    }
    return timescale;
}

// Edits are made during the walk, so after a false result the fragment may already be partly
// rewritten.
bool shiftFragment(std::string &fragment, std::uint32_t timescale, std::int64_t seconds, std::uint32_t sequence)
{
    // For example, 8 seconds at a timescale of 48000 are 384000 ticks.
    const auto ticks = static_cast<std::uint64_t>(seconds) * timescale;
    bool sawDecodeTime = false;
    std::function<bool(const Box &)> visit = [&](const Box &box) {
        if (box.type == "moof" || box.type == "traf") {
            return forEachBox(fragment, box.payload, box.end, visit);
        }
        if (box.type == "mfhd") {
            if (box.end - box.payload < 8) {
                return false;
            }
            writeBig(fragment, box.payload + 4, 4, sequence);
        } else if (box.type == "tfdt") {
            sawDecodeTime = true;
            return shiftVersioned(fragment, box, 4, 4, ticks);
        } else if (box.type == "sidx") {
            if (box.end - box.payload < 12) {
                return false;
            }
            // A sidx box carries its own timescale, which may differ from the track's, so the
            // shift is worked out again in that unit.
            const auto sidxTicks = static_cast<std::uint64_t>(seconds) * readBig(fragment, box.payload + 8, 4);
            return shiftVersioned(fragment, box, 12, 12, sidxTicks);
        }
        return true;
    };
    return forEachBox(fragment, 0, fragment.size(), visit) && sawDecodeTime;
}

} // namespace kestrel::demo
