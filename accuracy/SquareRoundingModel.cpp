/*
 * Predicts from k alone how far cutting x*x to 64 bits moves the arcsine of x = 1 - k 2^-p, and
 * turns the worst predictions into test inputs. SquareCutDistance measures the cut,
 * ModelledSquareRoundingUlps scales it to ULPs, ModelWorstDistances ranks each binade's candidates
 * by that figure, and ModelSearchInputs turns the chosen k into values. No state is kept between
 * calls, so ModelSearchInputs runs the worst-set search twice, the second time through ModelPeak.
 * The template bodies live here, so other sources can link only the instantiations at the end.
 */
#include "SquareRoundingModel.h"

#include "InputSets.h"
#include "UlpError.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

template <PrecisionType Real>
constexpr int Digits = std::numeric_limits<Real>::digits;

// The bits of k^2 2^-2p below the 64 that the square keeps.
template <PrecisionType Real>
constexpr int CutBits = 2 * Digits<Real> - 64;

// The peaks of a binade the search looks at, and the k it keeps of each.
constexpr int PeaksPerBinade = 8;
constexpr std::size_t KeptPerBinade = 8;
constexpr std::uint64_t TopsPerBinade = 4;

// The exponent must lie in 0 to 63; the largest used here is Digits - 1, which is 63 for an 80-bit
// long double.
std::uint64_t PowerOfTwo(int exponent) { return std::uint64_t{1} << exponent; }

// The top of the binade [2^m, 2^(m+1)) of k, and the whole numbers around
// the first peaks inside it, where k^2 = (2n + 1) 2^(CutBits - 1).
template <PrecisionType Real>
std::vector<std::uint64_t> CandidatesOfBinade(int m) {
  const std::uint64_t least = PowerOfTwo(m), beyond = PowerOfTwo(m + 1);
  std::vector<std::uint64_t> candidates;
  // The second condition stops short binades before they run into the one below: for m = 0 only k
  // = 1 is taken.
  for (std::uint64_t below = 1; below <= TopsPerBinade && beyond - below >= least; ++below)
    candidates.push_back(beyond - below);
  if constexpr (CutBits<Real> > 0) {
    const long double unit = std::ldexp(1.0L, CutBits<Real> - 1);
    // The first n whose peak lies at or above 2^m.
    const long double first = std::max(0.0L, std::ceil((std::ldexp(1.0L, 2 * m - (CutBits<Real> - 1)) - 1) / 2));
    // In double CutBits is 42: for m = 20 the first peak is 2^20.5 and the next is past the
    // binade, for m = 21 three peaks fit, and for m = 10 even the first lies beyond, so only the
    // tops remain.
    for (int n = 0; n < PeaksPerBinade; ++n) {
      const long double peak = std::sqrt((2 * (first + n) + 1) * unit);
      if (peak >= static_cast<long double>(beyond)) break;
      // The cast truncates, so the closest whole number may be one higher; both neighbours are
      // tried, and those outside the binade are dropped.
      const auto nearest = static_cast<std::uint64_t>(peak);
      for (std::uint64_t k : {nearest - 1, nearest, nearest + 1})
        if (k >= least && k < beyond) candidates.push_back(k);
    }
  }
  return candidates;
}

}  // namespace

template <PrecisionType Real>
double SquareCutDistance(std::uint64_t k) {
  // This branch also keeps the mask's shift below 64, since a shift by the full width is
  // undefined.
  if constexpr (CutBits<Real> <= 0) {
    return 0;
  } else {
    // k * k wraps modulo 2^64, of which 2^CutBits is a divisor.
    const std::uint64_t cut = (k * k) & (~std::uint64_t{0} >> (64 - CutBits<Real>));
    const double part = std::ldexp(static_cast<double>(cut), -CutBits<Real>);
    // A cut of 3/4 rounds up, so its distance is 1/4.
    return std::min(part, 1 - part);
  }
}

