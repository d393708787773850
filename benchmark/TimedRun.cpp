#include "TimedRun.h"

#include "Clock.h"
#include "PassObserver.h"
#include "ReportText.h"
#include "RuntimeStatistics.h"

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
    [&]<std::size_t... Slot>(std::index_sequence<Slot...>) __attribute__((always_inline)) {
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

// The baseline's own name when it is called directly; otherwise the
// selected item's caption.
std::string TimedRunVariantName(const WindowOperations& window, Precision precision, bool callsBaselineDirectly) {
  return callsBaselineDirectly ? std::string(BaselineVariant.Name)
                               : window.SelectionItemCaption(precision, window.SelectedItemIndex(precision));
}

void ShowFiguresInEdits(WindowOperations& window, long double average, const std::string& runtime) {
  window.SetEditText(Edit::Result, FormatGeneralNotation(average));
  window.SetEditText(Edit::Runtime, runtime);
  window.SetEditColour(Edit::Runtime, ColourLime);
}

}  // namespace

double ElapsedSeconds(std::int64_t startCount, std::int64_t endCount) {
  return static_cast<double>(endCount - startCount) / static_cast<double>(MonotonicCountsPerSecond);
}

std::string RuntimeText(double seconds) {
  return FormatWholeNumber(static_cast<long double>(RuntimeScale) * seconds);
}

template <PrecisionType Real, auto& Callee>
TimedMeasurement MeasureTimedRun(std::uint32_t passes) {
  PrepareBenchmarkStorage<Real>();
  // Read exactly twice, around the loop alone.
  const std::int64_t startCount = ReadMonotonicCounter();
  TimedPasses<Real, Callee>(passes);
  const std::int64_t endCount = ReadMonotonicCounter();
  return {ElapsedSeconds(startCount, endCount), AverageOfResults<Real>()};
}

void ShowTimedRunStarting(WindowOperations& window) {
  window.RepaintNow();
  window.SetEditText(Edit::Runtime, RunningCaption);
  window.SetEditColour(Edit::Runtime, ColourBlue);
  window.RepaintNow();
}

void ShowTimedMeasurement(WindowOperations& window, const TimedMeasurement& measurement) {
  ShowFiguresInEdits(window, measurement.Average, RuntimeText(measurement.Seconds));
  window.RepaintNow();
}

void ShowTimedRunLine(WindowOperations& window, const TimedRunFigures& figures) {
  const RuntimeSummary summary = SummariseRuntimes(figures.Runtimes);
  const std::string runtime = RuntimeText(summary.Median);
  ShowFiguresInEdits(window, figures.Average, runtime);
  window.AppendReportLine(BenchmarkLine(figures.Variant, figures.Kind, runtime));
  window.RepaintNow();
  if (PassObserver* observer = ActivePassObserver())
    observer->TimedRunFinished({figures.Variant, figures.Kind, figures.Passes, figures.Runtimes, summary.Median,
                                summary.MedianAbsoluteDeviation, FormatGeneralNotation(figures.Average), runtime});
}

template <PrecisionType Real, auto& Callee>
double TimedRun(WindowOperations& window, std::uint32_t passes) {
  constexpr Precision precision = PrecisionOf<Real>;
  constexpr bool callsBaselineDirectly = std::is_function_v<std::remove_reference_t<decltype(Callee)>>;
  ShowTimedRunStarting(window);
  const TimedMeasurement measurement = MeasureTimedRun<Real, Callee>(passes);
  ShowTimedRunLine(window, {precision, TimedRunVariantName(window, precision, callsBaselineDirectly), passes,
                            measurement.Average, {measurement.Seconds}});
  return measurement.Seconds;
}

#define DEFINE_TIMED_RUNS(Real, PrecisionName)                                                   \
  template double TimedRun<Real, ArcSin##PrecisionName##Func>(WindowOperations&, std::uint32_t); \
  template double TimedRun<Real, ArcSinRTL##PrecisionName>(WindowOperations&, std::uint32_t);    \
  template TimedMeasurement MeasureTimedRun<Real, ArcSin##PrecisionName##Func>(std::uint32_t);   \
  template TimedMeasurement MeasureTimedRun<Real, ArcSinRTL##PrecisionName>(std::uint32_t);
DEFINE_TIMED_RUNS(long double, Extended)
DEFINE_TIMED_RUNS(double, Double)
DEFINE_TIMED_RUNS(float, Single)
#undef DEFINE_TIMED_RUNS

double RunSelectedBenchmark(WindowOperations& window, Precision precision, std::uint32_t passes) {
  const bool baselineSelected = window.SelectedItemIndex(precision) == 0;
  return WithPrecisionType(precision, [&]<typename Real>(PrecisionTag<Real>) {
    if (baselineSelected)
      return TimedRun<Real, BaselineArcSin<Real>()>(window, passes);
    else
      return TimedRun<Real, CurrentArcSin<Real>()>(window, passes);
  });
}

TimedMeasurement MeasureSelectedBenchmark(const WindowOperations& window, Precision precision, std::uint32_t passes) {
  const bool baselineSelected = window.SelectedItemIndex(precision) == 0;
  return WithPrecisionType(precision, [&]<typename Real>(PrecisionTag<Real>) {
    if (baselineSelected)
      return MeasureTimedRun<Real, BaselineArcSin<Real>()>(passes);
    else
      return MeasureTimedRun<Real, CurrentArcSin<Real>()>(passes);
  });
}

std::string SelectedBenchmarkName(const WindowOperations& window, Precision precision) {
  return TimedRunVariantName(window, precision, window.SelectedItemIndex(precision) == 0);
}

bool TimedLoopsAreOptimised() {
#ifdef __OPTIMIZE__
  return true;
#else
  return false;
#endif
}
