/*
 * Generates arguments in [-1, 1] as lists held in memory or as values computed from an index, for
 * ranges walked without storing them. The edge and extended lists are sorted and then stripped of
 * repeats, while the grid and random lists keep their order of generation. The index functions
 * keep no state, so an index can be computed alone and in any order.
 */
#include "InputSets.h"

#include "CheckParameters.h"
#include "SquareRoundingModel.h"
#include "X87.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <random>

namespace {

constexpr std::uint64_t RandomInputSeed = 0x546F6C6D6572696Eu;

// One draw: the lowest bit the sign, the 63 others the magnitude in units of
// 2^-63, exact in 80-bit; rounding to the precision may give +-1.
template <PrecisionType Real>
Real UniformInput(std::uint64_t draw) {
  const long double magnitude = std::ldexp(static_cast<long double>(draw >> 1), -63);
  // Draw 3 has its lowest bit set and 1 left after the shift, so it gives -2^-63.
  return RoundTo<Real>((draw & 1) != 0 ? -magnitude : magnitude);
}

// Puts -0 before +0, which a plain < treats as equal: the sort could then mix the repeated zeros
// and std::unique would miss some.
template <PrecisionType Real>
bool Precedes(Real a, Real b) {
  return a < b || (a == b && std::signbit(a) && !std::signbit(b));
}

// Tells the two zeros apart, so that removing repeats keeps both.
template <PrecisionType Real>
bool Same(Real a, Real b) {
  return a == b && std::signbit(a) == std::signbit(b);
}

}  // namespace

template <PrecisionType Real>
std::vector<Real> GridInputs() {
  const PrecisionChecks& checks = ChecksFor(PrecisionOf<Real>);
  std::vector<Real> inputs;
  ForEachGridPoint<Real>(checks.AccuracyGrid, [&](Real x) { inputs.push_back(x); });
  // The sine of an angle within +-pi/2 never exceeds 1 in magnitude.
  ForEachGridPoint<Real>(checks.RoundTripGrid,
                         [&](Real angle) { inputs.push_back(RoundTo<Real>(X87Sine(Widen(angle)))); });
  return inputs;
}

template <PrecisionType Real>
std::vector<Real> RandomInputs(std::uint64_t count) {
  // A fresh generator on each call, so a shorter list is the beginning of a longer one.
  std::mt19937_64 generator(RandomInputSeed);
  std::vector<Real> inputs(count);
  for (Real& input : inputs) input = UniformInput<Real>(generator());
  return inputs;
}

template <PrecisionType Real>
std::vector<Real> EdgeInputs() {
  using Limits = std::numeric_limits<Real>;
  // 2^-k down to the smallest subnormal, 2^(min_exponent - digits).
  const int deepest = Limits::digits - Limits::min_exponent;
  std::vector<Real> magnitudes{0, 1};
  const auto withNeighbours = [&](Real value) {
    magnitudes.push_back(std::nextafter(value, Real(0)));
    magnitudes.push_back(value);
    magnitudes.push_back(std::nextafter(value, Real(1)));
  };
  for (int k = 1; k <= deepest; ++k) withNeighbours(std::ldexp(Real(1), -k));
  // At k = digits this is the value just below 1, whose upper neighbour is 1 again, and k = 1
  // repeats the 1/2 of the loop above; the std::unique below removes such repeats.
  for (int k = 1; k <= Limits::digits; ++k) withNeighbours(1 - std::ldexp(Real(1), -k));
  std::vector<Real> inputs;
  inputs.reserve(2 * magnitudes.size());
  for (Real magnitude : magnitudes) {
    inputs.push_back(magnitude);
    inputs.push_back(-magnitude);
  }
  std::sort(inputs.begin(), inputs.end(), Precedes<Real>);
  inputs.erase(std::unique(inputs.begin(), inputs.end(), Same<Real>), inputs.end());
  return inputs;
}

float ExhaustiveSingleInput(std::uint64_t index) {
  // Patterns of positive floats rise with their value, so the negatives count down from the
  // pattern of 1. Index 0 gives -1, SingleOneBits gives -0, the next +0, and the last 1.
  const std::uint64_t negatives = std::uint64_t{SingleOneBits} + 1;
  const std::uint32_t bits = index < negatives ? SingleSignBit | static_cast<std::uint32_t>(SingleOneBits - index)
                                               : static_cast<std::uint32_t>(index - negatives);
  return std::bit_cast<float>(bits);
}

// The inverse of ExhaustiveSingleInput. The sign is read from the bits, so -0 maps to
// SingleOneBits and +0 to one more.
std::uint64_t ExhaustiveSingleIndex(float x) {
  const std::uint32_t bits = std::bit_cast<std::uint32_t>(x);
  if ((bits & SingleSignBit) != 0) return SingleOneBits - (bits & ~SingleSignBit);
  return std::uint64_t{SingleOneBits} + 1 + bits;
}

template <PrecisionType Real>
Real NearOneRun<Real>::At(std::uint64_t index) const {
  const std::uint64_t perSign = Most - Least + 1;
  const bool negative = index < perSign;
  // With Least 0 and Most 2, indices 0 to 2 take k = 0, 1, 2 negated and indices 3 to 5 take k =
  // 2, 1, 0, so the values rise throughout.
  const std::uint64_t k = negative ? Least + index : Most - (index - perSign);
  // Exact: 1 - k 2^-p is a value of the format for k up to 2^(p-1).
  const long double magnitude = 1 - std::ldexp(static_cast<long double>(k), -std::numeric_limits<Real>::digits);
  return RoundTo<Real>(negative ? -magnitude : magnitude);
}

std::vector<long double> WorstExtendedInputs() {
  std::vector<long double> inputs = ModelSearchInputs<long double>();
  long double x = ExtendedMonotonicityRunStart;
  for (std::uint64_t step = 0; step < ExtendedMonotonicityRunCount; ++step, x = std::nextafter(x, 2.0L))
    inputs.push_back(x);
  // None is a zero: the values' order is the order.
  std::sort(inputs.begin(), inputs.end());
  inputs.erase(std::unique(inputs.begin(), inputs.end()), inputs.end());
  return inputs;
}

template struct NearOneRun<double>;
template struct NearOneRun<long double>;
template std::vector<float> GridInputs<float>();
template std::vector<double> GridInputs<double>();
template std::vector<long double> GridInputs<long double>();
template std::vector<float> RandomInputs<float>(std::uint64_t);
template std::vector<double> RandomInputs<double>(std::uint64_t);
template std::vector<long double> RandomInputs<long double>(std::uint64_t);
template std::vector<float> EdgeInputs<float>();
template std::vector<double> EdgeInputs<double>();
template std::vector<long double> EdgeInputs<long double>();
