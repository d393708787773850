#pragma once

#include <span>
#include <string>

// The spread of a run's repetitions. Empty input is an error.

// The middle value; of an even count, the mean of the two middle values.
double Median(std::span<const double> values);

// The median of the absolute deviations from the median.
double MedianAbsoluteDeviation(std::span<const double> values);

struct RuntimeSummary {
  double Minimum, Median, Maximum;
  double MedianAbsoluteDeviation;
  // The deviation as a percentage of the median; 0 when the median is 0.
  double DeviationPercent;
};

RuntimeSummary SummariseRuntimes(std::span<const double> seconds);

// "minimum 2.512 s, median 2.540 s, maximum 2.601 s, MAD 0.40 % of the median",
// with the user's decimal separator.
std::string RuntimeSummaryText(const RuntimeSummary& summary);
