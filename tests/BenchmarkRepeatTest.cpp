// Repeated timed runs: their statistics, their shuffled order, the plans of
// the timed passes and the executor that makes them.

#include "NoiseWarnings.h"
#include "PassObserver.h"
#include "PlainPassView.h"
#include "RecordingWindow.h"
#include "RunOrder.h"
#include "RuntimeStatistics.h"
#include "TimedPassPlan.h"
#include "TimedPassTestSupport.h"
#include "TimedRun.h"
#include "Variants.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Few passes, for quick runs; what they measure is still the machine's, so the
// call logs below leave out every runtime figure.
constexpr std::uint32_t TestPasses = 1000;

// Deviation is the median absolute deviation in the unit of the values; the test works out the
// expected percentage from it.
struct StatisticsCase {
  const char* Name;
  std::vector<double> Values;
  double Median, Deviation, Minimum, Maximum;
};

const StatisticsCase StatisticsCases[] = {
    {"One", {2.5}, 2.5, 0, 2.5, 2.5},
    {"OddCountUnsorted", {3, 1, 2}, 2, 1, 1, 3},
    // Of an even count, the mean of the two middle values, for the deviations too.
    {"EvenCount", {4, 1, 3, 2}, 2.5, 1, 1, 4},
    {"OneOutlierMovesNeither", {10, 10.2, 9.9, 10.1, 50}, 10.1, 0.1, 9.9, 50},
    {"AllEqual", {7, 7, 7, 7}, 7, 0, 7, 7},
};

class StatisticsTest : public testing::TestWithParam<StatisticsCase> {};

