#pragma once

#include <algorithm>
#include <array>

// The places in the window that follow the number of variants. The three
// selection groups stand one above the other on the right, an item a row.
// The window's lower part was laid out for a column of groups that ends at
// DesignedColumnBottom: a longer column moves the Close button and the
// window's bottom down by as much as it outgrows that, and the chart beside
// it grows by the same. A shorter one changes nothing below it.

inline constexpr int SelectionColumnTop = 56;
inline constexpr int SelectionGroupGap = 7;
inline constexpr int SelectionItemPitch = 21;
inline constexpr int FirstSelectionItemTop = 18;  // within the group, below its caption
inline constexpr int SelectionGroupBottomMargin = 3;
inline constexpr int DesignedColumnBottom = 385;

struct SelectionLayout {
  int GroupHeight;
  std::array<int, 3> GroupTops;  // indexed by Precision
  int Growth;                    // of the window's height, the chart's height and the Close button's top
};

constexpr int SelectionItemTop(int item) { return FirstSelectionItemTop + SelectionItemPitch * item; }

constexpr SelectionLayout SelectionLayoutFor(int items) {
  SelectionLayout layout{SelectionItemTop(items) + SelectionGroupBottomMargin, {}, 0};
  int top = SelectionColumnTop;
  for (int& groupTop : layout.GroupTops) {
    groupTop = top;
    top += layout.GroupHeight + SelectionGroupGap;
  }
  const int columnBottom = top - SelectionGroupGap;
  layout.Growth = std::max(0, columnBottom - DesignedColumnBottom);
  return layout;
}
