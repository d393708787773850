#pragma once

// The box around the points of the error chart since it was last cleared,
// and the axis ranges that show them. No point yet is the point (0, 0).

struct AxisRange {
  double Minimum, Maximum;
  friend constexpr bool operator==(AxisRange, AxisRange) = default;
};

// Ticks at whole multiples of a round interval (1, 2 or 5 times a power of
// ten) anchored at zero, so that zero is a tick whenever it is in range and
// is never shown with a sign; the labels with as many decimals as the
// interval needs.
struct AxisTicks {
  double Interval;
  int Decimals;
  friend constexpr bool operator==(AxisTicks, AxisTicks) = default;
};

// The roundest interval that gives at most mostTicks intervals over the range.
AxisTicks RoundTicks(AxisRange range, int mostTicks);

class ChartExtent {
 public:
  void Clear() { *this = ChartExtent(); }
  void Include(double x, double y);

  // From the first point to the last; a unit wide when they share one x.
  AxisRange HorizontalAxis() const;
  // The values padded by a twentieth of their spread on either side, so that
  // the curve clears the frame; a unit either side when they share one value.
  AxisRange VerticalAxis() const;

 private:
  bool empty_ = true;
  double minimumX_ = 0, maximumX_ = 0, minimumY_ = 0, maximumY_ = 0;
};