TEST_P(StatisticsTest, MedianDeviationAndRange) {
  const StatisticsCase& row = GetParam();
  EXPECT_DOUBLE_EQ(Median(row.Values), row.Median);
  // A tolerance is needed because differences such as 10.2 - 10.1 are not exactly 0.1 in binary.
  // The minimum and maximum below are values picked from the list, so they must match exactly.
  EXPECT_NEAR(MedianAbsoluteDeviation(row.Values), row.Deviation, 1e-12);
  const RuntimeSummary summary = SummariseRuntimes(row.Values);
  EXPECT_EQ(summary.Minimum, row.Minimum);
  EXPECT_EQ(summary.Maximum, row.Maximum);
  EXPECT_DOUBLE_EQ(summary.Median, row.Median);
  EXPECT_NEAR(summary.DeviationPercent, 100 * row.Deviation / row.Median, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Cases, StatisticsTest, testing::ValuesIn(StatisticsCases),
                         [](const auto& row) { return std::string(row.param.Name); });

TEST(RuntimeStatistics, NoValuesIsAnErrorAndAZeroMedianNoDivision) {
  // An empty list has no middle value, so both functions throw rather than return a number that
  // could pass for a runtime.
  EXPECT_THROW(Median(std::vector<double>{}), std::invalid_argument);
  EXPECT_THROW(SummariseRuntimes(std::vector<double>{}), std::invalid_argument);
  // The median of 0, 0, 1 is 0 and so is the deviation; dividing them would give a NaN, which
  // compares unequal to 0.
  EXPECT_EQ(SummariseRuntimes(std::vector<double>{0, 0, 1}).DeviationPercent, 0);
}

TEST(RuntimeStatistics, SummaryTextGivesTheFiguresInSecondsAndPercent) {
  // The figures are minimum, median, maximum, deviation and deviation in percent: 0.0102 / 2.54 is
  // about 0.40 %. The text rounds seconds to three places and the percentage to two, and leaves
  // out the deviation in seconds.
  EXPECT_EQ(RuntimeSummaryText({2.5123, 2.54, 2.6011, 0.0102, 0.4015748}),
            "minimum 2.512 s, median 2.540 s, maximum 2.601 s, MAD 0.40 % of the median");
}

TEST(RunOrder, TheGeneratorIsTheStandardOne) {
  // The standard fixes the 10000th draw of a default-seeded generator.
  std::mt19937_64 generator(DefaultShuffleSeed);
  // Skips 9999 draws, so the next call is the 10000th. The value holds only while
  // DefaultShuffleSeed equals the default seed of std::mt19937_64.
  generator.discard(9999);
  EXPECT_EQ(generator(), 9981545732273789042u);
}

TEST(RunOrder, UniformBelowStaysBelowItsBound) {
  std::mt19937_64 generator(1);
  // A bound of 1 leaves 0 as the one possible value. With 12, the largest, a value comes up about
  // 83 times in 1000 draws, and the seed is constant, so the check that each was seen does not
  // depend on luck.
  for (std::size_t bound : {1u, 2u, 3u, 7u, 12u}) {
    std::vector<int> seen(bound);
    for (int draw = 0; draw < 1000; ++draw) {
      const std::uint64_t value = UniformBelow(generator, bound);
      // ASSERT, because the value is used as an index on the next line.
      ASSERT_LT(value, bound);
      ++seen[static_cast<std::size_t>(value)];
    }
    for (std::size_t value = 0; value < bound; ++value) EXPECT_GT(seen[value], 0) << bound << ' ' << value;
  }
}

// The runs of a pass over groups of the given number of items, in the usual order.
std::vector<TimedRunSlot> RunsOverItems(int items) {
  std::vector<TimedRunSlot> runs;
  for (Precision precision : AllPassPrecisions)
    for (int item = 0; item < items; ++item) runs.push_back({precision, item});
  return runs;
}

// The usual order, which the plans and reports below are measured against: precision by precision,
// and the items in turn within each.
std::vector<TimedRunSlot> AllRuns() { return RunsOverItems(ArcSinVariantCount); }

// Three demands on an order: a repetition holds each run once, the same seed gives the same order
// again, and another seed gives a different one. The first keeps the number of measurements per
// run equal.
TEST(RunOrder, EveryRepetitionIsAShuffleOfAllRunsAndTheSeedFixesThem) {
  const std::vector<TimedRunSlot> runs = AllRuns();
  const auto order = InterleavedRunOrder(runs, 5, 42);
  ASSERT_EQ(order.size(), 5u);
  for (const std::vector<TimedRunSlot>& repetition : order)
    EXPECT_TRUE(std::is_permutation(repetition.begin(), repetition.end(), runs.begin(), runs.end()));
  EXPECT_EQ(InterleavedRunOrder(runs, 5, 42), order);
  EXPECT_NE(InterleavedRunOrder(runs, 5, 43), order);
  // Each repetition shuffles afresh rather than repeating one order.
  EXPECT_NE(order[0], order[1]);
}

TEST(RunOrder, TheDefaultSeedGivesThisOrder) {
  // Worked out apart from this code, from the generator's definition, for
  // groups of four items whatever the variant list holds.
  constexpr Precision S = Precision::Single, D = Precision::Double, E = Precision::Extended;
  const std::vector<std::vector<TimedRunSlot>> expected = {
      {{D, 2}, {S, 2}, {D, 1}, {E, 1}, {S, 3}, {S, 1}, {E, 3}, {D, 0}, {D, 3}, {S, 0}, {E, 0}, {E, 2}},
      {{D, 1}, {D, 2}, {D, 0}, {E, 2}, {S, 2}, {E, 3}, {E, 1}, {S, 0}, {E, 0}, {D, 3}, {S, 1}, {S, 3}},
  };
  EXPECT_EQ(InterleavedRunOrder(RunsOverItems(4), 2, DefaultShuffleSeed), expected);
}

// The steps of the given kind, one per run, in the order of the runs.
std::vector<TimedStep> StepPerRun(TimedStepKind kind, std::size_t runs) {
  // Step number n refers to run number n, so the result describes a pass that goes through its
  // runs in place.
  std::vector<TimedStep> steps;
  for (std::size_t run = 0; run < runs; ++run) steps.push_back({kind, run});
  return steps;
}

// With a single repetition nothing is shuffled, so two different seeds must give the same plan,
// and a run's line can be shown as soon as it is measured.
TEST(TimedPassPlan, OneRepetitionMeasuresEachRunAndShowsItsLineInTurnWhateverTheSeed) {
  for (std::uint64_t seed : {DefaultShuffleSeed, std::uint64_t{99}}) {
    const TimedPassPlan plan = BenchmarkAllPlan(1, seed);
    EXPECT_EQ(plan.Runs, AllRuns());
    EXPECT_EQ(plan.Steps, StepPerRun(TimedStepKind::MeasureAndShowLine, plan.Runs.size()));
    EXPECT_TRUE(plan.AllPass);
  }
}

TEST(TimedPassPlan, RepetitionsAreMeasuredInTheShuffledOrderThenEveryLineShownInTheUsualOrder) {
  const TimedPassPlan plan = BenchmarkAllPlan(3, 7);
  ASSERT_EQ(plan.Runs, AllRuns());
  // Steps name a run by its position in plan.Runs, so a shuffled slot is looked up there. A slot
  // that is missing would give Runs.size(), an index that matches no step.
  const auto indexOf = [&plan](const TimedRunSlot& run) {
    return static_cast<std::size_t>(std::ranges::find(plan.Runs, run) - plan.Runs.begin());
  };
  std::vector<TimedStep> expected;
  // The expected order is built with the plan's own count and seed, 3 and 7. The measuring steps
  // of all repetitions come first, since a median is known only after the last of them.
  for (const auto& repetition : InterleavedRunOrder(plan.Runs, 3, 7))
    for (const TimedRunSlot& run : repetition) expected.push_back({TimedStepKind::Measure, indexOf(run)});
  const std::vector<TimedStep> lines = StepPerRun(TimedStepKind::ShowLine, plan.Runs.size());
  expected.insert(expected.end(), lines.begin(), lines.end());
  EXPECT_EQ(plan.Steps, expected);
}

TEST(TimedPassPlan, ARunButtonIsOneSlotWithItsLineAfterAllRepetitions) {
  const TimedRunSlot run{Precision::Double, 2};
  // Four repetitions become four Measure steps and one ShowLine, all on index 0, because the plan
  // has one slot; a single repetition does both in one step.
  const TimedPassPlan once = RunButtonPlan(run, 1), repeated = RunButtonPlan(run, 4);
  EXPECT_EQ(once.Runs, std::vector<TimedRunSlot>{run});
  EXPECT_EQ(once.Steps, StepPerRun(TimedStepKind::MeasureAndShowLine, 1));
  EXPECT_EQ(repeated.Runs, std::vector<TimedRunSlot>{run});
  EXPECT_EQ(repeated.Steps, (std::vector<TimedStep>{{TimedStepKind::Measure, 0},
                                                    {TimedStepKind::Measure, 0},
                                                    {TimedStepKind::Measure, 0},
                                                    {TimedStepKind::Measure, 0},
                                                    {TimedStepKind::ShowLine, 0}}));
  EXPECT_FALSE(once.AllPass || repeated.AllPass);
}

// A runtime figure, which depends on how busy the machine is, as "#".
std::string WithoutFigure(std::string_view text) {
  // The test for emptiness comes first because all_of is true for an empty text, which would then
  // be logged as "#". Texts such as "Running" hold other characters and stay.
  return !text.empty() && std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; }) ? "#"
                                                                                                 : std::string(text);
}

