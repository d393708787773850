#include "ComparePass.h"

#include "ComparisonStatistics.h"
#include "PassProgress.h"
#include "ReportOrdering.h"
#include "ReportText.h"
#include "TimedRun.h"
#include "Variants.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// What the chunks of a precision measured.
struct PrecisionTimes {
  std::vector<std::vector<double>> ChunkSeconds;  // per item, in the order they were made
  double TotalSeconds = 0;
  long double Average = 0;  // of the seven results, the same in every chunk
};

// The precision's current-variant pointer, given back the value it had
// however the rounds end.
template <PrecisionType Real>
class CurrentRoutineKept {
 public:
  CurrentRoutineKept() : kept_(CurrentArcSin<Real>()) {}
  ~CurrentRoutineKept() { CurrentArcSin<Real>() = kept_; }
  CurrentRoutineKept(const CurrentRoutineKept&) = delete;
  CurrentRoutineKept& operator=(const CurrentRoutineKept&) = delete;

 private:
  ArcSinRoutine<Real> kept_;
};

// The steps the view counts: the blocks of rounds of every precision, the
// same blocks as the statistics take (a plan has at least one round a block).
int ProgressSteps(const ComparePassPlan& plan) {
  return static_cast<int>(plan.Precisions.size() * ComparisonBlockCount);
}

// Every round of the plan; before each block of rounds the routines are
// placed afresh, the view is painted and shows how far the pass is, and
// the pass stops there when its user asked it to.
template <PrecisionType Real>
PrecisionTimes TimeRounds(PassView& view, const ComparePrecisionPlan& plan, std::uint32_t chunkPasses,
                          CodeCopies& copies, PassProgress& progress) {
  PrecisionTimes times;
  times.ChunkSeconds.resize(ComparedItemCount);
  for (std::vector<double>& seconds : times.ChunkSeconds) seconds.reserve(2 * plan.Rounds.size());
  const CurrentRoutineKept<Real> kept;
  std::vector<ArcSinRoutine<Real>> routines;
  std::size_t block = 0;
  for (std::size_t round = 0; round < plan.Rounds.size(); ++round) {
    if (block < ComparisonBlockCount && round == BlockStart(block, plan.Rounds.size())) {
      view.RepaintNow();
      progress.BeforeStep();
      routines = PlaceComparedRoutines<Real>(copies, plan, block);
      ++block;
    }
    for (const int item : plan.Rounds[round]) {
      const auto slot = static_cast<std::size_t>(item);
      CurrentArcSin<Real>() = routines.at(slot);
      const TimedMeasurement measurement = MeasureTimedRun<Real, CurrentArcSin<Real>()>(chunkPasses);
      times.ChunkSeconds.at(slot).push_back(measurement.Seconds);
      times.TotalSeconds += measurement.Seconds;
      times.Average = measurement.Average;
    }
  }
  return times;
}

ComparedRoutine ComparedRoutineOf(int item, std::vector<double> chunkSeconds, VariantComparison comparison) {
  const RatioSummary& summary = comparison.Summary;
  return {ComparedItemName(item),
          ComparisonRoleText(comparison.Role),
          std::move(chunkSeconds),
          std::move(comparison.RoundRatios),
          summary.BlockMedians,
          {summary.Ratio, summary.WithinPass.Low, summary.WithinPass.High, summary.BetweenBlocks.Low,
           summary.BetweenBlocks.High},
          ComparisonVerdictText(comparison.Verdict)};
}

ComparisonOutcome ComparePrecision(PassView& view, const ComparePrecisionPlan& plan,
                                   std::uint32_t chunkPasses, CodeCopies& copies, PassProgress& progress) {
  view.SetEditText(Edit::Runtime, RunningCaption);
  view.SetEditColour(Edit::Runtime, ColourBlue);
  view.RepaintNow();
  PrecisionTimes times = WithPrecisionType(plan.Kind, [&]<typename Real>(PrecisionTag<Real>) {
    return TimeRounds<Real>(view, plan, chunkPasses, copies, progress);
  });
  view.SetEditText(Edit::Result, FormatGeneralNotation(times.Average));
  view.SetEditText(Edit::Runtime, RuntimeText(times.TotalSeconds));
  view.SetEditColour(Edit::Runtime, ColourLime);

  std::vector<ComparisonRole> roles = ComparisonRoles(ArcSinVariants, plan.Kind);
  roles.push_back(ComparisonRole::Control);  // the baseline's copy
  std::vector<VariantComparison> comparisons = CompareChunkTimes(times.ChunkSeconds, roles);
  ComparisonOutcome outcome{plan.Kind, chunkPasses, {}, {}};
  for (int item = 0; item < ComparedItemCount; ++item) {
    const auto slot = static_cast<std::size_t>(item);
    if (std::optional<std::string> warning =
            BlockSpreadWarning(ComparedItemName(item), plan.Kind, comparisons[slot].Summary))
      outcome.Warnings.push_back(std::move(*warning));
    outcome.Routines.push_back(
        ComparedRoutineOf(item, std::move(times.ChunkSeconds[slot]), std::move(comparisons[slot])));
  }
  return outcome;
}

// As the JSON document names them.
std::vector<NamedFigure> ComparisonRowFigures(const ComparisonFigures& figures) {
  return FiniteFigures({{"ratio", figures.Ratio},
                        {"withinPass.low", figures.WithinPassLow},
                        {"withinPass.high", figures.WithinPassHigh},
                        {"betweenBlocks.low", figures.BetweenBlocksLow},
                        {"betweenBlocks.high", figures.BetweenBlocksHigh}});
}

}  // namespace

Report RunComparePass(PassView& view, const ComparePassPlan& plan, PassObserver* observer) {
  view.SetButtonCaption(Button::CompareAll, RunningCaption);
  LiveReport report(view, RatioFigure);
  PassProgress progress(view, Button::CompareAll, ProgressSteps(plan));
  CodeCopies copies;
  for (const ComparePrecisionPlan& precisionPlan : plan.Precisions) {
    const ComparisonOutcome outcome = ComparePrecision(view, precisionPlan, plan.ChunkPasses, copies, progress);
    PassStep step{{}, &outcome};
    for (const ComparedRoutine& routine : outcome.Routines) {
      ReportLine line = ComparisonReportLine(routine.Variant, outcome.Kind, routine.Figures, routine.Verdict);
      report.Add(line);
      step.Rows.push_back({routine.Variant, outcome.Kind, routine.Role, ComparisonRowFigures(routine.Figures),
                           routine.Verdict, std::move(line.Text)});
    }
    view.RepaintNow();
    if (observer != nullptr) observer->StepFinished(step);
  }
  progress.AfterLastStep();
  view.SetButtonCaption(Button::CompareAll, ButtonCaption(Button::CompareAll));
  return report.Lines();
}
