#include "BenchmarkAll.h"

#include "ReportOrdering.h"
#include "TimedRun.h"

void BenchmarkAll(WindowOperations& window, std::uint32_t passes) {
  window.SetButtonCaption(Button::BenchmarkAll, RunningCaption);
  for (Precision precision : AllPassPrecisions) {
    for (int item = 0; item < window.SelectionItemCount(precision); ++item) {
      window.SetSelectedItemIndex(precision, item);
      RunSelectedBenchmark(window, precision, passes);
      SortReportByPrecision(window);
      SortReportByRuntime(window);
    }
  }
  window.SetButtonCaption(Button::BenchmarkAll, ButtonCaption(Button::BenchmarkAll));
}
