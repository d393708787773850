/*
 * Writes a comparison step's warnings as soon as it finishes, but keeps its control ratios until
 * the end. Each such step adds one text to controls_, and ClosingLine joins them, so it is
 * complete only after the last step.
 */
#include "ComparisonEcho.h"

#include "ComparisonStatistics.h"
#include "ReportText.h"

#include <string_view>

void ComparisonEcho::StepFinished(const PassStep& step) {
  const ComparisonOutcome* outcome = step.DetailAs<ComparisonOutcome>();
  if (outcome == nullptr) return;
  for (const std::string& warning : outcome->Warnings) progress_ << "Warning: " << warning << '\n';
  progress_.flush();
  std::string controls = PrecisionWord(outcome->Kind);
  const char* separator = " ";
  for (const ResultRow& row : step.Rows) {
    const std::optional<FigureValue> ratio = FigureOf(row, "ratio");
    // A control row without a ratio is left out; the precision's word is still stored.
    if (row.What != ComparisonRoleText(ComparisonRole::Control) || !ratio) continue;
    controls.append(separator).append(row.Variant).append(" ").append(RatioText(std::get<double>(*ratio)));
    separator = ", ";
  }
  controls_.push_back(std::move(controls));
}

std::string ComparisonEcho::ClosingLine() const {
  if (controls_.empty()) return {};
  std::string line = std::string("Controls (placement ") + CodePlacementWord(placement_) + "):";
  const char* separator = " ";
  for (const std::string& controls : controls_) line.append(separator).append(controls), separator = "; ";
  return line + ".";
}
