/*
 * Times one arcsine routine in one precision over fixed inputs held in global arrays. A
 * measurement fills the arrays, reads the clock on either side of the loop, and averages what the
 * loop left in the result slots. The arrays are shared by all measurements of a precision, so two
 * of them must not run at once.
 */
#include "TimedRun.h"

#include "Clock.h"
#include "ReportText.h"

#include <utility>

long double ExtendedInputs[BenchmarkSlotCount], ExtendedResults[BenchmarkSlotCount];
double DoubleInputs[BenchmarkSlotCount], DoubleResults[BenchmarkSlotCount];
float SingleInputs[BenchmarkSlotCount], SingleResults[BenchmarkSlotCount];

namespace {

// The timed loop and nothing else: per pass, seven loads, calls and stores.
// Kept out of line so that its code can be inspected on its own.
template <PrecisionType Real, auto& Callee>
[[gnu::noinline]] void TimedPasses(std::uint32_t passes) {
  Real(&inputs)[BenchmarkSlotCount] = BenchmarkInputs<Real>();
  Real(&results)[BenchmarkSlotCount] = BenchmarkResults<Real>();
  // The fold writes the seven calls out in slot order, so no inner loop counter adds to the time
  // measured.
  for (std::uint32_t pass = 0; pass < passes; ++pass)
    [&]<std::size_t... Slot>(std::index_sequence<Slot...>) __attribute__((always_inline)) {
      ((results[Slot] = RoundTo<Real>(Callee(inputs[Slot]))), ...);
    }(std::make_index_sequence<BenchmarkSlotCount>{});
}

// Refilling the results keeps an earlier run's values out of the average: with zero passes it
// comes out as UnwrittenResult.
template <PrecisionType Real>
void PrepareBenchmarkStorage() {
  for (std::size_t slot = 0; slot < BenchmarkSlotCount; ++slot) {
    BenchmarkInputs<Real>()[slot] = BenchmarkInputValues[slot].For<Real>();
    BenchmarkResults<Real>()[slot] = RoundTo<Real>(UnwrittenResult);
  }
}

// The slots summed in slot order in 80-bit, then divided by seven.
template <PrecisionType Real>
long double AverageOfResults() {
  long double sum = 0;
  for (Real result : BenchmarkResults<Real>()) sum += Widen(result);
  return sum / BenchmarkSlotCount;
}

}  // namespace

// The counts are subtracted as integers before the conversion, so a large counter value costs the
// difference no precision.
double ElapsedSeconds(std::int64_t startCount, std::int64_t endCount) {
  return static_cast<double>(endCount - startCount) / static_cast<double>(MonotonicCountsPerSecond);
}

// 2.5 seconds become 100 * 2.5 = 250.
std::string RuntimeText(double seconds) {
  return FormatWholeNumber(static_cast<long double>(RuntimeScale) * seconds);
}

template <PrecisionType Real, auto& Callee>
TimedMeasurement MeasureTimedRun(std::uint32_t passes) {
  // Filling the storage comes before the first reading and averaging after the second, so neither
  // is timed.
  PrepareBenchmarkStorage<Real>();
  // Read exactly twice, around the loop alone.
  const std::int64_t startCount = ReadMonotonicCounter();
  TimedPasses<Real, Callee>(passes);
  const std::int64_t endCount = ReadMonotonicCounter();
  return {ElapsedSeconds(startCount, endCount), AverageOfResults<Real>()};
}

// The header declares these instantiations extern, so the loops are compiled here alone; a further
// callee needs a line in both macros.
#define DEFINE_TIMED_RUNS(Real, PrecisionName)                                                 \
  template TimedMeasurement MeasureTimedRun<Real, ArcSin##PrecisionName##Func>(std::uint32_t); \
  template TimedMeasurement MeasureTimedRun<Real, ArcSinRTL##PrecisionName>(std::uint32_t);
DEFINE_TIMED_RUNS(long double, Extended)
DEFINE_TIMED_RUNS(double, Double)
DEFINE_TIMED_RUNS(float, Single)
#undef DEFINE_TIMED_RUNS

bool TimedLoopsAreOptimised() {
#ifdef __OPTIMIZE__
  return true;
#else
  return false;
#endif
}