template <PrecisionType Real>
double ModelledSquareRoundingUlps(std::uint64_t k) {
  // k = 0 is x = 1, where root would be 0 and the division below would fail.
  if (k == 0) return 0;
  const long double distance = std::ldexp(static_cast<long double>(k), -Digits<Real>);
  const long double x = 1 - distance;
  // This is sqrt(1 - x^2) written as d (2 - d), which avoids subtracting two nearly equal numbers
  // when x is close to 1.
  const long double root = std::sqrt(distance * (2 - distance));
  const long double move = x * std::ldexp(static_cast<long double>(SquareCutDistance<Real>(k)), -64) / (2 * root);
  const int ulpExponent = FormatSpacing<Real>::UlpExponent(BinadeOf(std::asin(x)));
  return static_cast<double>(std::ldexp(move, -ulpExponent));
}

template <PrecisionType Real>
std::vector<std::uint64_t> ModelWorstDistances() {
  std::vector<std::uint64_t> worst;
  const auto byModel = [](std::uint64_t a, std::uint64_t b) {
    return ModelledSquareRoundingUlps<Real>(a) > ModelledSquareRoundingUlps<Real>(b);
  };
  for (int m = 0; m <= Digits<Real> - 3; ++m) {
    std::vector<std::uint64_t> candidates = CandidatesOfBinade<Real>(m);
    // Tops and peaks can overlap, and unique drops only adjacent duplicates. The stable sort after
    // it leaves equal predictions in increasing k, so the choice is repeatable.
    std::sort(candidates.begin(), candidates.end());
    candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
    std::stable_sort(candidates.begin(), candidates.end(), byModel);
    // Without the minimum, resize would pad a short binade with k = 0.
    candidates.resize(std::min(candidates.size(), KeptPerBinade));
    worst.insert(worst.end(), candidates.begin(), candidates.end());
  }
  // 1 - |x| just below 1/2, and x = 1/2.
  worst.push_back(PowerOfTwo(Digits<Real> - 1) - 1);
  // Neither of these two can pass for the peak: modulo 2^CutBits their squares are 1 and 0, so the
  // model gives them next to nothing.
  worst.push_back(PowerOfTwo(Digits<Real> - 1));
  std::sort(worst.begin(), worst.end());
  return worst;
}

template <PrecisionType Real>
std::uint64_t ModelPeak() {
  const std::vector<std::uint64_t> worst = ModelWorstDistances<Real>();
  // The set is never empty, because two k are appended unconditionally; on a tie the smallest k
  // wins.
  return *std::max_element(worst.begin(), worst.end(), [](std::uint64_t a, std::uint64_t b) {
    return ModelledSquareRoundingUlps<Real>(a) < ModelledSquareRoundingUlps<Real>(b);
  });
}

template <PrecisionType Real>
std::vector<Real> ModelSearchInputs() {
  std::vector<Real> inputs;
  for (std::uint64_t k : ModelWorstDistances<Real>()) {
    const NearOneRun<Real> both{k, k};
    inputs.push_back(both.At(0));
    inputs.push_back(both.At(1));
  }
  const std::uint64_t peak = ModelPeak<Real>();
  // The minimum keeps the unsigned subtraction from wrapping when the peak is below the half
  // width; the run then starts at k = 0.
  const NearOneRun<Real> run{peak - std::min(peak, ModelPeakRunHalfWidth), peak + ModelPeakRunHalfWidth};
  for (std::uint64_t index = 0; index < run.Count(); ++index) inputs.push_back(run.At(index));
  // All lie in [-1, 1] and none is a zero: the values' order is the order.
  std::sort(inputs.begin(), inputs.end());
  // The peak itself is in both the worst set and the run, so duplicates are certain.
  inputs.erase(std::unique(inputs.begin(), inputs.end()), inputs.end());
  return inputs;
}

template double SquareCutDistance<double>(std::uint64_t);
template double SquareCutDistance<long double>(std::uint64_t);
template double ModelledSquareRoundingUlps<double>(std::uint64_t);
template double ModelledSquareRoundingUlps<long double>(std::uint64_t);
template std::vector<std::uint64_t> ModelWorstDistances<double>();
template std::vector<std::uint64_t> ModelWorstDistances<long double>();
template std::uint64_t ModelPeak<double>();
template std::uint64_t ModelPeak<long double>();
template std::vector<long double> ModelSearchInputs<long double>();
