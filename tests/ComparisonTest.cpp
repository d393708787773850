// Compare All: its plan, its statistics on hand-made chunk times, the roles
// the variant table's forms give, and the executor on the real routines.

#include "ComparePass.h"
#include "ComparePassPlan.h"
#include "ComparisonStatistics.h"
#include "PassProgress.h"
#include "RecordingWindow.h"
#include "ReportOrdering.h"
#include "ReportText.h"
#include "RunOrder.h"
#include "Variants.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace {

// ---- The plan

std::vector<int> AllItems() {
  std::vector<int> items(ComparedItemCount);
  std::iota(items.begin(), items.end(), 0);
  return items;
}

// Passes per routine that make the given number of rounds of chunks of 150.
constexpr std::uint32_t PassesForRounds(std::uint32_t rounds) { return rounds * 2 * DefaultChunkPasses; }

TEST(ComparePassPlan, EveryRoundIsAShuffleOfAllItemsThenTheSameOrderBackwards) {
  const ComparePassPlan plan = CompareAllPlan(PassesForRounds(12), DefaultChunkPasses, 42);
  EXPECT_EQ(plan.ChunkPasses, DefaultChunkPasses);
  ASSERT_EQ(plan.Precisions.size(), std::size(AllPassPrecisions));
  const std::vector<int> items = AllItems();
  for (std::size_t slot = 0; slot < plan.Precisions.size(); ++slot) {
    const ComparePrecisionPlan& precision = plan.Precisions[slot];
    EXPECT_EQ(precision.Kind, AllPassPrecisions[slot]);
    ASSERT_EQ(precision.Rounds.size(), 12u);
    for (const std::vector<int>& round : precision.Rounds) {
      ASSERT_EQ(round.size(), 2 * items.size());
      const auto middle = round.begin() + std::ssize(items);
      EXPECT_TRUE(std::is_permutation(round.begin(), middle, items.begin(), items.end()));
      EXPECT_TRUE(std::equal(round.begin(), middle, round.rbegin()));
    }
  }
}

TEST(ComparePassPlan, OneSeedGivesOnePlanAndEveryRoundShufflesAfresh) {
  const ComparePassPlan plan = CompareAllPlan(PassesForRounds(20), DefaultChunkPasses, 7);
  EXPECT_EQ(CompareAllPlan(PassesForRounds(20), DefaultChunkPasses, 7).Precisions, plan.Precisions);
  EXPECT_NE(CompareAllPlan(PassesForRounds(20), DefaultChunkPasses, 8).Precisions, plan.Precisions);
  // One generator through the whole plan, in the order of the rounds: the
  // orders are the ones the timed passes' shuffle makes from the seed.
  std::mt19937_64 generator(7);
  for (const ComparePrecisionPlan& precision : plan.Precisions) {
    for (const std::vector<int>& round : precision.Rounds) {
      std::vector<int> order = AllItems();
      ShuffleInPlace(std::span<int>(order), generator);
      EXPECT_EQ(round, MirroredRound(order));
    }
  }
  // Not one order over and over.
  const auto& rounds = plan.Precisions.front().Rounds;
  EXPECT_GT(std::count_if(rounds.begin() + 1, rounds.end(), [&](const auto& round) { return round != rounds[0]; }), 0);
}