// Writes down every call the pass makes, in order, as text, runtimes left out:
// the figures as "#", and the exchanges, since which lines the runtime sort
// exchanges follows from the figures alone.
class CallLogWindow final : public PlainPassView {
 public:
  // Only the runtime edit has its figure hidden. The result does not depend on the machine's
  // speed, so its text is kept and can be compared exactly.
  void SetEditText(Edit edit, std::string_view text) override {
    Log.push_back("edit " + std::to_string(static_cast<int>(edit)) + " " +
                  (edit == Edit::Runtime ? WithoutFigure(text) : std::string(text)));
  }
  // Logs the green part alone, which is enough to tell the colour while running, logged as 0, from
  // the one after it, logged as 255.
  void SetEditColour(Edit edit, Colour colour) override {
    Log.push_back("colour " + std::to_string(static_cast<int>(edit)) + " " + std::to_string(colour.Green));
  }
  void SetAxisLabelText(std::string_view text) override { Log.push_back("axis " + std::string(text)); }
  void ClearErrorSeries() override { Log.push_back("clear"); }
  void AddErrorPoint(double, double) override { Log.push_back("point"); }
  void RepaintNow() override { Log.push_back("repaint"); }
  void SetButtonCaption(Button, std::string_view caption) override { Log.push_back("caption " + std::string(caption)); }
  // Logs the selection and then passes it on, so that PlainPassView's own handling still takes
  // place. A test below reads the precision and the item back out of this text, so its form must
  // stay.
  void ShowSelectedVariant(Precision group, int item) override {
    Log.push_back("select " + std::string(PrecisionWord(group)) + " " + std::to_string(item));
    PlainPassView::ShowSelectedVariant(group, item);
  }
  void ShowReportLine(std::string_view line, int followingLines) override {
    // The runtime is what follows the last tab. Without a tab, rfind gives npos, and npos + 1
    // wraps to 0, so the whole line would be treated as the figure.
    const std::size_t lastTab = line.rfind('\t');
    Log.push_back("line " + std::string(line.substr(0, lastTab + 1)) + WithoutFigure(line.substr(lastTab + 1)));
    PlainPassView::ShowReportLine(line, followingLines);
  }

