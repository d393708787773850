#pragma once

#include "Precision.h"

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// One result of a pass in the shape every pass shares: what was measured,
// its figures under the names the JSON document gives them, its verdict and
// the line the report shows. The outputs that render rows (the CSV) and the
// observers that read them need nothing of the pass that made them.

// A figure as the JSON document writes it: a count is whole; a measure
// that is not finite is written as none.
using FigureValue = std::variant<double, std::uint64_t>;

struct NamedFigure {
  std::string_view Name;  // "maximum", "median", "withinPass.low"
  FigureValue Value;
};

struct ResultRow {
  std::string Variant;  // or the platform's function the accuracy pass measures
  Precision Kind;
  std::string What;  // "sweep", "timed run", "candidate", "accuracy": what the row is a result of
  std::vector<NamedFigure> Figures;
  std::string Verdict;  // "Passed", "faster", ...; empty when the row states none
  std::string Text;     // the report's line
};

// The measures that are finite, in the order given: one that is not has no
// figure, as JSON has no infinity.
std::vector<NamedFigure> FiniteFigures(std::initializer_list<NamedFigure> measures);

// The row's figure of that name, or none.
std::optional<FigureValue> FigureOf(const ResultRow& row, std::string_view name);
