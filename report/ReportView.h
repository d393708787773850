#pragma once

#include <cstddef>
#include <string_view>

// Where a pass shows its report's lines as it makes them: the window's
// pane, the console's echo, a test's record.
class ReportView {
 public:
  virtual ~ReportView() = default;
  // A line of the pass under way, shown with `followingLines` of the lines
  // this pass showed before it after it, so that what is shown is always
  // the report in its order; 0 shows it after all of them.
  virtual void ShowReportLine(std::string_view line, int followingLines) = 0;
};

// Where a view of `shownLines` lines puts a line shown before
// `followingLines` of them, counted from 0; std::out_of_range when it
// has fewer.
std::size_t ShownLineIndex(std::size_t shownLines, int followingLines);
