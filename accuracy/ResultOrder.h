#pragma once

#include "Precision.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>

// What the arcsine's shape demands of the results beyond their errors: it
// increases, and it is odd.

// The bits of the format: the ten of the 80-bit format, without padding.
template <PrecisionType Real>
bool SameBits(Real a, Real b) {
  constexpr std::size_t significantBytes = std::is_same_v<Real, long double> ? 10 : sizeof(Real);
  return std::memcmp(&a, &b, significantBytes) == 0;
}

// The next value of the format towards +infinity; x is finite. Read from
// the bits where that is cheap: the exhaustive run asks this of every float.
template <PrecisionType Real>
Real NextUp(Real x) {
  if constexpr (std::is_same_v<Real, long double>) {
    return std::nextafter(x, std::numeric_limits<long double>::infinity());
  } else {
    using Bits = std::conditional_t<std::is_same_v<Real, float>, std::uint32_t, std::uint64_t>;
    if (x == 0) return std::numeric_limits<Real>::denorm_min();
    const Bits bits = std::bit_cast<Bits>(x);
    return std::bit_cast<Real>(std::signbit(x) ? bits - 1 : bits + 1);
  }
}

// Steps between consecutive inputs (each the next value of the format after
// the one before) and the breaks among them, where the result falls below
// the one before. Inputs that do not follow each other make no step.
struct MonotonicityTally {
  std::uint64_t Steps = 0;
  std::uint64_t Breaks = 0;
  long double FirstBreakAt = 0;  // the upper input of the first break

  template <PrecisionType Real>
  void Record(Real input, Real result) {
    Take(Widen(input), Widen(result));
    after_ = Widen(NextUp(input));
  }

  // Adds the tally of the inputs that follow, with the step between the two
  // when the later ones start where these end.
  void Append(const MonotonicityTally& later);

 private:
  void Take(long double input, long double result);
  void AddStep(long double input, long double result);

  bool started_ = false;
  long double firstInput_ = 0, firstResult_ = 0;
  long double lastResult_ = 0;
  long double after_ = 0;  // the value after the last input
};

// Whether f(-x) = -f(x) held bit for bit for every input.
struct SymmetryTally {
  std::uint64_t Checked = 0;
  std::uint64_t Broken = 0;
  long double FirstBrokenAt = 0;

  template <PrecisionType Real>
  void Record(Real input, Real result, Real mirroredResult) {
    ++Checked;
    if (SameBits<Real>(mirroredResult, -result)) return;
    if (Broken++ == 0) FirstBrokenAt = Widen(input);
  }
  void Append(const SymmetryTally& later);
};
