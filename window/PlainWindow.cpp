/*
 * Keeps a window's state in memory: a selection group for each of three precisions, and the report
 * as a list of strings. Reading or swapping report lines goes through one bounds check.
 */
#include "PlainWindow.h"

#include <stdexcept>
#include <utility>

// The order must match the values of Precision, which index this array directly.
PlainWindow::PlainWindow()
    : groups_{MakeVariantSelectionGroup(Precision::Single), MakeVariantSelectionGroup(Precision::Double),
              MakeVariantSelectionGroup(Precision::Extended)} {}

const SelectionGroup& PlainWindow::Group(Precision group) const {
  return groups_[static_cast<std::size_t>(group)];
}

int PlainWindow::SelectionItemCount(Precision group) const { return Group(group).ItemCount(); }

std::string PlainWindow::SelectionItemCaption(Precision group, int index) const {
  return Group(group).ItemCaption(index);
}

int PlainWindow::SelectedItemIndex(Precision group) const { return Group(group).SelectedIndex(); }

void PlainWindow::SetSelectedItemIndex(Precision group, int index) {
  groups_[static_cast<std::size_t>(group)].SetSelectedIndex(index);
}

int PlainWindow::ReportLineCount() const { return static_cast<int>(reportLines_.size()); }

// Checked while still signed, as a negative index would turn into a huge slot. With three lines, 0
// to 2 pass; -1 and 3 throw.
std::size_t PlainWindow::LineSlot(int index) const {
  if (index < 0 || index >= ReportLineCount())
    throw std::out_of_range("Line index out of bounds (" + std::to_string(index) + ")");
  return static_cast<std::size_t>(index);
}

std::string PlainWindow::ReportLine(int index) const { return reportLines_[LineSlot(index)]; }

// Both slots are checked before the swap, so a bad index leaves the report unchanged.
void PlainWindow::ExchangeReportLines(int first, int second) {
  std::swap(reportLines_[LineSlot(first)], reportLines_[LineSlot(second)]);
}

void PlainWindow::AppendReportLine(std::string_view line) { reportLines_.emplace_back(line); }
