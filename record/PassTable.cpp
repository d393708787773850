/*
 * Holds the table of recorded passes and the lookups into it. The rows use member pointers, so a
 * caller applies one to its own CommandLine or ResultFileNames and needs no switch over the kinds.
 * The table is constant and shared by all callers.
 */
#include "PassTable.h"

#include "CodePlacement.h"

#include <stdexcept>

namespace {

// Compare All's running line says where the routines ran from, so that a
// file holding passes of both placements tells them apart.
std::string PlacementNote(const TimingOptions& timing) { return HeaderSentence(CodePlacementText(timing.Placement)); }

// The order decides which pass wins when several are asked for. The entries are positional and
// must follow the order of PassRow's fields.
constexpr PassRow Rows[] = {
    {PassKind::ValidateAll, &CommandLine::ValidateAll, Button::ValidateAll, ResultHeader::Validation,
     &ResultFileNames::Validation, true, "validation", PlotKind::ErrorCurves, nullptr},
    {PassKind::BenchmarkAll, &CommandLine::BenchmarkAll, Button::BenchmarkAll, ResultHeader::Benchmark,
     &ResultFileNames::Benchmark, true, "benchmark", PlotKind::Runtimes, nullptr},
    {PassKind::CompareAll, &CommandLine::CompareAll, Button::CompareAll, ResultHeader::Comparison,
     &ResultFileNames::Comparison, true, "comparison", PlotKind::Ratios, PlacementNote},
    {PassKind::Accuracy, &CommandLine::Accuracy, std::nullopt, ResultHeader::Accuracy,
     &ResultFileNames::Accuracy, false, "accuracy", PlotKind::ErrorsByDistance, nullptr},
};

}  // namespace

std::span<const PassRow> PassRows() { return Rows; }

const PassRow& PassRowOf(PassKind kind) {
  for (const PassRow& row : Rows)
    if (row.Kind == kind) return row;
  throw std::invalid_argument("No such pass");
}

const PassRow* ChosenPass(const CommandLine& commandLine) {
  const PassRow* chosen = nullptr;
  // The loop does not stop at a match: with ValidateAll and BenchmarkAll both set, the second
  // overwrites the first.
  for (const PassRow& row : Rows)
    if (commandLine.*row.Chosen) chosen = &row;
  return chosen;
}
