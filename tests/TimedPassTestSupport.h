#pragma once

#include "RunOrder.h"
#include "TimedPass.h"

#include <cstdint>

// The timed passes the front ends make, each once, through the one executor.

// A Run button's run of the precision's selected item.
inline Report RunButtonOnce(PassView& window, Precision precision, std::uint32_t passes,
                            PassObserver* observer = nullptr) {
  return RunTimedPass(window, RunButtonPlan({precision, window.SelectedItemIndex(precision)}, 1), passes, observer);
}

// The plain Benchmark All.
inline Report BenchmarkAllOnce(PassView& window, std::uint32_t passes, PassObserver* observer = nullptr) {
  return RunTimedPass(window, BenchmarkAllPlan(1, DefaultShuffleSeed), passes, observer);
}
