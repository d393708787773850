/*
 * Checks the timed passes and the report they build, from the bit patterns of the inputs to the
 * order of the lines. The TimedRunTest cases run a pass against a window that records its texts,
 * colours, progress and report lines, then compare that record with the Report the pass returns.
 * The ordering cases make report lines by hand, so their figures are fixed, and put them through
 * both SortReport and LiveReport, which must agree. LiveReport also takes in lines that an earlier
 * one put in the same window, so the order of calls on one window matters.
 */
#include "PassProgress.h"
#include "RecordingWindow.h"
#include "ReportOrdering.h"
#include "ReportText.h"
#include "TimedPassTestSupport.h"
#include "TimedRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace {

// Its average is 0, far from the 0.2496... of the real routines, so the shown result tells whether
// a run went through the pointer.
long double ARCSIN_CALL ZeroArcSinSingle(float) { return 0; }

// Few passes: the tool itself always makes BenchmarkLoopCount.
constexpr std::uint32_t TestPasses = 1000;

struct InputBits {
  // The top bit is the sign and the rest an exponent biased by 16383. 0xBFFB is negative with
  // exponent 0x3FFB, or -4; with a significand of 1.6 that gives -1.6 / 16 = -0.1.
  std::uint16_t ExtendedExponent;
  // Unlike the other two formats, this one stores the leading 1 bit, so 0.5 has the significand
  // 0x8000000000000000 and not 0.
  std::uint64_t ExtendedSignificand;
  std::uint64_t Double;
  std::uint32_t Single;
};

// Sign-and-exponent word and significand, as the x87 format stores them.
constexpr InputBits ExpectedInputBits[BenchmarkSlotCount] = {
    {0xBFFB, 0xCCCCCCCCCCCCCCCD, 0xBFB999999999999A, 0xBDCCCCCD},
    {0xBFFC, 0xCCCCCCCCCCCCCCCD, 0xBFC999999999999A, 0xBE4CCCCD},
    {0xBFFD, 0x999999999999999A, 0xBFD3333333333333, 0xBE99999A},
    {0x3FFD, 0xCCCCCCCCCCCCCCCD, 0x3FD999999999999A, 0x3ECCCCCD},
    {0x3FFE, 0x8000000000000000, 0x3FE0000000000000, 0x3F000000},
    {0x3FFE, 0x999999999999999A, 0x3FE3333333333333, 0x3F19999A},
    {0x3FFE, 0xB333333333333333, 0x3FE6666666666666, 0x3F333333},
};

// Compares bits because a value that took a detour through a narrower type would still look right
// when printed. A double widened to extended has zeros in its low 11 significand bits; the
// expected ...CCCD does not, so the extended inputs must be rounded to 64 bits directly.
TEST(BenchmarkInputs, HaveTheExactBitPatterns) {
  for (std::size_t slot = 0; slot < BenchmarkSlotCount; ++slot) {
    SCOPED_TRACE(slot);
    const BenchmarkInput& input = BenchmarkInputValues[slot];
    std::uint64_t significand, doubleBits;
    std::uint16_t exponent;
    std::uint32_t singleBits;
    std::memcpy(&significand, &input.Extended, 8);
    // The sign and exponent follow the eight significand bytes. Only these ten bytes are compared,
    // since any padding after them has no defined content.
    std::memcpy(&exponent, reinterpret_cast<const char*>(&input.Extended) + 8, 2);
    std::memcpy(&doubleBits, &input.Double, 8);
    std::memcpy(&singleBits, &input.Single, 4);
    EXPECT_EQ(exponent, ExpectedInputBits[slot].ExtendedExponent);
    EXPECT_EQ(significand, ExpectedInputBits[slot].ExtendedSignificand);
    EXPECT_EQ(doubleBits, ExpectedInputBits[slot].Double);
    EXPECT_EQ(singleBits, ExpectedInputBits[slot].Single);
  }
}

