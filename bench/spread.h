#pragma once

#include <algorithm>
#include <vector>

namespace kestrel::bench {

// A figure over several runs, in milliseconds.
struct Spread
{
    double medianMs = 0;
    double worstMs = 0;
};

// The median (the upper one of an even count) and the largest of the values; zeros when there are none.
[[nodiscard]] inline Spread spreadOf(std::vector<double> values)
{
    if (values.empty())
        return {};
    std::sort(values.begin(), values.end());
    return {values[values.size() / 2], values.back()};
}

} // namespace kestrel::bench
