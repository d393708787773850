#include "ChartExtent.h"

#include <algorithm>

namespace {

constexpr double PaddingShare = 0.05;

}  // namespace

void ChartExtent::Include(double x, double y) {
  if (empty_) {
    minimumX_ = maximumX_ = x;
    minimumY_ = maximumY_ = y;
    empty_ = false;
  }
  minimumX_ = std::min(minimumX_, x);
  maximumX_ = std::max(maximumX_, x);
  minimumY_ = std::min(minimumY_, y);
  maximumY_ = std::max(maximumY_, y);
}

AxisRange ChartExtent::HorizontalAxis() const {
  return {minimumX_, maximumX_ > minimumX_ ? maximumX_ : minimumX_ + 1};
}

AxisRange ChartExtent::VerticalAxis() const {
  const double spread = maximumY_ - minimumY_;
  const double flat = spread == 0;
  return {minimumY_ - spread * PaddingShare - flat, maximumY_ + spread * PaddingShare + flat};
}
