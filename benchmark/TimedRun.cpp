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
  for (std::uint32_t pass = 0; pass < passes; ++pass)
    [&]<std::size_t... Slot>(std::index_sequence<Slot...>) [[gnu::always_inline]] {
      ((results[Slot] = RoundTo<Real>(Callee(inputs[Slot]))), ...);
    }(std::make_index_sequence<BenchmarkSlotCount>{});
}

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

double ElapsedSeconds(std::int64_t startCount, std::int64_t endCount) {
  return static_cast<double>(endCount - startCount) / static_cast<double>(MonotonicCountsPerSecond);
}

std::string RuntimeText(double seconds) {
  return FormatWholeNumber(static_cast<long double>(RuntimeScale) * seconds);
}

template <PrecisionType Real, auto& Callee>
void TimedRun(WindowOperations& window, std::uint32_t passes) {
  constexpr Precision precision = PrecisionOf<Real>;
  constexpr bool callsBaselineDirectly = std::is_function_v<std::remove_reference_t<decltype(Callee)>>;
  window.RepaintNow();
  PrepareBenchmarkStorage<Real>();
  window.SetEditText(Edit::Runtime, RunningCaption);
  window.SetEditColour(Edit::Runtime, ColourBlue);
  window.RepaintNow();
  // Read exactly twice, around the loop alone.
  const std::int64_t startCount = ReadMonotonicCounter();
  TimedPasses<Real, Callee>(passes);
  const std::int64_t endCount = ReadMonotonicCounter();
  window.SetEditText(Edit::Result, FormatGeneralNotation(AverageOfResults<Real>()));
  const std::string runtime = RuntimeText(ElapsedSeconds(startCount, endCount));
  window.SetEditText(Edit::Runtime, runtime);
  window.SetEditColour(Edit::Runtime, ColourLime);
  const std::string variantName = callsBaselineDirectly
                                      ? std::string(BaselineVariant.Name)
                                      : window.SelectionItemCaption(precision, window.SelectedItemIndex(precision));
  window.AppendReportLine(BenchmarkLine(variantName, precision, runtime));
  window.RepaintNow();
}

#define DEFINE_TIMED_RUNS(Real, PrecisionName)                                                 \
  template void TimedRun<Real, ArcSin##PrecisionName##Func>(WindowOperations&, std::uint32_t); \
  template void TimedRun<Real, ArcSinRTL##PrecisionName>(WindowOperations&, std::uint32_t);
DEFINE_TIMED_RUNS(long double, Extended)
DEFINE_TIMED_RUNS(double, Double)
DEFINE_TIMED_RUNS(float, Single)
#undef DEFINE_TIMED_RUNS

void RunSelectedBenchmark(WindowOperations& window, Precision precision, std::uint32_t passes) {
  const bool baselineSelected = window.SelectedItemIndex(precision) == 0;
  WithPrecisionType(precision, [&]<typename Real>(PrecisionTag<Real>) {
    if (baselineSelected)
      TimedRun<Real, BaselineArcSin<Real>()>(window, passes);
    else
      TimedRun<Real, CurrentArcSin<Real>()>(window, passes);
  });
}