TEST(ComparePassPlan, RoundsAreWholePairsOfChunksAndAtLeastOnePerBlock) {
  EXPECT_EQ(CompareRoundCount(5'000'000, 150), 16'666u);
  EXPECT_EQ(CompareRoundCount(3000, 150), 10u);
  EXPECT_EQ(CompareRoundCount(3299, 150), 10u);
  EXPECT_EQ(CompareRoundCount(4'294'967'295u, 1), 2'147'483'647u);
  const struct {
    std::uint32_t Passes, Chunk;
    const char* Message;
  } refused[] = {
      {2999, 150, "--passes 2999 makes 9 rounds of two chunks of --chunk 150 passes; a comparison needs at least 10, "
                  "one for each block"},
      {1000, 0, "--chunk takes a number of passes from 1 up, not 0"},
  };
  for (const auto& row : refused) {
    try {
      CompareRoundCount(row.Passes, row.Chunk);
      ADD_FAILURE() << row.Message;
    } catch (const std::invalid_argument& error) {
      EXPECT_STREQ(error.what(), row.Message);
    }
  }
}

// ---- The statistics

TEST(ComparisonStatistics, ARoundsRatioIsItsTwoChunksOverTheBaselinesTwo) {
  EXPECT_EQ(RoundRatios(std::vector<double>{1.0, 1.5, 2.0, 2.2}, std::vector<double>{1.25, 1.25, 2.0, 2.0}),
            (std::vector<double>{1.0, 1.05}));
  EXPECT_THROW(RoundRatios(std::vector<double>{1, 1}, std::vector<double>{1, 1, 1, 1}), std::invalid_argument);
  EXPECT_THROW(RoundRatios(std::vector<double>{1, 1, 1}, std::vector<double>{1, 1, 1}), std::invalid_argument);
}

struct SignTestCase {
  std::size_t Count;
  std::size_t Rank;  // of the lower end, from 1; the upper is Count + 1 - Rank
};

// The ranks of the sign test's tables at 95 %: five values are too few,
// six just enough for their whole range.
const SignTestCase SignTestCases[] = {{1, 1}, {5, 1}, {6, 1}, {10, 2}, {20, 6}, {100, 40}};

TEST(ComparisonStatistics, TheSignTestIntervalTakesTheRanksOfItsTable) {
  for (const SignTestCase& row : SignTestCases) {
    SCOPED_TRACE(row.Count);
    // 1 to Count, in an order of their own.
    std::vector<double> values(row.Count);
    for (std::size_t at = 0; at < row.Count; ++at) values[at] = static_cast<double>((at * 7) % row.Count + 1);
    const RatioInterval interval = SignTestInterval(values);
    EXPECT_EQ(interval.Low, static_cast<double>(row.Rank));
    EXPECT_EQ(interval.High, static_cast<double>(row.Count + 1 - row.Rank));
  }
  EXPECT_THROW(SignTestInterval(std::vector<double>{}), std::invalid_argument);
}

TEST(ComparisonStatistics, BlocksAreConsecutiveAndAsEvenAsTheCountAllows) {
  std::vector<double> values(25);
  std::iota(values.begin(), values.end(), 1.0);
  // Blocks of 2, 3, 2, 3, ... values.
  EXPECT_EQ(BlockMedians(values), (std::vector<double>{1.5, 4, 6.5, 9, 11.5, 14, 16.5, 19, 21.5, 24}));
  EXPECT_THROW(BlockMedians(std::vector<double>(9, 1.0)), std::invalid_argument);
}

TEST(ComparisonStatistics, TheSummaryIsTheMedianAndBothIntervals) {
  // Ten blocks of three rounds, the block medians 0.990 to 0.999 in a
  // shuffled order, each block's rounds about its median.
  const double blockMedians[] = {0.993, 0.990, 0.998, 0.991, 0.996, 0.999, 0.992, 0.995, 0.997, 0.994};
  std::vector<double> ratios;
  for (double median : blockMedians)
    for (double offset : {0.0004, 0.0, -0.0004}) ratios.push_back(median + offset);
  const RatioSummary summary = SummariseRatios(ratios);
  EXPECT_DOUBLE_EQ(summary.Ratio, (0.994 + 0.995) / 2);
  EXPECT_EQ(summary.BlockMedians, std::vector<double>(std::begin(blockMedians), std::end(blockMedians)));
  EXPECT_EQ(summary.BetweenBlocks, (RatioInterval{0.991, 0.998}));
  EXPECT_NEAR(summary.BlockSpread, 0.009, 1e-12);
  // Thirty rounds: the 10th and 21st of them.
  EXPECT_DOUBLE_EQ(summary.WithinPass.Low, 0.993 - 0.0004);
  EXPECT_DOUBLE_EQ(summary.WithinPass.High, 0.996 + 0.0004);
}

// A table of three variants whose forms make, in each precision, another
// routine share the baseline's.
constexpr ArcSinVariant FormTable[] = {
    {"baseline", nullptr, nullptr, nullptr, ArcSinForm::StoreBelow, ArcSinForm::Product, ArcSinForm::Duplicate,
     nullptr, nullptr, nullptr},
    {"a", nullptr, nullptr, nullptr, ArcSinForm::StoreBelow, ArcSinForm::StoreBelow, ArcSinForm::Duplicate, nullptr,
     nullptr, nullptr},
    {"b", nullptr, nullptr, nullptr, ArcSinForm::Duplicate, ArcSinForm::Product, ArcSinForm::Duplicate, nullptr,
     nullptr, nullptr},
};

TEST(ComparisonRoles, AVariantWithTheBaselinesFormIsItsPrecisionsControl) {
  constexpr ComparisonRole B = ComparisonRole::Baseline, C = ComparisonRole::Control, N = ComparisonRole::Candidate;
  EXPECT_EQ(ComparisonRoles(FormTable, Precision::Extended), (std::vector<ComparisonRole>{B, C, N}));
  EXPECT_EQ(ComparisonRoles(FormTable, Precision::Double), (std::vector<ComparisonRole>{B, N, C}));
  EXPECT_EQ(ComparisonRoles(FormTable, Precision::Single), (std::vector<ComparisonRole>{B, C, C}));
}

// How a routine's ratio to the baseline goes over the rounds: Early, then
// Late for the last LateShare of them.
struct RatioCourse {
  double Early, Late = Early, LateShare = 0;
  double At(std::size_t round, std::size_t rounds) const {
    return static_cast<double>(round) >= (1 - LateShare) * static_cast<double>(rounds) ? Late : Early;
  }
};

constexpr std::size_t HandMadeRounds = 200;

// The baseline's chunks on a machine whose speed wanders by 5 %, and the
// chunks of routines that run `course` times as long in each round.
std::vector<std::vector<double>> HandMadeChunkTimes(const std::vector<RatioCourse>& courses) {
  std::vector<std::vector<double>> chunks(courses.size() + 1);
  for (std::size_t round = 0; round < HandMadeRounds; ++round) {
    for (int half = 0; half < 2; ++half) {
      const double baseline = 2.8e-4 * (1 + 0.05 * std::sin(0.37 * static_cast<double>(2 * round + half)));
      chunks[0].push_back(baseline);
      for (std::size_t routine = 0; routine < courses.size(); ++routine)
        chunks[routine + 1].push_back(baseline * courses[routine].At(round, HandMadeRounds));
    }
  }
  return chunks;
}

struct VerdictCase {
  const char* Name;
  double Control;         // the identical code's ratio, constant
  RatioCourse Candidate;
  ComparisonVerdict Expected;
};

const VerdictCase VerdictCases[] = {
    {"Faster", 1.0005, {0.99}, ComparisonVerdict::Faster},
    {"Slower", 1.0005, {1.01}, ComparisonVerdict::Slower},
    {"JustBeyondTheFloor", 1.0005, {0.9965}, ComparisonVerdict::Faster},
    {"WithinTheFloor", 1.0005, {0.998}, ComparisonVerdict::NotResolved},
    // Identical code measured a per cent off, as a routine across a cache
    // line does: no smaller difference counts.
    {"WithinTheControl", 0.99, {0.992}, ComparisonVerdict::NotResolved},
    {"BeyondTheControl", 0.99, {0.985}, ComparisonVerdict::Faster},
    {"TheControlOnTheOtherSide", 1.01, {0.992}, ComparisonVerdict::NotResolved},
    // The median is 1.5 % off, but four blocks of ten sit above 1: the
    // pass moved more than the routines differ.
    {"BlocksOnBothSidesOfOne", 1.0005, {0.985, 1.002, 0.4}, ComparisonVerdict::NotResolved},
    {"BlocksAllBelowOne", 1.0005, {0.985, 0.995, 0.4}, ComparisonVerdict::Faster},
};

class VerdictTest : public testing::TestWithParam<VerdictCase> {};

TEST_P(VerdictTest, FasterOrSlowerOnlyBeyondTheFloorTheControlAndTheBlocks) {
  const VerdictCase& row = GetParam();
  const ComparisonRole roles[] = {ComparisonRole::Baseline, ComparisonRole::Control, ComparisonRole::Candidate};
  const std::vector<std::vector<double>> chunks = HandMadeChunkTimes({{row.Control}, row.Candidate});
  const std::vector<VariantComparison> comparisons = CompareChunkTimes(chunks, roles);
  ASSERT_EQ(comparisons.size(), 3u);
  EXPECT_EQ(comparisons[2].Verdict, row.Expected) << ComparisonVerdictText(comparisons[2].Verdict);
  EXPECT_EQ(comparisons[2].RoundRatios.size(), HandMadeRounds);
  EXPECT_NEAR(comparisons[1].Summary.Ratio, row.Control, 1e-12);
  EXPECT_EQ(comparisons[1].Verdict, ComparisonVerdict::IdenticalCode);
  // The baseline against itself: 1 in every round, whatever the machine did.
  const VariantComparison& baseline = comparisons[0];
  EXPECT_EQ(baseline.Verdict, ComparisonVerdict::Reference);
  EXPECT_EQ(baseline.RoundRatios, std::vector<double>(HandMadeRounds, 1.0));
  EXPECT_EQ(baseline.Summary.WithinPass, (RatioInterval{1, 1}));
  EXPECT_EQ(baseline.Summary.BetweenBlocks, (RatioInterval{1, 1}));
}

INSTANTIATE_TEST_SUITE_P(Cases, VerdictTest, testing::ValuesIn(VerdictCases),
                         [](const auto& row) { return std::string(row.param.Name); });

TEST(ComparisonVerdicts, APrecisionWithoutAControlJudgesByTheFloorAndTheBlocks) {
  const ComparisonRole roles[] = {ComparisonRole::Baseline, ComparisonRole::Candidate, ComparisonRole::Candidate};
  const auto comparisons = CompareChunkTimes(HandMadeChunkTimes({{0.996}, {0.999}}), roles);
  EXPECT_EQ(comparisons[1].Verdict, ComparisonVerdict::Faster);
  EXPECT_EQ(comparisons[2].Verdict, ComparisonVerdict::NotResolved);
  EXPECT_THROW(CompareChunkTimes(HandMadeChunkTimes({{1.0}}), roles), std::invalid_argument);
}

TEST(ComparisonVerdicts, ADriftWithinTheRoundsFallsOnEveryRoutineAlike) {
  // Routines of 1, 0.99 and 1.02 times the baseline's runtime, timed as the
  // plan orders them on a machine that slows by 0.1 % with every chunk:
  // each routine's two chunks sit symmetrically in their round.
  const double runtimes[] = {1.0, 0.99, 1.02};
  if (ArcSinVariantCount < static_cast<int>(std::size(runtimes))) GTEST_SKIP() << "the table has too few variants";
  const ComparePassPlan plan = CompareAllPlan(PassesForRounds(30), DefaultChunkPasses, DefaultShuffleSeed);
  std::vector<std::vector<double>> chunks(std::size(runtimes));
  double slowdown = 1;
  for (const std::vector<int>& round : plan.Precisions.front().Rounds)
    for (int item : round) {
      slowdown += 0.001;
      if (item < static_cast<int>(std::size(runtimes)))
        chunks[static_cast<std::size_t>(item)].push_back(runtimes[item] * slowdown);
    }
  const ComparisonRole roles[] = {ComparisonRole::Baseline, ComparisonRole::Candidate, ComparisonRole::Candidate};
  const auto comparisons = CompareChunkTimes(chunks, roles);
  EXPECT_NEAR(comparisons[1].Summary.Ratio, 0.99, 1e-12);
  EXPECT_NEAR(comparisons[2].Summary.Ratio, 1.02, 1e-12);
  EXPECT_LT(comparisons[1].Summary.BlockSpread, 1e-12);
}

TEST(ComparisonWarnings, BlockMediansSpreadWiderThanTheFloorAreSaid) {
  RatioSummary summary{0.99, {0.99, 0.99}, {}, {0.98, 1.0}, 0.0031};
  const std::optional<std::string> warning = BlockSpreadWarning("ArcSin_QX_IA32_1", Precision::Double, summary, 0.003);
  ASSERT_TRUE(warning.has_value());
  EXPECT_EQ(*warning,
            "The ratio of ArcSin_QX_IA32_1 Double moved by 0.31 % between the medians of its blocks, more than the "
            "floor of 0.30 %: the machine's speed drifted during the pass.");
  summary.BlockSpread = 0.003;
  EXPECT_FALSE(BlockSpreadWarning("v", Precision::Double, summary, 0.003).has_value());
}

// ---- The pass on the real routines

class ComparisonRecorder final : public PassObserver {
 public:
  void StepFinished(const PassStep& step) override {
    if (const ComparisonOutcome* outcome = step.DetailAs<ComparisonOutcome>()) Outcomes.push_back(*outcome);
  }
  std::vector<ComparisonOutcome> Outcomes;
};

long double ARCSIN_CALL ZeroArcSinDouble(double) { return 0; }

using ComparePassTest = RecordingWindowTest;

// Before each block of rounds the window shows how far the pass is, and the
// pass stops there when asked, with the pointer given back and no line of the
// precision it stopped in.
TEST_F(ComparePassTest, ShowsItsBlocksOfRoundsAndStopsBeforeTheNextWhenAsked) {
  constexpr std::uint32_t rounds = 12, chunk = 5;
  const ComparePassPlan plan = CompareAllPlan(2 * chunk * rounds, chunk, DefaultShuffleSeed);
  RunComparePass(window, plan, nullptr);
  const int steps = static_cast<int>(window.Progress.size()) - 1;
  ASSERT_GE(steps, static_cast<int>(std::size(AllPassPrecisions)));
  for (int done = 0; done <= steps; ++done)
    EXPECT_EQ(window.Progress[done], (RecordingWindow::ProgressShown{Button::CompareAll, done, steps}));

  RecordingWindow stopping;
  stopping.CancelAtQuestion = 2;
  const auto pointer = ArcSinSingleFunc;
  EXPECT_THROW(RunComparePass(stopping, plan, nullptr), PassCancelled);
  EXPECT_TRUE(stopping.ReportLines().empty());
  EXPECT_EQ(ArcSinSingleFunc, pointer);
}

TEST_F(ComparePassTest, EveryVariantOfEveryPrecisionGetsALineSortedAsBenchmarkAllSortsItsOwn) {
  constexpr std::uint32_t rounds = 12, chunk = 5;
  // Whatever the window's Double group shows, the pass gives the pointer back as it found it.
  ArcSinDoubleFunc = ZeroArcSinDouble;
  ComparisonRecorder recorder;
  const Report report =
      RunComparePass(window, CompareAllPlan(2 * chunk * rounds, chunk, DefaultShuffleSeed), &recorder);
  EXPECT_EQ(ArcSinDoubleFunc, ZeroArcSinDouble);
  for (Precision precision : AllPassPrecisions) EXPECT_EQ(window.ShownSelectedVariant(precision), 0);
  EXPECT_EQ(window.ButtonCaptions[Button::CompareAll], (std::vector<std::string>{"Running", "Compare All"}));
  EXPECT_EQ(window.LastEditText(Edit::Result), "0.249685175871791");

  ASSERT_EQ(recorder.Outcomes.size(), std::size(AllPassPrecisions));
  for (std::size_t slot = 0; slot < recorder.Outcomes.size(); ++slot) {
    const ComparisonOutcome& outcome = recorder.Outcomes[slot];
    EXPECT_EQ(outcome.Kind, AllPassPrecisions[slot]);
    EXPECT_EQ(outcome.ChunkPasses, chunk);
    const std::vector<ComparisonRole> roles = ComparisonRoles(ArcSinVariants, outcome.Kind);
    ASSERT_EQ(outcome.Routines.size(), static_cast<std::size_t>(ComparedItemCount));
    for (int item = 0; item < ComparedItemCount; ++item) {
      const ComparedRoutine& routine = outcome.Routines[static_cast<std::size_t>(item)];
      SCOPED_TRACE(routine.Variant + " " + PrecisionWord(outcome.Kind));
      if (item == BaselineCopyItem) {
        // The second copy of the baseline: a control in every precision.
        EXPECT_EQ(routine.Variant, std::string(BaselineVariant.Name) + " copy");
        EXPECT_STREQ(routine.Role, "control");
      } else {
        EXPECT_EQ(routine.Variant, ArcSinVariants[item].Name);
        EXPECT_STREQ(routine.Role, ComparisonRoleText(roles[static_cast<std::size_t>(item)]));
      }
      EXPECT_EQ(routine.ChunkSeconds.size(), 2 * rounds);
      EXPECT_EQ(routine.RoundRatios.size(), rounds);
      EXPECT_EQ(routine.BlockMedians.size(), ComparisonBlockCount);
      if (item == 0) {
        EXPECT_STREQ(routine.Verdict, "reference");
      } else if (std::string_view(routine.Role) == "control") {
        EXPECT_STREQ(routine.Verdict, "identical code");
      }
    }
  }

  // Extended, Double, Single; each by increasing ratio, the baseline at 1;
  // every routine's line tells what the observer was told of it.
  ASSERT_EQ(report.size(), static_cast<std::size_t>(ComparedItemCount) * std::size(AllPassPrecisions));
  Report sorted = report;
  SortReport(sorted, RatioFigure);
  EXPECT_EQ(ReportTexts(sorted), ReportTexts(report));
  EXPECT_EQ(report.front().Kind, Precision::Extended);
  EXPECT_EQ(report.back().Kind, Precision::Single);
  for (const ComparisonOutcome& outcome : recorder.Outcomes) {
    for (const ComparedRoutine& routine : outcome.Routines) {
      const auto line = std::ranges::find_if(report, [&](const ReportLine& made) {
        return made.Kind == outcome.Kind && made.Variant == routine.Variant;
      });
      ASSERT_NE(line, report.end()) << routine.Variant;
      const ComparisonResult& result = std::get<ComparisonResult>(line->Outcome);
      EXPECT_EQ(result.Figures.Ratio, routine.Figures.Ratio);
      EXPECT_EQ(result.Verdict, routine.Verdict);
      EXPECT_EQ(line->Text, ComparisonLine(routine.Variant, outcome.Kind, routine.Figures, routine.Verdict));
    }
  }
  const std::vector<std::string>& lines = window.ReportLines();
  EXPECT_EQ(lines, ReportTexts(report));
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& line) {
                            return line.starts_with(std::string(BaselineVariant.Name) + "\t") &&
                                   line.find("\tRatio : 1.00000\tSame : 0.00 %\tWithin pass : 1.00000 to 1.00000\t"
                                             "Between blocks : 1.00000 to 1.00000\tVerdict : reference") !=
                                       std::string::npos;
                          }),
            3);
}

}  // namespace
