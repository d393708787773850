/*
 * Gathers points into a bounding box and derives padded axis ranges and round tick intervals from
 * it.
 */
#include "ChartExtent.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double PaddingShare = 0.05;
// The round steps within a decade, smallest first.
constexpr double RoundSteps[] = {1, 2, 5, 10};

}  // namespace

// The range must have a positive width, because the logarithm of zero gives no usable exponent.
// For 0 to 0.7 with 5 ticks, rough is 0.14 and decade 0.1; step 1 falls short, step 2 gives
// interval 0.2 with one decimal.
AxisTicks RoundTicks(AxisRange range, int mostTicks) {
  const double span = range.Maximum - range.Minimum;
  const double rough = span / std::max(mostTicks, 1);
  const int exponent = static_cast<int>(std::floor(std::log10(rough)));
  const double decade = std::pow(10.0, exponent);
  double interval = RoundSteps[0] * decade;
  for (const double step : RoundSteps) {
    interval = step * decade;
    // A relative allowance: rough may sit a rounding error above a round step.
    if (interval >= rough * (1 - 1e-9)) break;
  }
  // The allowance keeps a power of ten whose logarithm lands just below a whole number from
  // gaining a decimal.
  const int decimals = std::max(0, -static_cast<int>(std::floor(std::log10(interval) + 1e-9)));
  return {interval, decimals};
}

void ChartExtent::Include(double x, double y) {
  // The first point replaces the initial zeros, which would otherwise stretch the box to the
  // origin.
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
  // Becomes 1 when the values are all equal, so a constant 3 gives 2 to 4, while 0 to 10 gives
  // -0.5 to 10.5.
  const double flat = spread == 0;
  return {minimumY_ - spread * PaddingShare - flat, maximumY_ + spread * PaddingShare + flat};
}
