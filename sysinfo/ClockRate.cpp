/*
 * Measures the rate of the time-stamp counter by busy waiting on a clock of known frequency and
 * comparing how far both advance. MeasureClockRate keeps the first result in two file-level
 * variables for later calls.
 */
#include "ClockRate.h"

#include "Clock.h"
#include "Processor.h"

namespace {

class MachineCounters final : public ClockRateCounters {
 public:
  std::int64_t PerformanceFrequency() override { return MonotonicCountsPerSecond; }
  std::int64_t PerformanceCounter() override { return ReadMonotonicCounter(); }
  std::uint64_t TimeStampCounter() override { return ReadTimeStampCounter(); }
};

double ClockRateHz = 0;
bool ClockRateKnown = false;

// Returns the reading that ended the wait, which may lie past the target; the rate is computed
// from that reading, not from the planned quarter second.
std::int64_t WaitUntil(ClockRateCounters& counters, std::int64_t target) {
  std::int64_t now;
  do now = counters.PerformanceCounter();
  while (now < target);
  return now;
}

}  // namespace

double MeasureClockRateWith(ClockRateCounters& counters) {
  const std::int64_t frequency = counters.PerformanceFrequency();
  // The first wait lets the processor reach its working clock; nothing of it is used.
  WaitUntil(counters, counters.PerformanceCounter() + frequency / 2);
  const std::int64_t start = counters.PerformanceCounter();
  const std::uint64_t ticksBefore = counters.TimeStampCounter();
  const std::int64_t end = WaitUntil(counters, start + frequency / 4);
  const std::uint64_t ticksAfter = counters.TimeStampCounter();
  // With a frequency of 1,000,000, 500,000,000 ticks over 250,000 counts give 2,000,000,000 Hz.
  const std::int64_t scaledTicks = static_cast<std::int64_t>(ticksAfter - ticksBefore) * frequency;
  return static_cast<double>(static_cast<long double>(scaledTicks) / static_cast<long double>(end - start));
}

double MeasureClockRate() {
  if (!ClockRateKnown) {
    MachineCounters counters;
    ClockRateHz = MeasureClockRateWith(counters);
    ClockRateKnown = true;
  }
  return ClockRateHz;
}