  std::vector<std::string> Log;
};

class RunRecorder final : public PassObserver {
 public:
  // Holds copies of what a step reports, so that a test can look at them after the pass has ended.
  struct Run {
    std::string Variant;
    Precision Kind;
    std::uint32_t Passes;
    std::vector<double> Runtimes;
    double Median;
    std::string RuntimeText;
  };
  void StepFinished(const PassStep& step) override {
    const TimedRunOutcome* outcome = step.DetailAs<TimedRunOutcome>();
    // ASSERT leaves the function before the null pointer is used. It also demands that a pass
    // watched by this recorder reports timed runs and nothing else.
    ASSERT_NE(outcome, nullptr);
    Runs.push_back({outcome->Variant, outcome->Kind, outcome->Passes,
                    {outcome->Runtimes.begin(), outcome->Runtimes.end()}, outcome->Median, outcome->RuntimeText});
  }
  std::vector<Run> Runs;
};

class RepeatedPassTest : public testing::Test {
 protected:
  void SetUp() override { ResetCurrentVariants(); }
  void TearDown() override { ResetCurrentVariants(); }
};

TEST_F(RepeatedPassTest, ThePlainPassSelectsStartsShowsAndLinesEachRunInTurn) {
  CallLogWindow plain;
  BenchmarkAllOnce(plain, TestPasses);
  // The calls of the first run in order: the caption and selection come before the start, the
  // runtime edit shows Running with green at 0, and result, runtime and line follow the
  // measurement. The repaint before measuring puts Running on show first.
  const std::vector<std::string> firstRun = {
      "caption Running", "select Single 0", "repaint", "edit 0 Running", "colour 0 0", "repaint",
      "edit 1 0.24968518103872", "edit 0 #", "colour 0 255", "line ArcSin_RTL_IA32_1\tSingle\t#", "repaint"};
  // Guards the next line, where a shorter log would make begin() + 11 run past its end.
  ASSERT_GE(plain.Log.size(), firstRun.size());
  EXPECT_EQ(std::vector<std::string>(plain.Log.begin(), plain.Log.begin() + std::ssize(firstRun)), firstRun);
}

TEST_F(RepeatedPassTest, ThreeRepetitionsTimeEveryRunThriceInTheShuffledOrderAndShowTheMedians) {
  CallLogWindow window;
  RunRecorder recorder;
  const Report report = RunTimedPass(window, BenchmarkAllPlan(3, 7), TestPasses, &recorder);
  // The measuring part: a selection, then a start, for each run of each repetition.
  std::vector<TimedRunSlot> measured;
  std::string selected;
  for (const std::string& call : window.Log) {
    // Remembers the latest selection, and a run counts when Running follows it, so selections made
    // later just to show a line add nothing to the list.
    if (call.starts_with("select ")) selected = call;
    if (call == "edit 0 Running") {
      // For "select Double 2" the last blank is at 13; the word starts at 7, behind "select ", and
      // has 13 - 7 = 6 letters, and the item is what follows the blank.
      const std::size_t blank = selected.rfind(' ');
      const std::string word = selected.substr(7, blank - 7);
      const Precision precision = word == "Single" ? Precision::Single
                                  : word == "Double" ? Precision::Double
                                                     : Precision::Extended;
      measured.push_back({precision, std::stoi(selected.substr(blank + 1))});
    }
  }
  std::vector<TimedRunSlot> expected;
  for (const auto& repetition : InterleavedRunOrder(AllRuns(), 3, 7))
    expected.insert(expected.end(), repetition.begin(), repetition.end());
  EXPECT_EQ(measured, expected);

  // The showing part: a line for every run in the usual order, each with its median.
  const std::vector<TimedRunSlot> usual = AllRuns();
  // One step per run, not per measurement: the observer is told when a run's line is shown, with
  // its three runtimes together.
  ASSERT_EQ(recorder.Runs.size(), usual.size());
  for (std::size_t run = 0; run < usual.size(); ++run) {
    const RunRecorder::Run& made = recorder.Runs[run];
    SCOPED_TRACE(made.Variant + " " + PrecisionWord(made.Kind));
    EXPECT_EQ(made.Kind, usual[run].Kind);
    EXPECT_EQ(made.Variant, ArcSinVariants[usual[run].Item].Name);
    EXPECT_EQ(made.Passes, TestPasses);
    ASSERT_EQ(made.Runtimes.size(), 3u);
    // Exact equality is right here, because the same function is applied to the same values.
    EXPECT_EQ(made.Median, Median(made.Runtimes));
    EXPECT_EQ(made.RuntimeText, RuntimeText(made.Median));
  }
  EXPECT_EQ(std::count_if(window.Log.begin(), window.Log.end(),
                          [](const std::string& call) { return call.starts_with("line "); }),
            BenchmarkAllRunCount);
  // Ordered as the plain pass's report: Extended, Double, Single, each by runtime.
  ASSERT_EQ(report.size(), static_cast<std::size_t>(BenchmarkAllRunCount));
  // Integer division numbers the groups: the first ArcSinVariantCount lines give 0 and so entry 2,
  // Extended; the next group gives Double and the last Single.
  for (int line = 0; line < BenchmarkAllRunCount; ++line)
    EXPECT_EQ(report[line].Kind, AllPassPrecisions[2 - line / ArcSinVariantCount]) << report[line].Text;
  EXPECT_EQ(window.ReportLines(), ReportTexts(report));
  // The button's caption, changed to Running at the start, must be back when the pass ends.
  EXPECT_EQ(window.Log.back(), "caption Benchmark All");
}

