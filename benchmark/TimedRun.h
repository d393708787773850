#pragma once

#include "Precision.h"
#include "Variants.h"

#include <cstddef>
#include <cstdint>
#include <string>

// Passes of the timed loop; every pass makes one call per input slot.
inline constexpr std::uint32_t BenchmarkLoopCount = 5'000'000;
// Runtime units per second: hundredths.
inline constexpr std::uint32_t RuntimeScale = 100;
inline constexpr std::size_t BenchmarkSlotCount = 7;
// What the result slots hold before a run; exact in every precision.
inline constexpr long double UnwrittenResult = 999999;

// The seven inputs, each the nearest value of its precision to the decimal.
struct BenchmarkInput {
  long double Extended;
  double Double;
  float Single;

  template <PrecisionType Real>
  constexpr Real For() const {
    return PickForPrecision<Real>(Single, Double, Extended);
  }
};
#define BENCHMARK_INPUT(decimal) {decimal##L, decimal, decimal##f}
inline constexpr BenchmarkInput BenchmarkInputValues[BenchmarkSlotCount] = {
    BENCHMARK_INPUT(-0.1), BENCHMARK_INPUT(-0.2), BENCHMARK_INPUT(-0.3), BENCHMARK_INPUT(0.4),
    BENCHMARK_INPUT(0.5),  BENCHMARK_INPUT(0.6),  BENCHMARK_INPUT(0.7),
};
#undef BENCHMARK_INPUT

// Program-wide storage of the timed calls: every call reads its argument
// from here and stores its result here, so none can be dropped, merged,
// hoisted or evaluated at build time.
extern long double ExtendedInputs[BenchmarkSlotCount], ExtendedResults[BenchmarkSlotCount];
extern double DoubleInputs[BenchmarkSlotCount], DoubleResults[BenchmarkSlotCount];
extern float SingleInputs[BenchmarkSlotCount], SingleResults[BenchmarkSlotCount];

template <PrecisionType Real>
constexpr Real (&BenchmarkInputs())[BenchmarkSlotCount] {
  return PickForPrecision<Real>(SingleInputs, DoubleInputs, ExtendedInputs);
}

template <PrecisionType Real>
constexpr Real (&BenchmarkResults())[BenchmarkSlotCount] {
  return PickForPrecision<Real>(SingleResults, DoubleResults, ExtendedResults);
}

// Seconds between two readings of the monotonic counter.
double ElapsedSeconds(std::int64_t startCount, std::int64_t endCount);
// Hundredths of the elapsed seconds, as a whole number.
std::string RuntimeText(double seconds);

// What the timed loop measured once.
struct TimedMeasurement {
  double Seconds;
  long double Average;  // of the seven results
};

// The measuring half of a timed run: the storage prepared, the counter read
// around `passes` passes over the seven inputs alone, the results averaged.
// Callee is either the precision's current-variant pointer (read afresh for
// every call) or its baseline routine (called directly). Touches no view.
template <PrecisionType Real, auto& Callee>
TimedMeasurement MeasureTimedRun(std::uint32_t passes);

#define DECLARE_TIMED_RUNS(Real, PrecisionName)                                                       \
  extern template TimedMeasurement MeasureTimedRun<Real, ArcSin##PrecisionName##Func>(std::uint32_t); \
  extern template TimedMeasurement MeasureTimedRun<Real, ArcSinRTL##PrecisionName>(std::uint32_t);
DECLARE_TIMED_RUNS(long double, Extended)
DECLARE_TIMED_RUNS(double, Double)
DECLARE_TIMED_RUNS(float, Single)
#undef DECLARE_TIMED_RUNS

// Whether the timed loops were compiled with optimisation: they are in this
// file's translation unit, so its flags are theirs.
bool TimedLoopsAreOptimised();
