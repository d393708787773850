#pragma once

#include "Precision.h"
#include "UlpError.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

// How a routine's errors are spread: how many fall in each ULP bucket, and
// the largest in each binade of 1 - |x|, where the arcsine's cancellation
// grows.

// The buckets: up to 0.5, then up to 0.501, 0.51, 0.6 and 1, then doubling
// (1 to 2, 2 to 4, ...). A bucket holds the errors above its lower edge up to
// and including its upper edge.
inline constexpr double FineUlpBucketTops[] = {0.5, 0.501, 0.51, 0.6, 1};
inline constexpr std::size_t FineUlpBucketCount = std::size(FineUlpBucketTops);

struct UlpBucketEdges {
  double Above;  // 0 for the first bucket, which holds 0 too
  double UpTo;
};

UlpBucketEdges UlpBucketEdgesOf(std::size_t bucket);

// "<=0.5", "0.5-0.501", ..., "1-2", "2-4".
std::string UlpBucketLabel(std::size_t bucket);

// A result more than one ULP off counts above 1, even where its error, as a
// double, is 1.
std::size_t UlpBucketOf(const ResultError& error);

struct ErrorHistogram {
  std::vector<std::uint64_t> Counts;  // by bucket, up to the highest that holds any

  void Record(const ResultError& error);
  void Append(const ErrorHistogram& later);
};

// The largest error of the inputs in one binade of 1 - |x|.
struct BinadeMaximum {
  std::uint64_t Inputs = 0;
  double MaxUlps = -1;
  long double MaxAt = 0;  // the first input where it occurs

  void Record(long double input, double ulps);
  void Append(const BinadeMaximum& later);
};

// Binade j of 1 - |x|: [2^-j, 2^-j+1), where 2^-j is the spacing of the
// numbers just below 1 at j = Digits; 1 - |x| in [1/2, 1] is binade 1.
template <PrecisionType Real>
int DistanceBinade(Real x) {
  // Exact from 1/2 to 1; below 1/2 it may round, but never out of [1/2, 1].
  const long double distance = 1 - std::fabs(Widen(x));
  return distance >= 0.5L ? 1 : -BinadeOf(distance);
}

struct BinadeMaxima {
  std::vector<BinadeMaximum> Binades;  // binade j at j - 1, up to the deepest that has inputs
  BinadeMaximum AtTheEnds;             // x = +-1, where 1 - |x| is 0

  template <PrecisionType Real>
  void Record(Real input, const ResultError& error) {
    if (input == 1 || input == -1) {
      AtTheEnds.Record(Widen(input), error.Ulps);
      return;
    }
    const std::size_t index = static_cast<std::size_t>(DistanceBinade(input) - 1);
    if (Binades.size() <= index) Binades.resize(index + 1);
    Binades[index].Record(Widen(input), error.Ulps);
  }
  void Append(const BinadeMaxima& later);
};
