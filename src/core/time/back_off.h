#pragma once

#include "clock.h"

namespace kestrel {

// The wait before asking again after a failure: 2, 5, 10, 20, then 30 s for every later one. `failures` counts
// the failures before this one since the last success (0 for the first).
[[nodiscard]] Milliseconds backOffDelay(int failures);

} // namespace kestrel
