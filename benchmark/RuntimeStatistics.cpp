/*
 * Reduces the runtimes of one run to a few figures and puts them into a sentence. Everything rests
 * on a sorted copy, so the caller's values keep their order, and the copying step is also where
 * empty input is refused.
 */
#include "RuntimeStatistics.h"

#include "ReportText.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace {

double MedianOfSorted(const std::vector<double>& sorted) {
  const std::size_t middle = sorted.size() / 2;
  // Needs at least one value. Of 1, 2, 3, 10 middle is 2, and the result is (2 + 3) / 2 = 2.5.
  return sorted.size() % 2 != 0 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

std::vector<double> Sorted(std::span<const double> values) {
  if (values.empty()) throw std::invalid_argument("No runtimes to summarise");
  std::vector<double> sorted(values.begin(), values.end());
  std::sort(sorted.begin(), sorted.end());
  return sorted;
}

}  // namespace

double Median(std::span<const double> values) { return MedianOfSorted(Sorted(values)); }

double MedianAbsoluteDeviation(std::span<const double> values) {
  const double median = Median(values);
  std::vector<double> deviations;
  deviations.reserve(values.size());
  // For 1, 2, 3, 4, 100 the median is 3 and the deviations are 2, 1, 0, 1, 97; their median is 1,
  // so one outlier hardly counts.
  for (double value : values) deviations.push_back(std::fabs(value - median));
  return Median(deviations);
}

RuntimeSummary SummariseRuntimes(std::span<const double> seconds) {
  const std::vector<double> sorted = Sorted(seconds);
  const double median = MedianOfSorted(sorted);
  const double deviation = MedianAbsoluteDeviation(seconds);
  return {sorted.front(), median, sorted.back(), deviation, median == 0 ? 0 : 100 * deviation / median};
}

std::string RuntimeSummaryText(const RuntimeSummary& summary) {
  return "minimum " + FormatFixedNotation(summary.Minimum, 3) + " s, median " + FormatFixedNotation(summary.Median, 3) +
         " s, maximum " + FormatFixedNotation(summary.Maximum, 3) + " s, MAD " +
         FormatFixedNotation(summary.DeviationPercent, 2) + " % of the median";
}
