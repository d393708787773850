#include "RoutineBenchmarks.h"

#include "Processor.h"
#include "TimedRun.h"
#include "Variants.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace {

constexpr std::string_view VariantNamePrefix = "ArcSin_";

// One pass as the tool's timed loop makes it: per input slot, a load, a call
// through the pointer variable (a global, so read afresh for every call) and
// a store of the rounded result into the program-wide result array.
template <PrecisionType Real>
[[gnu::always_inline]] inline void CallEverySlotOnce(Real (&inputs)[BenchmarkSlotCount],
                                                     Real (&results)[BenchmarkSlotCount]) {
  [&]<std::size_t... Slot>(std::index_sequence<Slot...>) __attribute__((always_inline)) {
    ((results[Slot] = RoundTo<Real>(CurrentArcSin<Real>()(inputs[Slot]))), ...);
  }(std::make_index_sequence<BenchmarkSlotCount>{});
}

template <PrecisionType Real>
void CallThroughThePointer(benchmark::State& state, int row) {
  SelectArcSinVariant(PrecisionOf<Real>, row);
  Real(&inputs)[BenchmarkSlotCount] = BenchmarkInputs<Real>();
  Real(&results)[BenchmarkSlotCount] = BenchmarkResults<Real>();
  for (std::size_t slot = 0; slot < BenchmarkSlotCount; ++slot) inputs[slot] = BenchmarkInputValues[slot].For<Real>();

  const std::uint64_t startTicks = ReadTimeStampCounter();
  for (auto _ : state) {
    CallEverySlotOnce(inputs, results);
    benchmark::ClobberMemory();
  }
  const std::uint64_t ticks = ReadTimeStampCounter() - startTicks;

  const auto calls = state.iterations() * static_cast<benchmark::IterationCount>(BenchmarkSlotCount);
  state.SetItemsProcessed(calls);
  state.counters[TimePerCallCounter] =
      benchmark::Counter(static_cast<double>(calls), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters[TicksPerCallCounter] = static_cast<double>(ticks) / static_cast<double>(calls);
  ResetCurrentVariants();
}

// The tool's own timed runs of the routine, as they measure it; each Google
// Benchmark iteration is one run. Through the pointer for the baseline too (a
// Run button calls it directly), so that both sides time the same call.
template <PrecisionType Real>
void TimedRunsOfTheTool(benchmark::State& state, int row) {
  SelectArcSinVariant(PrecisionOf<Real>, row);
  const double callsPerRun = double{TimedRunPasses} * static_cast<double>(BenchmarkSlotCount);
  std::vector<double> nanosecondsPerCall;
  for (auto _ : state) {
    const double seconds = MeasureTimedRun<Real, CurrentArcSin<Real>()>(TimedRunPasses).Seconds;
    nanosecondsPerCall.push_back(seconds * 1e9 / callsPerRun);
  }
  std::sort(nanosecondsPerCall.begin(), nanosecondsPerCall.end());
  if (!nanosecondsPerCall.empty())
    state.counters[TimedRunNanosecondsCounter] = nanosecondsPerCall[nanosecondsPerCall.size() / 2];
  ResetCurrentVariants();
}

std::string CaseName(const char* family, RoutineCase routine) {
  return std::string(family) + '/' + VariantStem(ArcSinVariants[routine.Row].Name) + '/' +
         PrecisionWord(routine.RoutinePrecision);
}

}  // namespace

std::vector<RoutineCase> AllRoutineCases() {
  std::vector<RoutineCase> routines;
  for (Precision precision : AllPassPrecisions)
    for (int row = 0; row < ArcSinVariantCount; ++row) routines.push_back({row, precision});
  return routines;
}

std::string VariantStem(const char* variantName) {
  const std::string_view name(variantName);
  const std::size_t stemEnd = name.find('_', VariantNamePrefix.size());
  if (!name.starts_with(VariantNamePrefix) || stemEnd == std::string_view::npos ||
      stemEnd == VariantNamePrefix.size())
    throw std::invalid_argument("Variant name not of the form ArcSin_<stem>_...: " + std::string(name));
  return std::string(name.substr(VariantNamePrefix.size(), stemEnd - VariantNamePrefix.size()));
}

std::string RoutineBenchmarkName(RoutineCase routine) { return CaseName("ArcSin", routine); }
std::string TimedRunBenchmarkName(RoutineCase routine) { return CaseName("TimedRun", routine); }

void RegisterRoutineBenchmarks(std::span<const RoutineCase> routines) {
  for (const RoutineCase& routine : routines) {
    // Wall-clock time on both sides, as the tool's monotonic clock measures.
    WithPrecisionType(routine.RoutinePrecision, [&]<typename Real>(PrecisionTag<Real>) {
      benchmark::RegisterBenchmark(RoutineBenchmarkName(routine).c_str(), CallThroughThePointer<Real>, routine.Row)
          ->UseRealTime();
      benchmark::RegisterBenchmark(TimedRunBenchmarkName(routine).c_str(), TimedRunsOfTheTool<Real>, routine.Row)
          ->Iterations(TimedRunRepeats)
          ->UseRealTime();
    });
  }
}
