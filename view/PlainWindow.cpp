/*
 * Offers the selection groups and report lines of a window without a toolkit. Selecting an item
 * goes through its group's handler, so a changed index also repoints that precision's current
 * variant. Building the groups runs no handler and leaves the current variants as they are.
 */
#include "PlainWindow.h"

#include <cstddef>

PlainWindow::PlainWindow()
    : groups_{MakeVariantSelectionGroup(Precision::Single), MakeVariantSelectionGroup(Precision::Double),
              MakeVariantSelectionGroup(Precision::Extended)} {}

const SelectionGroup& PlainWindow::Group(Precision group) const {
  // The constructor lists the groups in enum order, so Double, value 1, finds the second.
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

void PlainWindow::ShowReportLine(std::string_view line, int followingLines) {
  const auto index = static_cast<std::ptrdiff_t>(ShownLineIndex(reportLines_.size(), followingLines));
  reportLines_.emplace(reportLines_.begin() + index, line);
}