TEST_F(RepeatedPassTest, ARunButtonRepeatedShowsOneLineWithTheMedian) {
  CallLogWindow window;
  RunRecorder recorder;
  RunTimedPass(window, RunButtonPlan({Precision::Double, 2}, 4), TestPasses, &recorder);
  // Counts the starts: four measurements, although one outcome and one line come of them.
  EXPECT_EQ(std::count(window.Log.begin(), window.Log.end(), "edit 0 Running"), 4);
  ASSERT_EQ(recorder.Runs.size(), 1u);
  EXPECT_EQ(recorder.Runs[0].Runtimes.size(), 4u);
  EXPECT_EQ(recorder.Runs[0].Median, Median(recorder.Runs[0].Runtimes));
  EXPECT_EQ(window.ReportLines(),
            (std::vector<std::string>{"ArcSin_VAP_IA32_1\tDouble\t" + RuntimeText(recorder.Runs[0].Median)}));
}

TEST_F(RepeatedPassTest, APlainRunTellsTheObserverItsOneRuntime) {
  CallLogWindow window;
  RunRecorder recorder;
  RunButtonOnce(window, Precision::Extended, 0, TestPasses, &recorder);
  ASSERT_EQ(recorder.Runs.size(), 1u);
  EXPECT_EQ(recorder.Runs[0].Runtimes.size(), 1u);
  // The median of one value is that value, so nothing may be rounded on the way.
  EXPECT_EQ(recorder.Runs[0].Median, recorder.Runs[0].Runtimes[0]);
  EXPECT_EQ(recorder.Runs[0].Variant, "ArcSin_RTL_IA32_1");
}

TEST_F(RepeatedPassTest, TheRuntimeShownIsTheHundredthsOfTheSecondsMeasured) {
  for (Precision precision : AllPassPrecisions) {
    for (int item : {0, 2}) {  // the direct call and the pointer
      RecordingWindow window;
      RunRecorder recorder;
      RunButtonOnce(window, precision, item, TestPasses, &recorder);
      ASSERT_EQ(recorder.Runs.size(), 1u);
      const double seconds = recorder.Runs[0].Runtimes.at(0);
      // Zero is allowed, since so few passes may take less time than the clock can tell.
      EXPECT_GE(seconds, 0) << PrecisionWord(precision) << item;
      EXPECT_EQ(RuntimeText(seconds), window.LastEditText(Edit::Runtime)) << PrecisionWord(precision) << item;
    }
  }
}

