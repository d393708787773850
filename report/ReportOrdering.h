#pragma once

#include "Report.h"
#include "ReportView.h"

#include <cstddef>
#include <optional>
#include <vector>

// The order of a timed or compared pass's report: Extended lines first,
// then Double, then Single, and within a precision the lines that carry
// the pass's figure by that figure, smallest first, in the places such
// lines held; other lines (a check's, another pass's kind) keep their
// places within their precision, and lines with equal keys keep the order
// they came in.

// The figure by which the lines of one precision are ordered; none for a
// line that carries no such figure.
using ReportFigure = std::optional<double> (*)(const ReportLine& line);

// A timed run's runtime; fastest first.
std::optional<double> RuntimeFigure(const ReportLine& line);
// A comparison's ratio to the baseline; fastest first.
std::optional<double> RatioFigure(const ReportLine& line);

// The report's lines in that order, as indices into it.
std::vector<std::size_t> ReportOrder(const Report& report, ReportFigure figure);
void SortReport(Report& report, ReportFigure figure);

// A pass's lines as it makes them, added to the report its view shows:
// each is shown at once, at the place it takes in the order of the whole
// report, so that the view shows the report in its order all along.
class LiveReport {
 public:
  // Without a figure, each line goes after all the others.
  explicit LiveReport(ReportView& view, ReportFigure figure = nullptr) : view_(view), figure_(figure) {}

  void Add(ReportLine line);
  // The whole report: the lines shown before the pass, then its own, in order.
  const Report& Lines() const { return view_.ShownReport(); }

 private:
  ReportView& view_;
  ReportFigure figure_;
};
