/*
 * Reads CLOCK_MONOTONIC as one count of nanoseconds: 2 s and 5 ns give 2000000005.
 */
#include "Clock.h"

#include "OperatingSystemError.h"

#include <ctime>

std::int64_t ReadMonotonicCounter() {
  timespec now;
  if (clock_gettime(CLOCK_MONOTONIC, &now) != 0) RaiseLastOSError();
  return static_cast<std::int64_t>(now.tv_sec) * MonotonicCountsPerSecond + now.tv_nsec;
}
