#pragma once

#include "PlainPassView.h"
#include "ProgressLine.h"

#include <array>
#include <ostream>
#include <string>

// The console's stand-in for the main window: the lines shown are a list in
// the report's order; each line is echoed to the progress stream as it is
// made, and on a terminal a one-line indicator follows the running sweep or
// run.
class ConsoleWindow final : public PlainPassView {
 public:
  ConsoleWindow(std::ostream& progress, ProgressTerminal terminal, bool verbose);

  void SetEditText(Edit edit, std::string_view text) override;
  void SetAxisLabelText(std::string_view text) override;
  void ClearErrorSeries() override;
  void AddErrorPoint(double x, double y) override;
  void ShowReportLine(std::string_view line, int followingLines) override;

  // The lines shown in the report's order, as the result file receives them.
  void WriteReport(std::ostream& out) const;

 private:
  std::ostream& progress_;
  ProgressLine indicator_;
  bool verbose_;
  std::array<std::string, 3> editTexts_;     // indexed by Edit
  std::array<bool, 3> editsChanged_{};       // since the last report line
  std::string axisLabel_;
  int pointsPlotted_ = 0;
};
