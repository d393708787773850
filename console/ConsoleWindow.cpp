/*
 * Follows a pass in text form. Edit texts and plotted points are only remembered or shown on the
 * indicator until a report line arrives, which clears the indicator, echoes the line and, when
 * verbose, the edits set since the line before.
 */
#include "ConsoleWindow.h"

#include <cstdio>

namespace {

// How the window labels its edits.
constexpr const char* EditLabels[] = {"Runtime", "Result", "Max Abs Error"};

// Points between two updates of the indicator: often enough to watch, rare
// enough to cost nothing.
constexpr int PointsPerIndicatorUpdate = 64;

std::size_t Slot(Edit edit) { return static_cast<std::size_t>(edit); }

}  // namespace

ConsoleWindow::ConsoleWindow(std::ostream& progress, ProgressTerminal terminal, bool verbose)
    : progress_(progress), indicator_(progress, terminal), verbose_(verbose) {}

void ConsoleWindow::SetEditText(Edit edit, std::string_view text) {
  editTexts_[Slot(edit)] = text;
  editsChanged_[Slot(edit)] = true;
  if (edit == Edit::Runtime && text == RunningCaption) indicator_.Show("timed run ...");
}

void ConsoleWindow::SetAxisLabelText(std::string_view text) { axisLabel_ = text; }

void ConsoleWindow::ClearErrorSeries() { pointsPlotted_ = 0; }

void ConsoleWindow::AddErrorPoint(double x, double) {
  // The first update comes at point 64, the next at 128; ClearErrorSeries starts the count again.
  if (++pointsPlotted_ % PointsPerIndicatorUpdate != 0) return;
  char text[80];
  // A long axis label is cut to fit the buffer, never written past it.
  std::snprintf(text, sizeof text, "sweep %s: point %d, x = %+.3f", axisLabel_.c_str(), pointsPlotted_, x);
  indicator_.Show(text);
}

void ConsoleWindow::ShowReportLine(std::string_view line, int followingLines) {
  PlainPassView::ShowReportLine(line, followingLines);
  // Must precede the echo, as both write to the same stream.
  indicator_.Clear();
  progress_ << line << '\n';
  if (verbose_) {
    for (std::size_t slot = 0; slot < editTexts_.size(); ++slot)
      if (editsChanged_[slot]) progress_ << "    " << EditLabels[slot] << ": " << editTexts_[slot] << '\n';
  }
  editsChanged_.fill(false);
  progress_.flush();
}

void ConsoleWindow::WriteReport(std::ostream& out) const {
  for (const std::string& line : ReportLines()) out << line << '\n';
  out.flush();
}