TEST(RuntimeText, HundredthsOfTheElapsedSeconds) {
  // 1.234 s is 123.4 hundredths and loses its fraction. The text has no decimal point, which the
  // digit check on the report lines below relies on.
  EXPECT_EQ(RuntimeText(1.234), "123");
  EXPECT_EQ(RuntimeText(12.5), "1250");
  EXPECT_EQ(RuntimeText(0), "0");
  // The arguments are a start and an end in nanoseconds: 3.54e9 - 1.0e9 = 2.54e9, or 2.54 s.
  EXPECT_EQ(ElapsedSeconds(1'000'000'000, 3'540'000'000), 2.54);
}

using TimedRunTest = RecordingWindowTest;

TEST_F(TimedRunTest, EveryRunShowsTheAverageOfTheSevenResults) {
  for (Precision precision : AllPassPrecisions) {
    for (int item = 0; item < ArcSinVariantCount; ++item) {
      RunButtonOnce(window, precision, item, TestPasses);
      // The arcsines of -0.1, -0.2, -0.3, 0.4, 0.5, 0.6 and 0.7 add up to about 1.747796, and a
      // seventh of that is 0.249685. Single has a text of its own because its inputs are already
      // rounded to float, which shows from the eighth decimal on.
      const char* expected = precision == Precision::Single ? "0.24968518103872" : "0.249685175871791";
      EXPECT_EQ(window.LastEditText(Edit::Result), expected) << PrecisionWord(precision) << item;
    }
  }
  ASSERT_EQ(window.ReportLines().size(), static_cast<std::size_t>(BenchmarkAllRunCount));
  for (const std::string& line : window.ReportLines()) {
    const std::string runtime = line.substr(line.rfind('\t') + 1);
    // The check for an empty text is needed because all_of is true of an empty range.
    EXPECT_TRUE(!runtime.empty() && std::all_of(runtime.begin(), runtime.end(), ::isdigit)) << line;
  }
}

TEST_F(TimedRunTest, ShowsRunningOnBlueThenTheRuntimeOnLime) {
  const Report report = RunButtonOnce(window, Precision::Extended, 0, TestPasses);
  const auto& texts = window.EditTexts[Edit::Runtime];
  // Stops the test here if the count is wrong, since texts[1] is read below.
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0], "Running");
  EXPECT_EQ(window.EditColours[Edit::Runtime], (std::vector<Colour>{ColourBlue, ColourLime}));
  ASSERT_EQ(report.size(), 1u);
  EXPECT_EQ(report[0].Variant, "ArcSin_RTL_IA32_1");
  EXPECT_EQ(report[0].Kind, Precision::Extended);
  EXPECT_EQ(RuntimeText(*RuntimeFigure(report[0])), texts[1]);
  EXPECT_EQ(report[0].Text, "ArcSin_RTL_IA32_1\tExtended\t" + texts[1]);
  EXPECT_EQ(window.ReportLines(), ReportTexts(report));
  EXPECT_EQ(window.Repaints, 3);
}

// The pointer answers 0 for the item the routine stands in for.
TEST_F(TimedRunTest, DirectRunIgnoresThePointerAndPointerRunUsesIt) {
  for (int item : {0, 1}) {
    const ScopedStandInRoutine<float> zero(item, ZeroArcSinSingle);
    RunButtonOnce(window, Precision::Single, item, TestPasses);
    EXPECT_EQ(window.LastEditText(Edit::Result), item == 0 ? "0.24968518103872" : "0") << item;
  }
  // rfind from position 0 can match only at the start, so this is a prefix test that leaves out
  // the varying runtime.
  EXPECT_EQ(window.ReportLines().front().rfind("ArcSin_RTL_IA32_1\tSingle\t", 0), 0u);
}

TEST_F(TimedRunTest, PointerRunNamesTheItemAndShowsItSelected) {
  RunButtonOnce(window, Precision::Double, 2, TestPasses);
  EXPECT_EQ(window.ReportLines().back().rfind("ArcSin_VAP_IA32_1\tDouble\t", 0), 0u);
  EXPECT_EQ(window.ShownSelectedVariant(Precision::Double), 2);
  // Valid items end at ArcSinVariantCount - 1. The refused run must leave no line, so the count
  // below stays at 1.
  EXPECT_THROW(RunButtonOnce(window, Precision::Double, ArcSinVariantCount, TestPasses), std::out_of_range);
  EXPECT_EQ(window.ReportLines().size(), 1u);
}

