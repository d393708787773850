/*
 * Turns a choice of runs into the list of steps a pass will follow. Both public functions gather
 * their runs and leave the order of steps to PlanOfRuns, where each step names its run by its
 * index in the plan's Runs.
 */
#include "TimedPassPlan.h"

#include "Variants.h"

#include <algorithm>
#include <utility>

namespace {

std::size_t IndexOf(const std::vector<TimedRunSlot>& runs, const TimedRunSlot& run) {
  // Equal runs share the first one's index; a run not in the list gives runs.size(), which is no
  // valid index.
  return static_cast<std::size_t>(std::find(runs.begin(), runs.end(), run) - runs.begin());
}

TimedPassPlan PlanOfRuns(std::vector<TimedRunSlot> runs, std::uint32_t repetitions, std::uint64_t seed,
                         bool allPass) {
  TimedPassPlan plan{std::move(runs), {}, allPass};
  // Zero repetitions plan the same steps as one.
  if (repetitions <= 1) {
    for (std::size_t run = 0; run < plan.Runs.size(); ++run)
      plan.Steps.push_back({TimedStepKind::MeasureAndShowLine, run});
    return plan;
  }
  // Two runs with three repetitions make six Measure steps, then two ShowLine steps.
  for (const std::vector<TimedRunSlot>& repetition : InterleavedRunOrder(plan.Runs, repetitions, seed))
    for (const TimedRunSlot& run : repetition) plan.Steps.push_back({TimedStepKind::Measure, IndexOf(plan.Runs, run)});
  for (std::size_t run = 0; run < plan.Runs.size(); ++run) plan.Steps.push_back({TimedStepKind::ShowLine, run});
  return plan;
}

}  // namespace

TimedPassPlan BenchmarkAllPlan(std::uint32_t repetitions, std::uint64_t seed) {
  std::vector<TimedRunSlot> runs;
  for (Precision precision : AllPassPrecisions)
    for (int item = 0; item < ArcSinVariantCount; ++item) runs.push_back({precision, item});
  return PlanOfRuns(std::move(runs), repetitions, seed, true);
}

TimedPassPlan RunButtonPlan(TimedRunSlot run, std::uint32_t repetitions) {
  ArcSinVariantOfItem(run.Item);  // refused before anything is timed
  // One run has one order, whatever the seed.
  return PlanOfRuns({run}, repetitions, DefaultShuffleSeed, false);
}
