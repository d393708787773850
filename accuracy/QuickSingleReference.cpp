#include "QuickSingleReference.h"

#include "MpfrArcSin.h"

#include <bit>

namespace {

using Spacing = FormatSpacing<float>;

// Below this, asin x = x + x^3/6 + 3x^5/40 with an omitted rest under 2^-48 of
// the terms kept, and x^3/6 is under 1/6 ULP of x: the exact value lies just
// beyond x, whose float is the nearest.
constexpr float SeriesBound = 0x1p-12f;

// How near the double arcsine may come to a rounding boundary (a multiple of
// half a float ULP, powers of two among them) before MPFR decides: 2^-16 of
// a float ULP is 2^13 ULPs of the double. glibc aims at errors of a few ULPs;
// its asin stays within 0.52 ULP of the double on every 7th float from 2^-12
// to 1, so the exact value lies on the same side of every boundary as the
// double does. About one input in 2^14 of those that get here falls inside
// the margin and goes to MPFR.
constexpr double BoundaryMargin = 0x1p-16;

// Read from the bits: the doubles here are normal, so this is cheaper than
// frexp and ldexp, and the whole reference stays in SSE registers.
int BinadeOfNormal(double value) {
  return static_cast<int>((std::bit_cast<std::uint64_t>(value) >> 52) & 0x7FF) - 1023;
}
double PowerOfTwo(int exponent) { return std::bit_cast<double>(static_cast<std::uint64_t>(exponent + 1023) << 52); }

}  // namespace

bool SingleExactArcSinWithoutMpfr(float x, ExactArcSin<float>& exact) {
  if (x == 0) {
    exact = {x, 0, Spacing::SmallestUlpExponent};
    return true;
  }
  const double wide = x;  // exact, and normal even for a subnormal float
  if (std::fabs(x) < SeriesBound) {
    const double square = wide * wide;
    const int ulpExponent = Spacing::UlpExponent(BinadeOfNormal(wide));
    const double beyondX = wide * square * (1.0 / 6 + square * (3.0 / 40));
    exact = {x, beyondX * PowerOfTwo(-ulpExponent), ulpExponent};
    return true;
  }
  const double arcSine = std::asin(wide);
  const float nearest = static_cast<float>(arcSine);
  const int ulpExponent = Spacing::UlpExponent(BinadeOfNormal(arcSine));
  // Exact: the two are within half a float ULP of each other.
  const double offset = (arcSine - static_cast<double>(nearest)) * PowerOfTwo(-ulpExponent);
  const double distance = std::fabs(offset);
  if (distance <= BoundaryMargin || distance >= 0.5 - BoundaryMargin) return false;
  exact = {nearest, offset, ulpExponent};
  return true;
}

ExactArcSin<float> QuickSingleExactArcSin(float x) {
  ExactArcSin<float> exact;
  if (!SingleExactArcSinWithoutMpfr(x, exact)) exact = MpfrExactArcSin(x);
  return exact;
}
