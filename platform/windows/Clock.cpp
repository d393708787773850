#include "Clock.h"

#include <windows.h>

namespace {

std::int64_t CounterFrequency() {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);  // never fails since Windows XP
  return frequency.QuadPart;
}

}  // namespace

std::int64_t ReadMonotonicCounter() {
  static const std::int64_t frequency = CounterFrequency();
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  // In two steps: the counts times 10^9 would overflow after a few days of uptime.
  const std::int64_t seconds = now.QuadPart / frequency, rest = now.QuadPart % frequency;
  return seconds * MonotonicCountsPerSecond + rest * MonotonicCountsPerSecond / frequency;
}
