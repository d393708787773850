#pragma once

#include "Precision.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

// The error of one result in units in the last place (ULPs) of its format,
// against the exact arcsine: |result - exact| / ULP, where the ULP is that of
// the format at the exact value.

// The spacing of Real's format: 2^UlpExponent(b) between neighbours in the
// binade [2^b, 2^(b+1)); below the normal range it stays that of the
// subnormals.
template <PrecisionType Real>
struct FormatSpacing {
  static constexpr int Digits = std::numeric_limits<Real>::digits;
  static constexpr int SmallestNormalBinade = std::numeric_limits<Real>::min_exponent - 1;
  static constexpr int UlpExponent(int binade) {
    return std::max(binade, SmallestNormalBinade) - (Digits - 1);
  }
  static constexpr int SmallestUlpExponent = UlpExponent(SmallestNormalBinade);
};

// b with 2^b <= |value| < 2^(b+1); value is not zero.
template <typename Wide>
int BinadeOf(Wide value) {
  int exponent;
  std::frexp(value, &exponent);  // |value| = m 2^exponent, 1/2 <= m < 1
  return exponent - 1;
}

// The exact arcsine of one input as the measure needs it.
template <PrecisionType Real>
struct ExactArcSin {
  Real Nearest;    // rounded to nearest, ties to even, in Real's format
  double Offset;   // (exact - Nearest) / ULP, within [-1/2, 1/2]; its sign is always right
  int UlpExponent;  // the ULP of Real's format at the exact value is 2^UlpExponent
};

// The error to double precision, far finer than the report shows; the
// decisions are exact.
struct ResultError {
  double Ulps;
  bool CorrectlyRounded;  // the result is Nearest, the sign of a zero included
  bool OverOneUlp;
};

// An error past 2^LargestUlpBinade ULPs is given as that: only a result of the
// wrong magnitude altogether gets there, and the scaling must not overflow.
inline constexpr int LargestUlpBinade = 1000;

template <PrecisionType Real>
ResultError MeasureResult(const ExactArcSin<Real>& exact, Real result) {
  // Most results are the nearest value; one comparison decides them.
  if (result == exact.Nearest)
    return {std::fabs(exact.Offset), std::signbit(result) == std::signbit(exact.Nearest), false};
  // The distance from Nearest in ULPs, exact in 80-bit for neighbouring
  // values and scaled by a power of two: whole ULPs, or halves across a
  // binade edge.
  const long double difference = Widen(result) - Widen(exact.Nearest);
  if (BinadeOf(difference) - exact.UlpExponent >= LargestUlpBinade)
    return {std::ldexp(1.0, LargestUlpBinade), false, true};
  const long double units = std::ldexp(difference, -exact.UlpExponent);
  // result - exact = units - Offset. The comparisons below are exact, so an
  // Offset too small to change that difference still decides, by its sign,
  // whether a result one ULP away is more than one ULP off.
  return {static_cast<double>(std::fabs(units - exact.Offset)), false,
          units - 1 > exact.Offset || units + 1 < exact.Offset};
}
