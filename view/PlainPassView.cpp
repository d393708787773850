#include "PlainPassView.h"

#include <cstddef>

PlainPassView::PlainPassView()
    : groups_{MakeVariantSelectionGroup(Precision::Single), MakeVariantSelectionGroup(Precision::Double),
              MakeVariantSelectionGroup(Precision::Extended)} {}

const SelectionGroup& PlainPassView::Group(Precision group) const {
  return groups_[static_cast<std::size_t>(group)];
}

int PlainPassView::SelectionItemCount(Precision group) const { return Group(group).ItemCount(); }

std::string PlainPassView::SelectionItemCaption(Precision group, int index) const {
  return Group(group).ItemCaption(index);
}

int PlainPassView::SelectedItemIndex(Precision group) const { return Group(group).SelectedIndex(); }

void PlainPassView::SetSelectedItemIndex(Precision group, int index) {
  groups_[static_cast<std::size_t>(group)].SetSelectedIndex(index);
}

void PlainPassView::ShowReportLine(std::string_view line, int followingLines) {
  const auto index = static_cast<std::ptrdiff_t>(ShownLineIndex(reportLines_.size(), followingLines));
  reportLines_.emplace(reportLines_.begin() + index, line);
}
