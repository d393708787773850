/*
 * Turns the chunk times of a precision into ratios to the baseline and a verdict for each item.
 * CompareChunkTimes drives it: RoundRatios makes one ratio a round, SummariseRatios reduces them
 * to medians and intervals, and JudgeComparison decides. The verdicts wait for a second loop
 * because a candidate is measured against the largest shift among the controls, which may come
 * after it in the list. No state is kept between calls; input that does not fit is refused with
 * std::invalid_argument.
 */
#include "ComparisonStatistics.h"

#include "ReportText.h"
#include "RuntimeStatistics.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

// log P(B = j) for B binomial over n trials with even odds.
double LogEvenBinomialProbability(std::size_t n, std::size_t j) {
  const auto count = static_cast<double>(n), below = static_cast<double>(j);
  // lgamma(m + 1) is log m!, so this is the log of n! / (j! (n - j)!) / 2^n. Staying in logs keeps
  // the factorials from overflowing and 2^-n from vanishing when there are many rounds.
  return std::lgamma(count + 1) - std::lgamma(below + 1) - std::lgamma(count - below + 1) - count * std::log(2.0);
}

// The largest k from 1 up with 2 P(B <= k - 1) <= 1 - confidence; 0 when
// even k = 1 misses it.
std::size_t SignTestRank(std::size_t n, double confidence) {
  // Half of the permitted error for each end of the interval: 0.025 at a confidence of 0.95.
  const double tail = (1 - confidence) / 2;
  double below = 0;  // P(B <= k - 1) as k grows
  std::size_t rank = 0;
  // The bound keeps x(k) from passing x(n+1-k). For n = 10 at 95 % the sums are 1/1024, 11/1024 =
  // 0.011 and 56/1024 = 0.055; the third exceeds 0.025, so the rank is 2.
  for (std::size_t k = 1; 2 * k <= n + 1; ++k) {
    below += std::exp(LogEvenBinomialProbability(n, k - 1));
    if (below > tail) break;
    rank = k;
  }
  return rank;
}

// Takes a fraction of 1, not a percentage: a floor of 0.003 is formatted as 0.3.
std::string TwoDecimalPercent(double share) { return FormatFixedNotation(100 * share, 2); }

// The shift of a ratio from 1, either way.
double ShiftOf(double ratio) { return std::fabs(ratio - 1); }

}  // namespace

std::vector<double> RoundRatios(std::span<const double> candidateChunks, std::span<const double> baselineChunks) {
  if (candidateChunks.size() != baselineChunks.size() || candidateChunks.size() % 2 != 0)
    throw std::invalid_argument("Chunk times of a comparison come in pairs, as many for the candidate as for the "
                                "baseline");
  std::vector<double> ratios;
  ratios.reserve(candidateChunks.size() / 2);
  // Chunks 2r and 2r + 1 are the two halves of round r. They are summed before dividing, so that
  // drift within the round evens out: 3 and 5 against 4 and 4 give 8 / 8 = 1.
  for (std::size_t chunk = 0; chunk < candidateChunks.size(); chunk += 2)
    ratios.push_back((candidateChunks[chunk] + candidateChunks[chunk + 1]) /
                     (baselineChunks[chunk] + baselineChunks[chunk + 1]));
  return ratios;
}

RatioInterval SignTestInterval(std::span<const double> values, double confidence) {
  if (values.empty()) throw std::invalid_argument("No values for an interval of their median");
  std::vector<double> sorted(values.begin(), values.end());
  std::sort(sorted.begin(), sorted.end());
  // A rank of 0 means that even the extremes miss the confidence, as with five values, where 1/32
  // is above 0.025. Raising it to 1 gives the whole range and keeps rank - 1 from wrapping.
  const std::size_t rank = std::max<std::size_t>(SignTestRank(sorted.size(), confidence), 1);
  return {sorted[rank - 1], sorted[sorted.size() - rank]};
}

std::vector<double> BlockMedians(std::span<const double> values, std::size_t blocks) {
  if (blocks == 0 || values.size() < blocks)
    throw std::invalid_argument(std::to_string(values.size()) + " rounds cannot make " + std::to_string(blocks) +
                                " blocks");
  std::vector<double> medians;
  medians.reserve(blocks);
  for (std::size_t block = 0; block < blocks; ++block) {
    // Each block ends where the next starts, so no round is lost or counted twice. 25 rounds in 10
    // blocks start at 0, 2, 5, 7 and so on, two or three rounds each; the check above keeps every
    // block from being empty.
    const std::size_t first = BlockStart(block, values.size(), blocks);
    const std::size_t end = BlockStart(block + 1, values.size(), blocks);
    medians.push_back(Median(values.subspan(first, end - first)));
  }
  return medians;
}

