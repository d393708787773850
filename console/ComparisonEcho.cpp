#include "ComparisonEcho.h"

#include "ComparisonStatistics.h"
#include "ReportText.h"

#include <string_view>

void ComparisonEcho::ComparisonFinished(const ComparisonOutcome& outcome) {
  for (const std::string& warning : outcome.Warnings) progress_ << "Warning: " << warning << '\n';
  progress_.flush();
  std::string controls = PrecisionWord(outcome.Kind);
  const char* separator = " ";
  for (const ComparedRoutine& routine : outcome.Routines) {
    if (std::string_view(routine.Role) != ComparisonRoleText(ComparisonRole::Control)) continue;
    controls.append(separator).append(routine.Variant).append(" ").append(RatioText(routine.Figures.Ratio));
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
