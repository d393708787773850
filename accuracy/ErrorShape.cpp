/*
 * Sorts errors into ULP buckets, labels and counts them, and keeps the largest error of each
 * binade with its input. UlpBucketOf places an error and UlpBucketEdgesOf describes the place, so
 * the two must change together. The lists grow on demand, and Append expects the tally of later
 * inputs, so that a tie keeps the first.
 */
#include "ErrorShape.h"

#include <algorithm>
#include <cstdio>

// Buckets from FineUlpBucketCount on double: bucket 5 is 1 to 2, and bucket 7 is 4 to 8.
UlpBucketEdges UlpBucketEdgesOf(std::size_t bucket) {
  if (bucket < FineUlpBucketCount) return {bucket == 0 ? 0 : FineUlpBucketTops[bucket - 1], FineUlpBucketTops[bucket]};
  const int doubling = static_cast<int>(bucket - FineUlpBucketCount);
  return {std::ldexp(1.0, doubling), std::ldexp(1.0, doubling + 1)};
}

std::string UlpBucketLabel(std::size_t bucket) {
  const UlpBucketEdges edges = UlpBucketEdgesOf(bucket);
  char text[64];
  if (bucket == 0)
    std::snprintf(text, sizeof text, "<=%g", edges.UpTo);
  else if (bucket < FineUlpBucketCount)
    std::snprintf(text, sizeof text, "%g-%g", edges.Above, edges.UpTo);
  else if (edges.UpTo <= 0x1p53)
    std::snprintf(text, sizeof text, "%.0f-%.0f", edges.Above, edges.UpTo);
  else
    std::snprintf(text, sizeof text, "2^%d-2^%d", std::ilogb(edges.Above), std::ilogb(edges.UpTo));
  return text;
}

std::size_t UlpBucketOf(const ResultError& error) {
  if (!error.OverOneUlp) {
    for (std::size_t bucket = 0; bucket < FineUlpBucketCount; ++bucket)
      if (error.Ulps <= FineUlpBucketTops[bucket]) return bucket;
    // Not over one ULP, though its error rounded to a double above 1.
    return FineUlpBucketCount - 1;
  }
  // (2^d, 2^(d+1)] with Ulps = m 2^exponent, m in [1/2, 1): d = exponent - 1,
  // one less where Ulps is that power of two itself.
  int exponent;
  const double mantissa = std::frexp(error.Ulps, &exponent);
  // An error of 3 is 0.75 * 2^2 and gives 1, the bucket 2-4; 2 is 0.5 * 2^2 and gives 0, the
  // bucket 1-2. An error that rounded to 1 would give -1, which the maximum lifts to 0.
  const int doubling = std::max(mantissa == 0.5 ? exponent - 2 : exponent - 1, 0);
  return FineUlpBucketCount + static_cast<std::size_t>(doubling);
}

void ErrorHistogram::Record(const ResultError& error) {
  const std::size_t bucket = UlpBucketOf(error);
  // New buckets start at zero.
  if (Counts.size() <= bucket) Counts.resize(bucket + 1);
  ++Counts[bucket];
}

void ErrorHistogram::Append(const ErrorHistogram& later) {
  if (Counts.size() < later.Counts.size()) Counts.resize(later.Counts.size());
  for (std::size_t bucket = 0; bucket < later.Counts.size(); ++bucket) Counts[bucket] += later.Counts[bucket];
}

void BinadeMaximum::Record(long double input, double ulps) {
  ++Inputs;
  if (ulps > MaxUlps) {
    MaxUlps = ulps;
    MaxAt = input;
  }
}

void BinadeMaximum::Append(const BinadeMaximum& later) {
  Inputs += later.Inputs;
  if (later.MaxUlps > MaxUlps) {
    MaxUlps = later.MaxUlps;
    MaxAt = later.MaxAt;
  }
}

void BinadeMaxima::Append(const BinadeMaxima& later) {
  // Added binades start with no inputs and a maximum of -1, so appending to them copies the later
  // figures.
  if (Binades.size() < later.Binades.size()) Binades.resize(later.Binades.size());
  for (std::size_t index = 0; index < later.Binades.size(); ++index) Binades[index].Append(later.Binades[index]);
  AtTheEnds.Append(later.AtTheEnds);
}
