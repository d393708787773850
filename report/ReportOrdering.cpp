#include "ReportOrdering.h"

#include "Precision.h"

#include <algorithm>
#include <compare>
#include <iterator>
#include <numeric>
#include <utility>

namespace {

constexpr Precision ReportPrecisionOrder[] = {Precision::Extended, Precision::Double, Precision::Single};

// Place from the top of the report.
std::ptrdiff_t PrecisionRank(Precision precision) {
  return std::ranges::find(ReportPrecisionOrder, precision) - std::begin(ReportPrecisionOrder);
}

void ApplyOrder(Report& report, const std::vector<std::size_t>& order) {
  Report ordered;
  ordered.reserve(report.size());
  for (std::size_t line : order) ordered.push_back(std::move(report[line]));
  report = std::move(ordered);
}

}  // namespace

std::optional<double> RuntimeFigure(const ReportLine& line) {
  if (const auto* runtime = std::get_if<TimedRunRuntime>(&line.Outcome)) return runtime->Seconds;
  return std::nullopt;
}

std::optional<double> RatioFigure(const ReportLine& line) {
  if (const auto* comparison = std::get_if<ComparisonResult>(&line.Outcome)) return comparison->Figures.Ratio;
  return std::nullopt;
}

std::vector<std::size_t> ReportOrder(const Report& report, ReportFigure figure) {
  std::vector<std::size_t> order(report.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  const auto rank = [&](std::size_t line) { return PrecisionRank(report[line].Kind); };
  std::ranges::stable_sort(order, {}, rank);
  // The lines with the figure, ordered among themselves, go back into the
  // places such lines held: each precision's block keeps as many as it had.
  std::vector<std::size_t> places;
  for (std::size_t place = 0; place < order.size(); ++place)
    if (figure(report[order[place]])) places.push_back(place);
  std::vector<std::size_t> figured;
  for (std::size_t place : places) figured.push_back(order[place]);
  std::ranges::stable_sort(figured, [&](std::size_t line, std::size_t other) {
    if (rank(line) != rank(other)) return rank(line) < rank(other);
    // A total order, so that the sort stays sound even for a NaN.
    return std::strong_order(*figure(report[line]), *figure(report[other])) < 0;
  });
  for (std::size_t slot = 0; slot < places.size(); ++slot) order[places[slot]] = figured[slot];
  return order;
}

void SortReport(Report& report, ReportFigure figure) { ApplyOrder(report, ReportOrder(report, figure)); }

void LiveReport::Add(ReportLine line) {
  Report& lines = view_.ShownReport();
  lines.push_back(std::move(line));
  if (figure_ == nullptr) {
    view_.ShowReportLine(lines.back().Text, 0);
    return;
  }
  const std::size_t added = lines.size() - 1;
  const std::vector<std::size_t> order = ReportOrder(lines, figure_);
  const auto place = static_cast<std::size_t>(std::ranges::find(order, added) - order.begin());
  // Whether the lines shown before keep their order, so that the new one
  // is shown by itself.
  std::vector<std::size_t> earlier = order;
  earlier.erase(earlier.begin() + static_cast<std::ptrdiff_t>(place));
  const bool inserted = std::ranges::is_sorted(earlier);
  ApplyOrder(lines, order);
  if (inserted)
    view_.ShowReportLine(lines[place].Text, static_cast<int>(lines.size() - 1 - place));
  else
    view_.ShowReportInOrder(ReportTexts(lines));
}