RatioSummary SummariseRatios(std::span<const double> roundRatios) {
  std::vector<double> blockMedians = BlockMedians(roundRatios);
  const auto [lowest, highest] = std::minmax_element(blockMedians.begin(), blockMedians.end());
  const double spread = *highest - *lowest;
  // Taken, like the spread, before blockMedians is moved into the result below.
  const RatioInterval betweenBlocks = SignTestInterval(blockMedians);
  return {Median(roundRatios), SignTestInterval(roundRatios), std::move(blockMedians), betweenBlocks, spread};
}

std::vector<ComparisonRole> ComparisonRoles(std::span<const ArcSinVariant> variants, Precision precision) {
  return WithPrecisionType(precision, [variants]<typename Real>(PrecisionTag<Real>) {
    std::vector<ComparisonRole> roles;
    for (const ArcSinVariant& variant : variants) {
      // The first row is the baseline by its position alone. The others are compared with its form
      // in this precision, so a variant's role can differ from one precision to another.
      if (roles.empty())
        roles.push_back(ComparisonRole::Baseline);
      else
        roles.push_back(variant.FormFor<Real>() == variants.front().FormFor<Real>() ? ComparisonRole::Control
                                                                                    : ComparisonRole::Candidate);
    }
    return roles;
  });
}

ComparisonVerdict JudgeComparison(ComparisonRole role, const RatioSummary& summary, double largestControlShift,
                                  double floor) {
  if (role == ComparisonRole::Baseline) return ComparisonVerdict::Reference;
  if (role == ComparisonRole::Control) return ComparisonVerdict::IdenticalCode;
  const double shift = ShiftOf(summary.Ratio);
  // A tie does not resolve, and an interval that just touches 1 still holds it. A ratio of 0.996
  // shifts by 0.004 and passes a floor of 0.003, but a control that shifted by 0.005 leaves it
  // unresolved.
  if (shift <= floor || shift <= largestControlShift || summary.BetweenBlocks.Holds(1))
    return ComparisonVerdict::NotResolved;
  return summary.Ratio < 1 ? ComparisonVerdict::Faster : ComparisonVerdict::Slower;
}

std::vector<VariantComparison> CompareChunkTimes(std::span<const std::vector<double>> chunkSeconds,
                                                 std::span<const ComparisonRole> roles, double floor) {
  if (chunkSeconds.size() != roles.size() || roles.empty() || roles.front() != ComparisonRole::Baseline)
    throw std::invalid_argument("A comparison needs the chunk times and the role of every item, the baseline first");
  std::vector<VariantComparison> comparisons;
  // Stays 0 when no item is a control; the floor and the between-blocks interval then decide
  // alone.
  double largestControlShift = 0;
  for (std::size_t item = 0; item < roles.size(); ++item) {
    std::vector<double> ratios = RoundRatios(chunkSeconds[item], chunkSeconds.front());
    RatioSummary summary = SummariseRatios(ratios);
    if (roles[item] == ComparisonRole::Control)
      largestControlShift = std::max(largestControlShift, ShiftOf(summary.Ratio));
    // The verdict here is a placeholder that the loop below overwrites for every item.
    comparisons.push_back({roles[item], std::move(ratios), std::move(summary), ComparisonVerdict::NotResolved});
  }
  // Judged once every control is known.
  for (VariantComparison& comparison : comparisons)
    comparison.Verdict = JudgeComparison(comparison.Role, comparison.Summary, largestControlShift, floor);
  return comparisons;
}

std::string ComparisonRuleText(double floor) {
  return "faster or slower only for a ratio more than " + TwoDecimalPercent(floor) +
         " % from 1 and beyond its identical-code control and its between-blocks interval";
}

std::optional<std::string> BlockSpreadWarning(std::string_view variant, Precision precision,
                                              const RatioSummary& summary, double floor) {
  // The baseline's block medians are all 1, so its spread of 0 never exceeds a floor of 0 or more.
  if (summary.BlockSpread <= floor) return std::nullopt;
  return "The ratio of " + std::string(variant) + " " + PrecisionWord(precision) + " moved by " +
         TwoDecimalPercent(summary.BlockSpread) + " % between the medians of its blocks, more than the floor of " +
         TwoDecimalPercent(floor) + " %: the machine's speed drifted during the pass.";
}