TEST_F(TimedRunTest, NoPassesLeavesTheUnwrittenResults) {
  RunButtonOnce(window, Precision::Extended, 0, 0);
  // No real average can look like this, as an arcsine is never beyond about 1.5708.
  EXPECT_EQ(window.LastEditText(Edit::Result), "999999");
}

// A line of a report to order: its variant, precision and figure.
struct OrderedLine {
  const char* Variant;
  Precision Kind;
  // Serves as the runtime of a timed line or the ratio of a comparison line, so one table covers
  // both kinds.
  double Figure;
};

struct OrderCase {
  // Becomes part of the GoogleTest case name, so it must be unique and hold only letters, digits
  // and underscores.
  const char* Name;
  std::vector<OrderedLine> Lines;  // in the order they come
  std::vector<std::string> Order;  // the variants in the report's order
};

constexpr Precision E = Precision::Extended, D = Precision::Double, S = Precision::Single;

// The expected order is Extended, Double, Single, then rising figures, with ties left as they
// came. In the case of equal figures, c and f lead as the Double lines, d follows with 6, and a, b
// and e keep their order at 7.
const OrderCase OrderCases[] = {
    {"Empty", {}, {}},
    {"OneLine", {{"a", D, 5}}, {"a"}},
    {"SlowerAboveFaster", {{"a", D, 2.5}, {"b", D, 1.2}}, {"b", "a"}},
    {"ExtendedThenDoubleThenSingle", {{"s", S, 1}, {"d", D, 3}, {"e", E, 2}}, {"e", "d", "s"}},
    {"PrecisionBeforeFigure", {{"a", S, 0.5}, {"b", D, 0.9}}, {"b", "a"}},
    {"EqualFiguresKeepTheOrderTheyCameIn",
     {{"a", S, 7}, {"b", S, 7}, {"c", D, 7}, {"d", S, 6}, {"e", S, 7}, {"f", D, 7}},
     {"c", "f", "d", "a", "b", "e"}},
    {"AllThreeReversed",
     {{"s2", S, 2}, {"s1", S, 1}, {"d2", D, 2}, {"d1", D, 1}, {"e2", E, 2}, {"e1", E, 1}},
     {"e1", "e2", "d1", "d2", "s1", "s2"}},
    // A figure that is no number goes last, and leaves the order sound.
    {"NotANumberLast", {{"a", D, std::numeric_limits<double>::quiet_NaN()}, {"b", D, 2}, {"c", D, 1}},
     {"c", "b", "a"}},
};

// The case's lines as a timed pass's or a comparison's.
std::vector<ReportLine> TimedRunLines(const OrderCase& row) {
  std::vector<ReportLine> lines;
  for (const OrderedLine& line : row.Lines)
    lines.push_back(TimedRunReportLine(line.Variant, line.Kind, line.Figure, std::to_string(line.Figure)));
  return lines;
}

// The figure goes into the first of the five numbers, the ratio, which is the one RatioFigure has
// to find; the others stay 0 and must not affect the order.
std::vector<ReportLine> ComparisonLines(const OrderCase& row) {
  std::vector<ReportLine> lines;
  for (const OrderedLine& line : row.Lines)
    lines.push_back(ComparisonReportLine(line.Variant, line.Kind, {line.Figure, 0, 0, 0, 0}, "same"));
  return lines;
}

std::vector<std::string> Variants(const Report& report) {
  std::vector<std::string> variants;
  for (const ReportLine& line : report) variants.push_back(line.Variant);
  return variants;
}

class ReportOrderTest : public testing::TestWithParam<OrderCase> {};

