#include "TimedPass.h"

#include "PassProgress.h"
#include "ReportOrdering.h"
#include "ReportText.h"
#include "RuntimeStatistics.h"
#include "TimedRun.h"
#include "Variants.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// What a run's measurements came to so far.
struct RunFigures {
  long double Average = 0;       // of the seven results, the same in every repetition
  std::vector<double> Runtimes;  // seconds, in the order they were made
};

bool CallsBaselineDirectly(const TimedRunSlot& run) { return run.Item == 0; }

bool Measures(const TimedStep& step) { return step.Kind != TimedStepKind::ShowLine; }

TimedMeasurement MeasureRun(const TimedRunSlot& run, std::uint32_t passes) {
  return WithPrecisionType(run.Kind, [&]<typename Real>(PrecisionTag<Real>) {
    if (CallsBaselineDirectly(run))
      return MeasureTimedRun<Real, BaselineArcSin<Real>()>(passes);
    else
      return MeasureTimedRun<Real, CurrentArcSin<Real>()>(passes);
  });
}

void ShowFiguresInEdits(PassView& view, long double average, const std::string& runtime) {
  view.SetEditText(Edit::Result, FormatGeneralNotation(average));
  view.SetEditText(Edit::Runtime, runtime);
  view.SetEditColour(Edit::Runtime, ColourLime);
}

// "Running" on blue, then the measurement, kept in the run's figures.
TimedMeasurement Measure(PassView& view, const TimedRunSlot& run, std::uint32_t passes,
                         RunFigures& figures) {
  view.RepaintNow();
  view.SetEditText(Edit::Runtime, RunningCaption);
  view.SetEditColour(Edit::Runtime, ColourBlue);
  view.RepaintNow();
  const TimedMeasurement measurement = MeasureRun(run, passes);
  figures.Average = measurement.Average;
  figures.Runtimes.push_back(measurement.Seconds);
  return measurement;
}

// One repetition of several: its average and runtime, on lime; no line.
void ShowMeasurement(PassView& view, const TimedMeasurement& measurement) {
  ShowFiguresInEdits(view, measurement.Average, RuntimeText(measurement.Seconds));
  view.RepaintNow();
}

// The run's end: the average and the median runtime, on lime, and the
// benchmark line in the report; then the observer is told.
void ShowLine(PassView& view, const TimedRunSlot& run, const RunFigures& figures, std::uint32_t passes,
              LiveReport& report, PassObserver* observer) {
  const std::string variant = ArcSinVariantOfItem(run.Item).Name;
  const RuntimeSummary summary = SummariseRuntimes(figures.Runtimes);
  const std::string runtime = RuntimeText(summary.Median);
  ShowFiguresInEdits(view, figures.Average, runtime);
  ReportLine line = TimedRunReportLine(variant, run.Kind, summary.Median, runtime);
  report.Add(line);
  view.RepaintNow();
  if (observer == nullptr) return;
  const TimedRunOutcome outcome{variant,        run.Kind, passes, figures.Runtimes, summary.Median,
                                summary.MedianAbsoluteDeviation, FormatGeneralNotation(figures.Average), runtime};
  std::vector<NamedFigure> rowFigures{{"passes", std::uint64_t{passes}}};
  for (const NamedFigure& figure : FiniteFigures({{"median", summary.Median},
                                                  {"minimum", summary.Minimum},
                                                  {"maximum", summary.Maximum},
                                                  {"mad", summary.MedianAbsoluteDeviation},
                                                  {"madPercent", summary.DeviationPercent}}))
    rowFigures.push_back(figure);
  observer->StepFinished({{{variant, run.Kind, "timed run", std::move(rowFigures), "", std::move(line.Text)}}, &outcome});
}

}  // namespace

Report RunTimedPass(PassView& view, const TimedPassPlan& plan, std::uint32_t passes,
                    PassObserver* observer) {
  if (plan.AllPass) view.SetButtonCaption(Button::BenchmarkAll, RunningCaption);
  LiveReport report(view, plan.AllPass ? RuntimeFigure : nullptr);
  std::vector<RunFigures> figures(plan.Runs.size());
  // Every measurement is a step; the lines of repetitions come at once.
  PassProgress progress(view, plan.AllPass ? std::optional(Button::BenchmarkAll) : std::nullopt,
                        static_cast<int>(std::ranges::count_if(plan.Steps, Measures)));
  for (const TimedStep& step : plan.Steps) {
    if (Measures(step)) progress.BeforeStep();
    const TimedRunSlot& run = plan.Runs[step.Run];
    RunFigures& runFigures = figures[step.Run];
    const auto showLine = [&] { ShowLine(view, run, runFigures, passes, report, observer); };
    // The pass chooses the routine; the group only shows the item.
    SelectArcSinVariant(run.Kind, run.Item);
    view.ShowSelectedVariant(run.Kind, run.Item);
    switch (step.Kind) {
      case TimedStepKind::MeasureAndShowLine:
        Measure(view, run, passes, runFigures);
        showLine();
        break;
      case TimedStepKind::Measure: ShowMeasurement(view, Measure(view, run, passes, runFigures)); break;
      case TimedStepKind::ShowLine: showLine(); break;
    }
  }
  progress.AfterLastStep();
  if (plan.AllPass) view.SetButtonCaption(Button::BenchmarkAll, ButtonCaption(Button::BenchmarkAll));
  return report.Lines();
}
