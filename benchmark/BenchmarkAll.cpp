/*
 * Times the window's items by selecting each one and measuring the selection, with the report
 * sorted as lines are added. A plain pass makes one run per item. A repeated pass first makes all
 * its repetitions in interleaved order, collecting runtimes per slot, and then selects each slot
 * again in the usual order to write its line. One selected item can also be repeated alone, with
 * no change of selection and no sorting.
 */
#include "BenchmarkAll.h"

#include "ReportOrdering.h"
#include "TimedRun.h"

#include <algorithm>
#include <vector>

namespace {

// The slots in the order the plain pass times them.
std::vector<TimedRunSlot> UsualRunOrder(const WindowOperations& window) {
  std::vector<TimedRunSlot> runs;
  for (Precision precision : AllPassPrecisions)
    for (int item = 0; item < window.SelectionItemCount(precision); ++item) runs.push_back({precision, item});
  return runs;
}

// The position in the usual order, which is also the index of the run's figures. A run that is not
// in the list would give runs.size(), one past the last figure, so both must come from the same
// list.
std::size_t SlotIndex(const std::vector<TimedRunSlot>& runs, const TimedRunSlot& run) {
  return static_cast<std::size_t>(std::find(runs.begin(), runs.end(), run) - runs.begin());
}

void SortReport(WindowOperations& window) {
  SortReportByPrecision(window);
  SortReportByRuntime(window);
}

}  // namespace

void BenchmarkAll(WindowOperations& window, std::uint32_t passes) {
  window.SetButtonCaption(Button::BenchmarkAll, RunningCaption);
  for (Precision precision : AllPassPrecisions) {
    for (int item = 0; item < window.SelectionItemCount(precision); ++item) {
      window.SetSelectedItemIndex(precision, item);
      RunSelectedBenchmark(window, precision, passes);
      SortReport(window);
    }
  }
  window.SetButtonCaption(Button::BenchmarkAll, ButtonCaption(Button::BenchmarkAll));
}

void BenchmarkAll(WindowOperations& window, const TimingOptions& timing) {
  // A repeat of 0 counts as 1.
  if (timing.Repeat <= 1) {
    BenchmarkAll(window, timing.Passes);
    return;
  }
  window.SetButtonCaption(Button::BenchmarkAll, RunningCaption);
  const std::vector<TimedRunSlot> runs = UsualRunOrder(window);
  std::vector<TimedRunFigures> figures(runs.size());
  for (const std::vector<TimedRunSlot>& repetition : InterleavedRunOrder(runs, timing.Repeat, timing.Seed)) {
    for (const TimedRunSlot& run : repetition) {
      // The measurement is passed the window and the precision but no item, so the item has to be
      // selected first.
      window.SetSelectedItemIndex(run.Kind, run.Item);
      ShowTimedRunStarting(window);
      const TimedMeasurement measurement = MeasureSelectedBenchmark(window, run.Kind, timing.Passes);
      ShowTimedMeasurement(window, measurement);
      // A repetition is shuffled, so its own order says nothing about the slot. After three
      // repetitions each slot holds three runtimes.
      TimedRunFigures& figure = figures[SlotIndex(runs, run)];
      figure.Average = measurement.Average;  // the same in every repetition
      figure.Runtimes.push_back(measurement.Seconds);
    }
  }
  for (std::size_t slot = 0; slot < runs.size(); ++slot) {
    // The line's variant name is read from the selection, which the last repetition left on some
    // other item.
    window.SetSelectedItemIndex(runs[slot].Kind, runs[slot].Item);
    TimedRunFigures& figure = figures[slot];
    figure.Kind = runs[slot].Kind;
    figure.Variant = SelectedBenchmarkName(window, runs[slot].Kind);
    figure.Passes = timing.Passes;
    ShowTimedRunLine(window, figure);
    SortReport(window);
  }
  window.SetButtonCaption(Button::BenchmarkAll, ButtonCaption(Button::BenchmarkAll));
}

void RunSelectedBenchmarkRepeatedly(WindowOperations& window, Precision precision, const TimingOptions& timing) {
  if (timing.Repeat <= 1) {
    RunSelectedBenchmark(window, precision, timing.Passes);
    return;
  }
  // The name is read once, as the loop leaves the selection alone. The average and the runtimes
  // start empty and are filled by the repetitions.
  TimedRunFigures figures{precision, SelectedBenchmarkName(window, precision), timing.Passes, 0, {}};
  for (std::uint32_t repetition = 0; repetition < timing.Repeat; ++repetition) {
    ShowTimedRunStarting(window);
    const TimedMeasurement measurement = MeasureSelectedBenchmark(window, precision, timing.Passes);
    ShowTimedMeasurement(window, measurement);
    figures.Average = measurement.Average;
    figures.Runtimes.push_back(measurement.Seconds);
  }
  ShowTimedRunLine(window, figures);
}
