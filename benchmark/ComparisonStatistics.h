#pragma once

#include "Precision.h"
#include "Variants.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

// The arithmetic of Compare All, over the times of the chunks each routine
// of a precision was timed in, two per round: one in the round's shuffled
// order, one in its mirror. Item 0 of the variant table is the baseline.
// Free functions over vectors, so that hand-made times test them.

// Blocks of consecutive rounds whose medians show how the ratio moves over
// the pass; ten also makes the sign-test interval of the block medians
// their second smallest to their second largest, which holds at 97.9 %.
inline constexpr std::size_t ComparisonBlockCount = 10;
inline constexpr double ComparisonConfidence = 0.95;
// Below this shift of the ratio from 1 no verdict is given: two passes of
// the same routines on these machines differ by up to about this much.
inline constexpr double ComparisonFloor = 0.003;

struct RatioInterval {
  double Low, High;
  bool Holds(double value) const { return Low <= value && value <= High; }
  friend bool operator==(const RatioInterval&, const RatioInterval&) = default;
};

// The ratio of every round: the sum of the candidate's two chunks over the
// sum of the baseline's two. Both lists hold the chunk times in the order
// they were made, round by round; lists of another length are an error.
std::vector<double> RoundRatios(std::span<const double> candidateChunks, std::span<const double> baselineChunks);

// The sign-test interval of the median: the order statistics x(k) and
// x(n+1-k), with k as large as leaves at least the given confidence that
// the median lies between them, for values that fall on either side of it
// with even odds. Five values or fewer cannot reach 95 %: their whole range.
RatioInterval SignTestInterval(std::span<const double> values, double confidence = ComparisonConfidence);

// Where block `block` of `blocks` runs of consecutive values out of `count`
// starts, their lengths as equal as the count allows.
constexpr std::size_t BlockStart(std::size_t block, std::size_t count, std::size_t blocks = ComparisonBlockCount) {
  return block * count / blocks;
}

// The medians of those runs; fewer values than blocks is an error.
std::vector<double> BlockMedians(std::span<const double> values, std::size_t blocks = ComparisonBlockCount);

struct RatioSummary {
  double Ratio;                       // the median of the rounds' ratios
  RatioInterval WithinPass;           // its sign-test interval over the rounds
  std::vector<double> BlockMedians;   // in the order of the blocks
  RatioInterval BetweenBlocks;        // the sign-test interval over the block medians
  double BlockSpread;                 // the largest block median less the smallest
};

RatioSummary SummariseRatios(std::span<const double> roundRatios);

// What a routine is to its precision's comparison. A control is a variant
// whose routine has the baseline's form: identical code, whose ratio shows
// what the pass measures where there is nothing to find.
enum class ComparisonRole { Baseline, Control, Candidate };

// The role of every row of the table in the precision, in table order.
std::vector<ComparisonRole> ComparisonRoles(std::span<const ArcSinVariant> variants, Precision precision);

constexpr const char* ComparisonRoleText(ComparisonRole role) {
  switch (role) {
    case ComparisonRole::Baseline: return "baseline";
    case ComparisonRole::Control: return "control";
    case ComparisonRole::Candidate: break;
  }
  return "candidate";
}

enum class ComparisonVerdict { Reference, IdenticalCode, Faster, Slower, NotResolved };

constexpr const char* ComparisonVerdictText(ComparisonVerdict verdict) {
  switch (verdict) {
    case ComparisonVerdict::Reference: return "reference";
    case ComparisonVerdict::IdenticalCode: return "identical code";
    case ComparisonVerdict::Faster: return "faster";
    case ComparisonVerdict::Slower: return "slower";
    case ComparisonVerdict::NotResolved: break;
  }
  return "not resolved";
}

// A candidate is faster or slower only when its ratio's shift from 1 is
// larger than the floor and than every control's shift, and its
// between-blocks interval lies wholly on one side of 1; otherwise not
// resolved. The baseline is the reference, a control identical code.
ComparisonVerdict JudgeComparison(ComparisonRole role, const RatioSummary& summary, double largestControlShift,
                                  double floor = ComparisonFloor);

struct VariantComparison {
  ComparisonRole Role;
  std::vector<double> RoundRatios;
  RatioSummary Summary;
  ComparisonVerdict Verdict;
};

// Every routine of a precision against the baseline, from chunkSeconds[item]
// and the roles of the items; item 0 is the baseline, whose ratio is 1 in
// every round.
std::vector<VariantComparison> CompareChunkTimes(std::span<const std::vector<double>> chunkSeconds,
                                                 std::span<const ComparisonRole> roles,
                                                 double floor = ComparisonFloor);

// The rule of the verdicts in words, with the floor's figure: "faster or
// slower only ...", without a full stop.
std::string ComparisonRuleText(double floor = ComparisonFloor);

// A sentence when the block medians spread wider than the floor: the
// machine drifted during the pass by more than any verdict may rest on.
std::optional<std::string> BlockSpreadWarning(std::string_view variant, Precision precision,
                                              const RatioSummary& summary, double floor = ComparisonFloor);