TEST_P(ReportOrderTest, ByPrecisionThenByRuntimeOrRatio) {
  const struct {
    ReportFigure Figure;
    std::vector<ReportLine> (*Lines)(const OrderCase&);
  } kinds[] = {{RuntimeFigure, TimedRunLines}, {RatioFigure, ComparisonLines}};
  for (const auto& kind : kinds) {
    // Lines are made afresh for each use, because SortReport reorders them in place and the loop
    // below moves them away.
    Report sorted = kind.Lines(GetParam());
    SortReport(sorted, kind.Figure);
    EXPECT_EQ(Variants(sorted), GetParam().Order);

    // Shown as they come, every line at its place, in the whole report
    // the window shows: a check's line shown before keeps its place at
    // the head of its precision.
    RecordingWindow window;
    LiveReport(window).Add(CheckReportLine("earlier", Precision::Single, {true, 0}));
    // Starts on a window that already holds a line, so its Lines() include that one too.
    LiveReport live(window, kind.Figure);
    for (ReportLine& line : kind.Lines(GetParam())) {
      live.Add(std::move(line));
      EXPECT_EQ(window.ReportLines(), ReportTexts(live.Lines()));
    }
    std::vector<std::string> shown = Variants(live.Lines());
    const auto earlier = std::ranges::find(shown, "earlier");
    // Must come before the erase below, which may not be given the end iterator.
    ASSERT_NE(earlier, shown.end());
    const auto firstSingle = std::ranges::find(live.Lines(), Precision::Single, &ReportLine::Kind);
    // With equal figures, the Double lines c and f take places 0 and 1, so the earlier line must
    // stand at 2, ahead of d.
    EXPECT_EQ(earlier - shown.begin(), firstSingle - live.Lines().begin());
    shown.erase(earlier);
    EXPECT_EQ(shown, GetParam().Order);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, ReportOrderTest, testing::ValuesIn(OrderCases),
                         [](const auto& row) { return std::string(row.param.Name); });

TEST(LiveReport, WithoutAFigureKeepsTheOrderTheLinesCameIn) {
  RecordingWindow window;
  LiveReport live(window);
  for (const char* variant : {"b", "a", "c"}) live.Add(TimedRunReportLine(variant, Precision::Single, 1, "100"));
  EXPECT_EQ(Variants(live.Lines()), (std::vector<std::string>{"b", "a", "c"}));
  EXPECT_EQ(window.ReportLines(), ReportTexts(live.Lines()));
}

// A Run button's lines and a check's, shown before Benchmark All, are
// ordered with its lines: the timed ones by runtime within their precision,
// the check's in its place; the view shows each step's whole order.
TEST(LiveReport, OrdersTheLinesShownBeforeThePassWithItsOwn) {
  RecordingWindow window;
  LiveReport earlier(window);
  earlier.Add(TimedRunReportLine("single run", Precision::Single, 3, "3"));
  earlier.Add(TimedRunReportLine("double run", Precision::Double, 1, "1"));
  earlier.Add(CheckReportLine("double check", Precision::Double, {true, 0}));
  LiveReport live(window, RuntimeFigure);
  // Adding one Extended line also regroups the earlier ones: the single run came first but now
  // goes last.
  live.Add(TimedRunReportLine("extended", Precision::Extended, 2, "2"));
  EXPECT_EQ(Variants(live.Lines()), (std::vector<std::string>{"extended", "double run", "double check", "single run"}));
  EXPECT_EQ(window.ReportLines(), ReportTexts(live.Lines()));
  // A runtime of 1 goes above the earlier single run's 3, although it was added later.
  live.Add(TimedRunReportLine("single", Precision::Single, 1, "1"));
  EXPECT_EQ(Variants(live.Lines()),
            (std::vector<std::string>{"extended", "double run", "double check", "single", "single run"}));
  EXPECT_EQ(window.ReportLines(), ReportTexts(live.Lines()));
}

void ExpectGroupedAndOrdered(const Report& report, std::size_t perPrecision) {
  const Precision order[] = {Precision::Extended, Precision::Double, Precision::Single};
  // Keeps i / perPrecision within the three entries of order. A failed ASSERT leaves only this
  // function, and the calling test goes on.
  ASSERT_EQ(report.size(), 3 * perPrecision);
  for (std::size_t i = 0; i < report.size(); ++i) {
    EXPECT_EQ(report[i].Kind, order[i / perPrecision]) << report[i].Text;
    // The first line of a group follows a line of another precision, whose runtime has no bearing
    // on it.
    if (i % perPrecision != 0) {
      EXPECT_LE(*RuntimeFigure(report[i - 1]), *RuntimeFigure(report[i])) << report[i].Text;
    }
  }
}

TEST_F(TimedRunTest, BenchmarkAllTimesEveryRunAndOrdersItsReport) {
  const Report first = BenchmarkAllOnce(window, 200'000);
  ExpectGroupedAndOrdered(first, ArcSinVariantCount);
  for (const ReportLine& line : first) {
    EXPECT_EQ(line.Text, BenchmarkLine(line.Variant, line.Kind, RuntimeText(*RuntimeFigure(line))));
    EXPECT_EQ(std::ranges::count(first, line.Variant, &ReportLine::Variant), 3) << line.Variant;
  }
  EXPECT_EQ(window.ReportLines(), ReportTexts(first));
  EXPECT_EQ(window.ButtonCaptions[Button::BenchmarkAll], (std::vector<std::string>{"Running", "Benchmark All"}));
  for (Precision precision : AllPassPrecisions)
    EXPECT_EQ(window.ShownSelectedVariant(precision), ArcSinVariantCount - 1);

  // A second pass orders the first's lines with its own: its report, and
  // so its result file's block, holds both, as the window shows them.
  const Report second = BenchmarkAllOnce(window, 200'000);
  ExpectGroupedAndOrdered(second, 2 * ArcSinVariantCount);
  EXPECT_EQ(window.ReportLines(), ReportTexts(second));
}

TEST_F(TimedRunTest, BenchmarkAllShowsHowManyRunsAreMadeAndStopsBeforeTheNextWhenAsked) {
  BenchmarkAllOnce(window, TestPasses);
  // One more entry than there are runs, because progress is shown at 0 done as well as after the
  // last run.
  ASSERT_EQ(window.Progress.size(), BenchmarkAllRunCount + 1u);
  for (int done = 0; done <= BenchmarkAllRunCount; ++done)
    EXPECT_EQ(window.Progress[done], (RecordingWindow::ProgressShown{Button::BenchmarkAll, done, BenchmarkAllRunCount}));

  RecordingWindow stopping;
  // The pass asks before each run, so the third question comes after two runs and leaves two
  // lines.
  stopping.CancelAtQuestion = 3;
  EXPECT_THROW(BenchmarkAllOnce(stopping, TestPasses), PassCancelled);  // what it showed stays
  EXPECT_EQ(stopping.ReportLines().size(), 2u);
}

// A repeated Run button's run stops between two repetitions, before its
// line, and shows no progress: the window shows that of "All" passes only.
TEST_F(TimedRunTest, ARepeatedRunAskedToStopEndsBetweenRepetitionsWithoutALine) {
  // The second question falls between the first and second of three repetitions. The first has
  // already coloured the runtime, but the report line would come only after the third.
  window.CancelAtQuestion = 2;
  EXPECT_THROW(RunTimedPass(window, RunButtonPlan({Precision::Double, 1}, 3), TestPasses, nullptr), PassCancelled);
  EXPECT_TRUE(window.ReportLines().empty());
  EXPECT_EQ(window.EditColours[Edit::Runtime],
            (std::vector<Colour>{ColourBlue, ColourLime}));  // one repetition, measured and shown
  EXPECT_TRUE(window.Progress.empty());
}

TEST_F(TimedRunTest, BenchmarkAllAfterAValidationLineLeavesItAboveItsReport) {
  const std::string validation = "ArcSin_QX_IA32_1\tDouble\tPassed\tMaxError : 1.107E-0016";
  // Goes straight to the window and not through a LiveReport, so the pass does not order it with
  // its own lines: the returned report lacks it, and the window holds one line more.
  window.ShowReportLine(validation, 0);
  const Report report = BenchmarkAllOnce(window, TestPasses);
  ASSERT_EQ(report.size(), static_cast<std::size_t>(BenchmarkAllRunCount));
  ASSERT_EQ(window.ReportLines().size(), BenchmarkAllRunCount + 1u);
  EXPECT_EQ(window.ReportLines().front(), validation);
  EXPECT_EQ(window.ButtonCaptions[Button::BenchmarkAll].back(), "Benchmark All");
}

}  // namespace
