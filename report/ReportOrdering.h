#pragma once

#include "Report.h"
#include "ReportView.h"

#include <utility>

// The order of a timed or compared pass's report: Extended lines first,
// then Double, then Single, and within a precision by a figure of each
// line, smallest first; lines with equal keys keep the order they came in.

// The figure by which the lines of one precision are ordered.
using ReportFigure = double (*)(const ReportLine& line);

// A timed run's runtime; fastest first.
double RuntimeFigure(const ReportLine& line);
// A comparison's ratio to the baseline; fastest first.
double RatioFigure(const ReportLine& line);

// Whether `line` goes before `other`.
bool ComesBefore(const ReportLine& line, const ReportLine& other, ReportFigure figure);

void SortReport(Report& report, ReportFigure figure);

// A pass's report as it is made: each line is kept and shown at once, at
// the place it takes in the report's order, so that the view shows the
// report in its order all along.
class LiveReport {
 public:
  // Without a figure, the lines keep the order they came in.
  explicit LiveReport(ReportView& view, ReportFigure figure = nullptr) : view_(view), figure_(figure) {}

  void Add(ReportLine line);
  const Report& Lines() const { return lines_; }
  Report Take() && { return std::move(lines_); }

 private:
  ReportView& view_;
  ReportFigure figure_;
  Report lines_;
};
