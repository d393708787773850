/*
 * Keeps a radio group's captions and selected index, and reports each change of index to a
 * handler. For a variant group that handler passes the index to SelectArcSinVariant, which
 * repoints the precision's routine.
 */
#include "SelectionGroup.h"

#include "Variants.h"

#include <stdexcept>

namespace {

void RequireIndexInRange(int index, int lowest, int count) {
  if (index < lowest || index >= count)
    throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
}

}  // namespace

SelectionGroup::SelectionGroup(std::vector<std::string> items, Handler onSelectionChanged)
    : items_(std::move(items)), onSelectionChanged_(std::move(onSelectionChanged)) {}

const std::string& SelectionGroup::ItemCaption(int index) const {
  RequireIndexInRange(index, 0, ItemCount());
  return items_[static_cast<std::size_t>(index)];
}

void SelectionGroup::SetSelectedIndex(int index) {
  // -1 is accepted here, unlike for a caption; a variant group's routine then stays as it was.
  RequireIndexInRange(index, -1, ItemCount());
  if (index == selected_) return;
  // Stored before the handler runs, so a handler that reads the selection sees the new index.
  selected_ = index;
  if (onSelectionChanged_) onSelectionChanged_(selected_);
}

std::vector<std::string> VariantSelectionItems() {
  std::vector<std::string> items;
  for (const ArcSinVariant& variant : ArcSinVariants) items.emplace_back(variant.Name);
  return items;
}

SelectionGroup MakeVariantSelectionGroup(Precision precision) {
  return SelectionGroup(VariantSelectionItems(),
                        [precision](int index) { SelectArcSinVariant(precision, index); });
}
