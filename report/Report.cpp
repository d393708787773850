/*
 * Builds report lines that hold their figures beside the finished text, so that sorting reads
 * numbers and never parses text.
 */
#include "Report.h"

#include <utility>

ReportLine CheckReportLine(std::string variant, Precision kind, CheckVerdict verdict) {
  // Made before the return: braces initialise from left to right, so variant would already be
  // moved from when the text came to be built.
  std::string text = ValidationLine(variant, kind, verdict.Passed, verdict.Maximum);
  return {std::move(variant), kind, verdict, std::move(text)};
}

ReportLine TimedRunReportLine(std::string variant, Precision kind, double seconds, std::string_view runtimeText) {
  std::string text = BenchmarkLine(variant, kind, runtimeText);
  return {std::move(variant), kind, TimedRunRuntime{seconds}, std::move(text)};
}

ReportLine ComparisonReportLine(std::string variant, Precision kind, const ComparisonFigures& figures,
                                std::string verdict) {
  // Needs both variant and verdict intact, so it precedes both moves.
  std::string text = ComparisonLine(variant, kind, figures, verdict);
  return {std::move(variant), kind, ComparisonResult{figures, std::move(verdict)}, std::move(text)};
}

std::vector<std::string> ReportTexts(const Report& report) {
  std::vector<std::string> texts;
  texts.reserve(report.size());
  for (const ReportLine& line : report) texts.push_back(line.Text);
  return texts;
}
