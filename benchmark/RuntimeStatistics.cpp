#include "RuntimeStatistics.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <vector>

namespace {

double MedianOfSorted(const std::vector<double>& sorted) {
  const std::size_t middle = sorted.size() / 2;
  return sorted.size() % 2 != 0 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

std::vector<double> Sorted(std::span<const double> values) {
  if (values.empty()) throw std::invalid_argument("No runtimes to summarise");
  std::vector<double> sorted(values.begin(), values.end());
  std::sort(sorted.begin(), sorted.end());
  return sorted;
}

// printf writes the separator of LC_NUMERIC, the user's.
std::string Fixed(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

}  // namespace

double Median(std::span<const double> values) { return MedianOfSorted(Sorted(values)); }

double MedianAbsoluteDeviation(std::span<const double> values) {
  const double median = Median(values);
  std::vector<double> deviations;
  deviations.reserve(values.size());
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
  return "minimum " + Fixed(summary.Minimum, 3) + " s, median " + Fixed(summary.Median, 3) + " s, maximum " +
         Fixed(summary.Maximum, 3) + " s, MAD " + Fixed(summary.DeviationPercent, 2) + " % of the median";
}
