#pragma once

#include "core/time/clock.h"

#include <exception>

namespace kestrel::retry_policy {

// A failed asynchronous entry re-runs at most this many times before its failure stands.
inline constexpr int maxReruns = 10;

// The delay before the n-th re-run (n from 0): 200 ms doubling each time, at most 6.4 s.
[[nodiscard]] Milliseconds delayBeforeRerun(int n);

// A programming error (std::logic_error and its kin) fails at once: running it again cannot help.
[[nodiscard]] bool isProgrammingError(const std::exception_ptr &error);

} // namespace kestrel::retry_policy
