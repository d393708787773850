#pragma once

#include "Precision.h"

#include <cstdint>
#include <vector>

// The inputs of the accuracy measure, in the routine's precision, all in
// [-1, 1] and the same on every run.

// The inputs of the validation sweeps: the accuracy sweep's points, then the
// round trip's sines of its angles.
template <PrecisionType Real>
std::vector<Real> GridInputs();

// count inputs drawn uniformly from [-1, 1] by std::mt19937_64 from a fixed
// seed, whose sequence the C++ standard fixes.
template <PrecisionType Real>
std::vector<Real> RandomInputs(std::uint64_t count);

// Logarithmically spaced towards -1, 0 and 1 down to the format's smallest
// spacing: +-2^-k for every k down to the smallest subnormal, +-(1 - 2^-k)
// for every k up to the significand's width, each with its two neighbours,
// and +-0, +-1; in increasing order, -0 before +0, each once.
template <PrecisionType Real>
std::vector<Real> EdgeInputs();

// Every float in [-1, 1], in increasing order from -1 to -0, then +0 to 1.
inline constexpr std::uint32_t SingleOneBits = 0x3F800000;
inline constexpr std::uint32_t SingleSignBit = 0x80000000;
inline constexpr std::uint64_t ExhaustiveSingleCount = 2 * (std::uint64_t{SingleOneBits} + 1);

float ExhaustiveSingleInput(std::uint64_t index);
std::uint64_t ExhaustiveSingleIndex(float x);  // x in [-1, 1]

// The inputs +-(1 - k 2^-p) for k from Least to Most, p the significand's
// width: the consecutive values near -1 (k rising), then those near 1 (k
// falling), in increasing order. Most is at most 2^(p-1).
template <PrecisionType Real>
struct NearOneRun {
  std::uint64_t Least, Most;

  std::uint64_t Count() const { return 2 * (Most - Least + 1); }
  Real At(std::uint64_t index) const;
};

extern template struct NearOneRun<double>;
extern template struct NearOneRun<long double>;

// The worst set's Double inputs: every double with 1 - |x| <= 2^-WorstDoubleDepth,
// all those where an error above one ULP is possible at all.
inline constexpr int WorstDoubleDepth = 26;
inline constexpr NearOneRun<double> WorstDoubleRegion{0, std::uint64_t{1} << (53 - WorstDoubleDepth)};

// The worst set's Extended inputs: the model's search near +-1
// (ModelSearchInputs), and the consecutive values from 0.24 where the
// product form was found not to be monotone: there the arcsine moves by
// about one ULP a step, no more than the partial arctangent's own error.
inline constexpr long double ExtendedMonotonicityRunStart = 0.24L;
inline constexpr std::uint64_t ExtendedMonotonicityRunCount = std::uint64_t{1} << 22;
std::vector<long double> WorstExtendedInputs();

extern template std::vector<float> GridInputs<float>();
extern template std::vector<double> GridInputs<double>();
extern template std::vector<long double> GridInputs<long double>();
extern template std::vector<float> RandomInputs<float>(std::uint64_t);
extern template std::vector<double> RandomInputs<double>(std::uint64_t);
extern template std::vector<long double> RandomInputs<long double>(std::uint64_t);
extern template std::vector<float> EdgeInputs<float>();
extern template std::vector<double> EdgeInputs<double>();
extern template std::vector<long double> EdgeInputs<long double>();
