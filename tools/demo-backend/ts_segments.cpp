/*
 * Rewrites the clocks and counters inside MPEG-TS packets so that a finite loop of segments plays
 * on as one stream. continuityAdvance measures beforehand how far the loop moves each PID's
 * counter, and shiftTsSegment applies that, times the pass, to a copy of one segment while it
 * moves the PCR, PTS and DTS values it finds. Both step through fixed-size packets without looking
 * at sync bytes, so they need input that isTransportStream accepts.
 */
#include "ts_segments.h"

namespace kestrel::demo {

namespace {

// At 90 kHz the clock starts over after about 26.5 hours.
constexpr std::uint64_t kClockWrap = std::uint64_t{1} << 33;
constexpr std::uint16_t kNullPid = 0x1fff;

std::uint16_t pidOf(const unsigned char *packet)
{
    // Has 13 bits and so is at most 8191, which lets it index the 8192 entries of a
    // ContinuityAdvance without a check.
    return static_cast<std::uint16_t>(((packet[1] & 0x1f) << 8) | packet[2]);
}

bool hasPayload(const unsigned char *packet)
{
    return (packet[3] & 0x10) != 0;
}

// A 33-bit PTS or DTS in its 5-byte PES form; the 4-bit prefix and the marker bits stay as they are.
void shiftTimestamp(unsigned char *field, std::uint64_t offset)
{
    std::uint64_t value = (static_cast<std::uint64_t>((field[0] >> 1) & 0x07) << 30)
        | (static_cast<std::uint64_t>(field[1]) << 22) | (static_cast<std::uint64_t>(field[2] >> 1) << 15)
        | (static_cast<std::uint64_t>(field[3]) << 7) | (field[4] >> 1);
    value = (value + offset) % kClockWrap;
    field[0] = static_cast<unsigned char>((field[0] & 0xf1) | ((value >> 29) & 0x0e));
    field[1] = static_cast<unsigned char>(value >> 22);
    field[2] = static_cast<unsigned char>((field[2] & 0x01) | ((value >> 14) & 0xfe));
    field[3] = static_cast<unsigned char>(value >> 7);
    field[4] = static_cast<unsigned char>((field[4] & 0x01) | ((value << 1) & 0xfe));
}

// The 33-bit base of a PCR; its 6 reserved bits and 9-bit extension stay as they are.
void shiftPcr(unsigned char *field, std::uint64_t offset)
{
    std::uint64_t base = (static_cast<std::uint64_t>(field[0]) << 25) | (static_cast<std::uint64_t>(field[1]) << 17)
        | (static_cast<std::uint64_t>(field[2]) << 9) | (static_cast<std::uint64_t>(field[3]) << 1) | (field[4] >> 7);
    base = (base + offset) % kClockWrap;
    field[0] = static_cast<unsigned char>(base >> 25);
    field[1] = static_cast<unsigned char>(base >> 17);
    field[2] = static_cast<unsigned char>(base >> 9);
    field[3] = static_cast<unsigned char>(base >> 1);
    field[4] = static_cast<unsigned char>((field[4] & 0x7f) | ((base & 1) << 7));
}

void shiftPes(unsigned char *payload, std::size_t size, std::uint64_t offset)
{
    // Only a PES start carries timestamps; PSI sections never start with 00 00 01.
    if (size < 9 || payload[0] != 0 || payload[1] != 0 || payload[2] != 1) {
        return;
    }
    // 2 means a PTS alone, in bytes 9 to 13; 3 means a DTS follows it, in bytes 14 to 18. Hence
    // the sizes 14 and 19.
    const unsigned flags = payload[7] >> 6;
    if ((flags & 0x2) && size >= 14) {
        shiftTimestamp(payload + 9, offset);
    }
    if (flags == 0x3 && size >= 19) {
        shiftTimestamp(payload + 14, offset);
    }
}

} // namespace

bool isTransportStream(std::string_view segment)
{
    if (segment.empty() || segment.size() % kTsPacketSize != 0) {
        return false;
    }
    for (std::size_t at = 0; at < segment.size(); at += kTsPacketSize) {
        if (segment[at] != 0x47) {
            return false;
        }
    }
    return true;
}

ContinuityAdvance continuityAdvance(const std::vector<std::string> &loop)
{
    ContinuityAdvance advance{};
    for (const auto &segment : loop) {
        for (std::size_t at = 0; at + kTsPacketSize <= segment.size(); at += kTsPacketSize) {
            const auto *packet = reinterpret_cast<const unsigned char *>(segment.data() + at);
            if (hasPayload(packet)) {
                auto &count = advance[pidOf(packet)];
                // Kept modulo 16 like the counter itself, so 35 payload packets count as 3.
                // Packets without payload do not move the counter.
                count = static_cast<std::uint8_t>((count + 1) & 0x0f);
            }
        }
    }
    return advance;
}

std::string shiftTsSegment(std::string_view segment, std::int64_t pass, std::int64_t loopTicks,
                           const ContinuityAdvance &advance)
{
    std::string shifted(segment);
    // Reducing `pass` first keeps the product within 64 bits for loops shorter than 2^31 ticks.
    // Pass 2 of a 900000-tick loop gives 1800000.
    const auto offset = static_cast<std::uint64_t>(pass % static_cast<std::int64_t>(kClockWrap))
        * static_cast<std::uint64_t>(loopTicks) % kClockWrap;
    for (std::size_t at = 0; at + kTsPacketSize <= shifted.size(); at += kTsPacketSize) {
        auto *packet = reinterpret_cast<unsigned char *>(shifted.data() + at);
        const auto pid = pidOf(packet);
        if (pid == kNullPid) {
            continue;
        }
        std::size_t payloadStart = 4;
        if (packet[3] & 0x20) { // adaptation field
            const std::size_t length = packet[4];
            payloadStart = 5 + length;
            // One byte of flags and six of PCR make 7, so a shorter field cannot hold a PCR.
            if (length >= 7 && (packet[5] & 0x10)) {
                shiftPcr(packet + 6, offset);
            }
        }
        if (hasPayload(packet)) {
            // With an advance of 5, pass 3 adds 15, and counter 4 becomes (4 + 15) & 0x0f = 3.
            // Pass 0 changes nothing.
            const auto steps = static_cast<std::uint64_t>(pass) * advance[pid];
            packet[3] = static_cast<unsigned char>((packet[3] & 0xf0) | ((packet[3] + steps) & 0x0f));
            // Timestamps sit in the packet where a PES starts. The bound keeps the size below from
            // wrapping when the adaptation field fills the packet.
            if ((packet[1] & 0x40) && payloadStart < kTsPacketSize) {
                shiftPes(packet + payloadStart, kTsPacketSize - payloadStart, offset);
            }
        }
    }
    return shifted;
}

} // namespace kestrel::demo
