#pragma once

#include "Precision.h"
#include "ReportText.h"

#include <string>
#include <string_view>
#include <variant>
#include <vector>

// A pass's report as data: each line with what it tells and its text, as
// the window shows it and the result file holds it.

// A check's verdict: whether it passed, and its largest absolute error.
struct CheckVerdict {
  bool Passed;
  long double Maximum;
};

// A timed run's runtime: the median of its repetitions.
struct TimedRunRuntime {
  double Seconds;
};

// A routine's comparison with the baseline.
struct ComparisonResult {
  ComparisonFigures Figures;
  std::string Verdict;
};

struct ReportLine {
  std::string Variant;
  Precision Kind;
  std::variant<CheckVerdict, TimedRunRuntime, ComparisonResult> Outcome;
  std::string Text;
};

using Report = std::vector<ReportLine>;

ReportLine CheckReportLine(std::string variant, Precision kind, CheckVerdict verdict);
// `runtimeText` is the runtime as the line shows it.
ReportLine TimedRunReportLine(std::string variant, Precision kind, double seconds, std::string_view runtimeText);
ReportLine ComparisonReportLine(std::string variant, Precision kind, const ComparisonFigures& figures,
                                std::string verdict);

// The lines' texts, in the report's order.
std::vector<std::string> ReportTexts(const Report& report);
