#pragma once

#include "Report.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Where the passes show their reports' lines as they make them: the
// window's pane, the console's echo, a test's record. A view keeps what it
// shows as data too: every line since it was made, earlier passes' lines
// included, as the pane holds them; a pass adds its lines to that report,
// orders it, and its result file's block holds all of it.
class ReportView {
 public:
  virtual ~ReportView() = default;
  // Each is called from the thread that runs the pass.

  // A new line, shown with `followingLines` of the lines shown before it
  // after it; 0 shows it after all of them. Does not block.
  virtual void ShowReportLine(std::string_view line, int followingLines) = 0;
  // The lines shown, in a new order. Does not block.
  virtual void ShowReportInOrder(const std::vector<std::string>& lines) = 0;
  // The lines shown, as data, in the order shown. Only the pass under way
  // changes it, through LiveReport; answers at once, handing nothing over.
  virtual Report& ShownReport() = 0;
};

// Where a view of `shownLines` lines puts a line shown before
// `followingLines` of them, counted from 0; std::out_of_range when it
// has fewer.
std::size_t ShownLineIndex(std::size_t shownLines, int followingLines);
