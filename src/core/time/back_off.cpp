/*
 * Picks a retry delay from a fixed table by failure count.
 */
#include "back_off.h"

#include <algorithm>
#include <array>

namespace kestrel {

namespace {

using namespace std::chrono_literals;

constexpr std::array delays{2'000ms, 5'000ms, 10'000ms, 20'000ms, 30'000ms};

} // namespace

Milliseconds backOffDelay(int failures)
{
    // Clamped at both ends: -1 gives 2 s, 7 gives 30 s.
    return delays[std::min<std::size_t>(std::size_t(std::max(failures, 0)), delays.size() - 1)];
}

} // namespace kestrel
