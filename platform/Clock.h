#pragma once

#include <cstdint>

// The performance counter: a monotonic clock in nanoseconds, immune to
// changes of the wall clock and to local midnight.
inline constexpr std::int64_t MonotonicCountsPerSecond = 1'000'000'000;

std::int64_t ReadMonotonicCounter();