// A steady machine, pinned, with an optimised build.
NoiseReadings Steady() {
  // Readings that call for no warning, from which a case then changes what it is about. Optimised
  // and Hypervisor are left at their defaults, which therefore must not cause a warning either.
  NoiseReadings readings;
  readings.Governors = {"performance", "performance"};
  // The two settings run in opposite directions: "1" here means that turbo is off, while "0" for
  // Boost means that boost is off.
  readings.NoTurbo = "1";
  readings.Boost = "0";
  readings.LoadAverage = 0.5;
  readings.Processors = 4;
  readings.Pinned = true;
  return readings;
}

struct NoiseCase {
  const char* Name;
  void (*Change)(NoiseReadings&);
  std::vector<std::string> Phrases;  // one per warning, in order; empty for none
};

// The load rows meet at the limit: a quarter of 4 processors is 1.0, which is still fine, while
// 1.04 is above it though the message prints it as 1.0, so the comparison uses the unrounded
// value. Governors are grouped by name, with a warning for each name other than performance, and
// counted against the governors read, not against Processors.
const NoiseCase NoiseCases[] = {
    {"Steady", [](NoiseReadings&) {}, {}},
    {"NothingExposed",
     [](NoiseReadings& r) {
       r.Governors.clear();
       r.NoTurbo.reset();
       r.Boost.reset();
       r.LoadAverage.reset();
     },
     {}},
    {"OnePowersaveGovernor", [](NoiseReadings& r) { r.Governors = {"performance", "powersave"}; },
     {"governor is \"powersave\" on 1 of 2 processors, not \"performance\""}},
    {"TwoOtherGovernors", [](NoiseReadings& r) { r.Governors = {"schedutil", "ondemand", "schedutil"}; },
     {"\"schedutil\" on 2 of 3 processors", "\"ondemand\" on 1 of 3 processors"}},
    {"TurboOn", [](NoiseReadings& r) { r.NoTurbo = "0"; }, {"Turbo is on"}},
    {"BoostOn", [](NoiseReadings& r) { r.Boost = "1"; }, {"boost is on"}},
    {"Hypervisor", [](NoiseReadings& r) { r.Hypervisor = true; }, {"hypervisor"}},
    {"LoadOfAQuarterIsFine", [](NoiseReadings& r) { r.LoadAverage = 1.0; }, {}},
    {"LoadAboveAQuarter", [](NoiseReadings& r) { r.LoadAverage = 1.04; },
     {"load average is 1.0 on 4 processors, above a quarter"}},
    {"NotPinned", [](NoiseReadings& r) { r.Pinned = false; }, {"not pinned", }},
    {"NotOptimised", [](NoiseReadings& r) { r.Optimised = false; }, {"not optimised"}},
    {"AllAtOnce",
     [](NoiseReadings& r) {
       r = NoiseReadings{{"powersave"}, "0", "1", true, 8.0, 1, false, false};
     },
     {"\"powersave\" on 1 of 1 processor,", "Turbo", "boost", "hypervisor", "8.0 on 1 processor,", "not pinned",
      "not optimised"}},
};

class NoiseWarningTest : public testing::TestWithParam<NoiseCase> {};

TEST_P(NoiseWarningTest, OneSentencePerThingThatDisturbs) {
  NoiseReadings readings = Steady();
  GetParam().Change(readings);
  const std::vector<std::string> warnings = NoiseWarnings(readings);
  // The counts must agree first: the loop uses one index for both lists, and a warning too many
  // would otherwise go unnoticed.
  ASSERT_EQ(warnings.size(), GetParam().Phrases.size());
  for (std::size_t i = 0; i < warnings.size(); ++i) {
    EXPECT_NE(warnings[i].find(GetParam().Phrases[i]), std::string::npos) << warnings[i];
    EXPECT_EQ(warnings[i].back(), '.') << warnings[i];
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, NoiseWarningTest, testing::ValuesIn(NoiseCases),
                         [](const auto& row) { return std::string(row.param.Name); });

TEST(NoiseWarnings, ThisMachineIsReadAsItIs) {
  // Whether the thread is pinned is told by the caller, not read from the machine. The other
  // checks ask just for what holds on any machine, since its governors and load are not known
  // here.
  const NoiseReadings pinned = ReadNoiseReadings(true), unpinned = ReadNoiseReadings(false);
  EXPECT_TRUE(pinned.Pinned);
  EXPECT_FALSE(unpinned.Pinned);
  EXPECT_GE(pinned.Processors, 1u);
  EXPECT_EQ(pinned.Optimised, TimedLoopsAreOptimised());
}

}  // namespace
