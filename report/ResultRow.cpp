/*
 * Filters a result's measures down to those JSON can hold, and finds a row's figure by name.
 */
#include "ResultRow.h"

#include <cmath>

std::vector<NamedFigure> FiniteFigures(std::initializer_list<NamedFigure> measures) {
  std::vector<NamedFigure> finite;
  for (const NamedFigure& measure : measures) {
    const double* value = std::get_if<double>(&measure.Value);
    // A null value means the figure is a whole count, which is kept unchecked.
    if (value == nullptr || std::isfinite(*value)) finite.push_back(measure);
  }
  return finite;
}

std::optional<FigureValue> FigureOf(const ResultRow& row, std::string_view name) {
  for (const NamedFigure& figure : row.Figures)
    if (figure.Name == name) return figure.Value;
  return std::nullopt;
}
