#pragma once

#include <cstdint>

// The clocks the measurement reads; replaced by a fake in tests.
class ClockRateCounters {
 public:
  virtual ~ClockRateCounters() = default;
  virtual std::int64_t PerformanceFrequency() = 0;  // counts per second
  virtual std::int64_t PerformanceCounter() = 0;
  virtual std::uint64_t TimeStampCounter() = 0;
};

// The time-stamp counter's rate in hertz: counted over a quarter of a second
// of the performance counter, after a first busy wait of half a second.
double MeasureClockRateWith(ClockRateCounters& counters);

// The same on this machine's clocks, measured on the first call only; a
// call that fails measures again next time.
double MeasureClockRate();
