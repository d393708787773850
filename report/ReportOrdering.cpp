#include "ReportOrdering.h"

#include "Precision.h"

#include <algorithm>
#include <compare>
#include <iterator>
#include <utility>

namespace {

constexpr Precision ReportPrecisionOrder[] = {Precision::Extended, Precision::Double, Precision::Single};

// Place from the top of the report.
std::ptrdiff_t PrecisionRank(Precision precision) {
  return std::ranges::find(ReportPrecisionOrder, precision) - std::begin(ReportPrecisionOrder);
}

}  // namespace

double RuntimeFigure(const ReportLine& line) { return std::get<TimedRunRuntime>(line.Outcome).Seconds; }

double RatioFigure(const ReportLine& line) { return std::get<ComparisonResult>(line.Outcome).Figures.Ratio; }

bool ComesBefore(const ReportLine& line, const ReportLine& other, ReportFigure figure) {
  const std::ptrdiff_t rank = PrecisionRank(line.Kind), otherRank = PrecisionRank(other.Kind);
  if (rank != otherRank) return rank < otherRank;
  // A total order, so that the sort stays sound even for a NaN.
  return std::strong_order(figure(line), figure(other)) < 0;
}

void SortReport(Report& report, ReportFigure figure) {
  std::ranges::stable_sort(report, [figure](const ReportLine& line, const ReportLine& other) {
    return ComesBefore(line, other, figure);
  });
}

void LiveReport::Add(ReportLine line) {
  // A stable sort puts the newest line after every line that does not go after it.
  const auto following = figure_ == nullptr ? 0 : std::ranges::count_if(lines_, [&](const ReportLine& shown) {
    return ComesBefore(line, shown, figure_);
  });
  view_.ShowReportLine(line.Text, static_cast<int>(following));
  lines_.push_back(std::move(line));
  if (figure_ != nullptr) SortReport(lines_, figure_);
}
