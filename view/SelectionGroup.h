#pragma once

#include "Precision.h"

#include <functional>
#include <string>
#include <vector>

// A radio group's items and selection, without a toolkit. Item 0 is
// selected at construction, which runs no handler.
class SelectionGroup {
 public:
  using Handler = std::function<void(int selectedIndex)>;

  SelectionGroup(std::vector<std::string> items, Handler onSelectionChanged);

  int ItemCount() const { return static_cast<int>(items_.size()); }
  const std::string& ItemCaption(int index) const;
  int SelectedIndex() const { return selected_; }
  // -1 selects nothing; the handler runs only when the index changes.
  void SetSelectedIndex(int index);

 private:
  std::vector<std::string> items_;
  Handler onSelectionChanged_;
  int selected_ = 0;
};

// The names of every variant, whose handler points the precision's current
// variant at the selected item.
SelectionGroup MakeVariantSelectionGroup(Precision precision);

// The variant names in item order.
std::vector<std::string> VariantSelectionItems();
