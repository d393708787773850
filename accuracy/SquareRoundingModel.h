#pragma once

#include "Precision.h"

#include <cstdint>
#include <vector>

// Why the duplicate and store-below forms fail near +-1, as a formula. For
// x = 1 - k 2^-p (p the significand's width), x*x = 1 - 2k 2^-p + k^2 2^-2p;
// the 80-bit product keeps 64 bits, so for x*x in [1/2, 1) the last term is
// cut to the nearest multiple of 2^-64, an error of d 2^-64 with d the
// distance of k^2 2^(64-2p) from the nearest whole number (at most 1/2; 0 in
// Single, whose square fits). 1 - x*x is exact, but it is about 2k 2^-p, so
// the error is large beside it; the square root halves it, and the arcsine
// moves by about x d 2^-64 / (2 sqrt(1 - x^2)).

// d for this k, from k^2 modulo 2^(2p-64).
template <PrecisionType Real>
double SquareCutDistance(std::uint64_t k);

// The arcsine's move in ULPs of Real's format at its value; for 1 - |x| up
// to 1/4, where x*x stays in [1/2, 1).
template <PrecisionType Real>
double ModelledSquareRoundingUlps(std::uint64_t k);

// The search of the worst set: for each binade of k below 2^(p-2), the k
// the model finds worst (at its top, where d grows towards 1/2 while k^2
// 2^(64-2p) stays below 1, and at the first places within it where k^2
// 2^(64-2p) comes nearest an odd multiple of 1/2), and the tops of the two
// binades above, where the model no longer holds; in increasing order.
template <PrecisionType Real>
std::vector<std::uint64_t> ModelWorstDistances();

// The k where the model's error is largest of all.
template <PrecisionType Real>
std::uint64_t ModelPeak();

// The search's inputs of the precision: +-(1 - k 2^-p) for every k of
// ModelWorstDistances, and the consecutive run of them for every k within
// ModelPeakRunHalfWidth of the peak; in increasing order, each once.
inline constexpr std::uint64_t ModelPeakRunHalfWidth = std::uint64_t{1} << 20;
template <PrecisionType Real>
std::vector<Real> ModelSearchInputs();

extern template double SquareCutDistance<double>(std::uint64_t);
extern template double SquareCutDistance<long double>(std::uint64_t);
extern template double ModelledSquareRoundingUlps<double>(std::uint64_t);
extern template double ModelledSquareRoundingUlps<long double>(std::uint64_t);
extern template std::vector<std::uint64_t> ModelWorstDistances<double>();
extern template std::vector<std::uint64_t> ModelWorstDistances<long double>();
extern template std::uint64_t ModelPeak<double>();
extern template std::uint64_t ModelPeak<long double>();
extern template std::vector<long double> ModelSearchInputs<long double>();
