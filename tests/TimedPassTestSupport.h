#pragma once

#include "RunOrder.h"
#include "TimedPass.h"

#include <cstdint>

// The timed passes the front ends make, each once, through the one executor.

// A Run button's run of the precision's item.
inline Report RunButtonOnce(PassView& view, Precision precision, int item, std::uint32_t passes,
                            PassObserver* observer = nullptr) {
  return RunTimedPass(view, RunButtonPlan({precision, item}, 1), passes, observer);
}

// The plain Benchmark All.
inline Report BenchmarkAllOnce(PassView& view, std::uint32_t passes, PassObserver* observer = nullptr) {
  return RunTimedPass(view, BenchmarkAllPlan(1, DefaultShuffleSeed), passes, observer);
}
