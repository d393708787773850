#pragma once

#include "Precision.h"

// The constants of the checks, each held as its nearest 80-bit value.
inline constexpr long double Pi = 3.14159265358979323846264338327950288L;
inline constexpr long double PiOver2 = 1.57079632679489661923132169163975144L;
inline constexpr long double PiOver4 = 0.785398163397448309615660845819875721L;
inline constexpr long double PiOver6 = 0.523598775598298873077107230546583814L;
inline constexpr long double GridStep = 0.001L;

// A sweep visits First, then each previous x plus Step (formed in 80-bit and
// rounded to the precision), while x stays below End.
struct SweepGrid {
  long double First;
  long double Step;
  long double End;
};

struct PrecisionChecks {
  Precision Kind;
  const char* AxisLabel;
  long double ErrorScale;  // a power of ten, exact in 80-bit
  long double AccuracyLimit;
  long double RoundTripLimit;
  SweepGrid AccuracyGrid;
  SweepGrid RoundTripGrid;
};

template <PrecisionType Real>
constexpr long double HeldAs(long double value) {
  return Widen(RoundTo<Real>(value));
}

inline constexpr SweepGrid AccuracyGrid{-1, GridStep, 1};

// Indexed by Precision.
inline constexpr PrecisionChecks CheckTable[] = {
    {Precision::Single, "Error*1E7", 1E7L, 1E-7L, 1.6E-5L, AccuracyGrid,
     {HeldAs<float>(-PiOver2), HeldAs<float>(GridStep), PiOver2}},
    {Precision::Double, "Error*1E15", 1E15L, 3.685E-14L, 5E-14L, AccuracyGrid,
     {HeldAs<double>(-PiOver2), HeldAs<double>(GridStep), PiOver2}},
    // The Extended round trip covers the angles from 0 upward only.
    {Precision::Extended, "Error*1E19", 1E19L, 2.169E-19L, 2E-17L, AccuracyGrid,
     {0, GridStep, PiOver2}},
};

constexpr const PrecisionChecks& ChecksFor(Precision precision) {
  return CheckTable[static_cast<int>(precision)];
}

template <PrecisionType Real, typename Visit>
void ForEachGridPoint(const SweepGrid& grid, Visit&& visit) {
  Real x = RoundTo<Real>(grid.First);
  // The test follows the advance: the first point is always visited and End
  // never is.
  do {
    visit(x);
    x = RoundTo<Real>(Widen(x) + grid.Step);
  } while (Widen(x) < grid.End);
}
