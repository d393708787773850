/*
 * Keeps a pass's selections and report lines as plain data: items indexed by the precision's enum
 * value, lines inserted at the index ShownLineIndex gives.
 */
#include "PlainPassView.h"

#include <cstddef>

void PlainPassView::ShowSelectedVariant(Precision group, int item) {
  shownSelectedVariants_.at(static_cast<std::size_t>(group)) = item;
}

int PlainPassView::ShownSelectedVariant(Precision group) const {
  return shownSelectedVariants_.at(static_cast<std::size_t>(group));
}

void PlainPassView::ShowReportLine(std::string_view line, int followingLines) {
  const auto index = static_cast<std::ptrdiff_t>(ShownLineIndex(reportLines_.size(), followingLines));
  reportLines_.emplace(reportLines_.begin() + index, line);
}
