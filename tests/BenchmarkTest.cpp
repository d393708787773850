#include "PassProgress.h"
#include "RecordingWindow.h"
#include "ReportOrdering.h"
#include "TimedPassTestSupport.h"
#include "TimedRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace {

long double ARCSIN_CALL ZeroArcSinSingle(float) { return 0; }

// Few passes: the tool itself always makes BenchmarkLoopCount.
constexpr std::uint32_t TestPasses = 1000;

struct InputBits {
  std::uint16_t ExtendedExponent;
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

TEST(BenchmarkInputs, HaveTheExactBitPatterns) {
  for (std::size_t slot = 0; slot < BenchmarkSlotCount; ++slot) {
    SCOPED_TRACE(slot);
    const BenchmarkInput& input = BenchmarkInputValues[slot];
    std::uint64_t significand, doubleBits;
    std::uint16_t exponent;
    std::uint32_t singleBits;
    std::memcpy(&significand, &input.Extended, 8);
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
  EXPECT_EQ(RuntimeText(1.234), "123");
  EXPECT_EQ(RuntimeText(12.5), "1250");
  EXPECT_EQ(RuntimeText(0), "0");
  EXPECT_EQ(ElapsedSeconds(1'000'000'000, 3'540'000'000), 2.54);
}

using TimedRunTest = RecordingWindowTest;

TEST_F(TimedRunTest, EveryRunShowsTheAverageOfTheSevenResults) {
  for (Precision precision : AllPassPrecisions) {
    for (int item = 0; item < ArcSinVariantCount; ++item) {
      window.SetSelectedItemIndex(precision, item);
      RunButtonOnce(window, precision, TestPasses);
      const char* expected = precision == Precision::Single ? "0.24968518103872" : "0.249685175871791";
      EXPECT_EQ(window.LastEditText(Edit::Result), expected) << PrecisionWord(precision) << item;
    }
  }
  ASSERT_EQ(window.ReportLines().size(), static_cast<std::size_t>(BenchmarkAllRunCount));
  for (const std::string& line : window.ReportLines()) {
    const std::string runtime = line.substr(line.rfind('\t') + 1);
    EXPECT_TRUE(!runtime.empty() && std::all_of(runtime.begin(), runtime.end(), ::isdigit)) << line;
  }
}

TEST_F(TimedRunTest, ShowsRunningOnBlueThenTheRuntimeOnLime) {
  RunButtonOnce(window, Precision::Extended, TestPasses);
  const auto& texts = window.EditTexts[Edit::Runtime];
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0], "Running");
  EXPECT_EQ(window.EditColours[Edit::Runtime], (std::vector<Colour>{ColourBlue, ColourLime}));
  EXPECT_EQ(window.ReportLines(), (std::vector<std::string>{"ArcSin_RTL_IA32_1\tExtended\t" + texts[1]}));
  EXPECT_EQ(window.Repaints, 3);
}

TEST_F(TimedRunTest, DirectRunIgnoresThePointerAndPointerRunUsesIt) {
  ArcSinSingleFunc = ZeroArcSinSingle;  // the group still shows item 0
  RunButtonOnce(window, Precision::Single, TestPasses);
  EXPECT_EQ(window.LastEditText(Edit::Result), "0.24968518103872");
  EXPECT_EQ(window.ReportLines().back().rfind("ArcSin_RTL_IA32_1\tSingle\t", 0), 0u);
  window.SetSelectedItemIndex(Precision::Single, 1);
  ArcSinSingleFunc = ZeroArcSinSingle;  // behind the selection's back
  RunButtonOnce(window, Precision::Single, TestPasses);
  EXPECT_EQ(window.LastEditText(Edit::Result), "0");
}

TEST_F(TimedRunTest, PointerRunNamesTheSelectedItem) {
  window.SetSelectedItemIndex(Precision::Double, 2);
  RunButtonOnce(window, Precision::Double, TestPasses);
  EXPECT_EQ(window.ReportLines().back().rfind("ArcSin_VAP_IA32_1\tDouble\t", 0), 0u);
}

TEST_F(TimedRunTest, NoPassesLeavesTheUnwrittenResults) {
  RunButtonOnce(window, Precision::Extended, 0);
  EXPECT_EQ(window.LastEditText(Edit::Result), "999999");
}

TEST(NthTabPos, FindsTheNthOccurrenceFromOne) {
  EXPECT_EQ(NthTabPos("a\tb\tc", '\t', 1), 2);
  EXPECT_EQ(NthTabPos("a\tb\tc", '\t', 2), 4);
  EXPECT_EQ(NthTabPos("a\tb", '\t', 2), -1);
  EXPECT_EQ(NthTabPos("", '\t', 1), -1);
  EXPECT_EQ(NthTabPos("\t", '\t', 0), -1);
}

struct SortCase {
  const char* Name;
  std::vector<std::string> Lines;
  std::vector<std::string> ByPrecision;
  std::vector<std::string> ByRuntime;  // the runtime sort on the original lines
};

const std::string Validation = "ArcSin_QX_IA32_1\tDouble\tPassed\tMaxError : 1.107E-0016";

const SortCase SortCases[] = {
    {"Empty", {}, {}, {}},
    {"OneLine", {"a\tDouble\t5"}, {"a\tDouble\t5"}, {"a\tDouble\t5"}},
    {"SlowerDoubleAboveFaster", {"a\tDouble\t250", "b\tDouble\t120"}, {"a\tDouble\t250", "b\tDouble\t120"},
     {"b\tDouble\t120", "a\tDouble\t250"}},
    {"SingleAboveExtended", {"a\tSingle\t500", "b\tExtended\t100"}, {"b\tExtended\t100", "a\tSingle\t500"},
     {"a\tSingle\t500", "b\tExtended\t100"}},
    {"EqualRuntimesKeepTheirOrder", {"a\tSingle\t7", "b\tSingle\t7"}, {"a\tSingle\t7", "b\tSingle\t7"},
     {"a\tSingle\t7", "b\tSingle\t7"}},
    {"AllThreeReversed",
     {"s2\tSingle\t2", "s1\tSingle\t1", "d2\tDouble\t2", "d1\tDouble\t1", "e2\tExtended\t2", "e1\tExtended\t1"},
     {"e2\tExtended\t2", "e1\tExtended\t1", "d2\tDouble\t2", "d1\tDouble\t1", "s2\tSingle\t2", "s1\tSingle\t1"},
     {"s1\tSingle\t1", "s2\tSingle\t2", "d1\tDouble\t1", "d2\tDouble\t2", "e1\tExtended\t1", "e2\tExtended\t2"}},
    {"UnknownPrecisionWordStays", {"a\tSingle\t1", "b\tsingle\t1", "c\tExtended\t1"},
     {"a\tSingle\t1", "b\tsingle\t1", "c\tExtended\t1"}, {"a\tSingle\t1", "b\tsingle\t1", "c\tExtended\t1"}},
    // A validation line is never exchanged by the runtime sort, and raises nothing.
    {"ValidationLineAmongRuns", {"a\tDouble\t300", Validation, "b\tDouble\t100", "c\tDouble\t50"},
     {"a\tDouble\t300", Validation, "b\tDouble\t100", "c\tDouble\t50"},
     {"a\tDouble\t300", Validation, "c\tDouble\t50", "b\tDouble\t100"}},
};

class SortTest : public testing::TestWithParam<SortCase> {};

TEST_P(SortTest, BothOrders) {
  RecordingWindow byPrecision, byRuntime;
  for (const std::string& line : GetParam().Lines) {
    byPrecision.AppendReportLine(line);
    byRuntime.AppendReportLine(line);
  }
  SortReportByPrecision(byPrecision);
  EXPECT_EQ(byPrecision.ReportLines(), GetParam().ByPrecision);
  SortReportByRuntime(byRuntime);
  EXPECT_EQ(byRuntime.ReportLines(), GetParam().ByRuntime);
}

INSTANTIATE_TEST_SUITE_P(Cases, SortTest, testing::ValuesIn(SortCases),
                         [](const auto& row) { return std::string(row.param.Name); });

struct RatioSortCase {
  const char* Name;
  std::vector<std::string> Lines, Sorted;
};

const RatioSortCase RatioSortCases[] = {
    {"FastestFirst", {"a\tDouble\tRatio : 1.00000\tSame : 0.00 %", "b\tDouble\tRatio : 0.99000\tFaster : 1.00 %"},
     {"b\tDouble\tRatio : 0.99000\tFaster : 1.00 %", "a\tDouble\tRatio : 1.00000\tSame : 0.00 %"}},
    {"EqualRatiosKeepTheirOrder", {"a\tSingle\tRatio : 1.5", "b\tSingle\tRatio : 1.5"},
     {"a\tSingle\tRatio : 1.5", "b\tSingle\tRatio : 1.5"}},
    {"ByValueNotByText", {"a\tSingle\tRatio : 9.5", "b\tSingle\tRatio : 10.25"},
     {"a\tSingle\tRatio : 9.5", "b\tSingle\tRatio : 10.25"}},
    {"NeverAcrossPrecisions", {"a\tSingle\tRatio : 1.2", "b\tDouble\tRatio : 0.9"},
     {"a\tSingle\tRatio : 1.2", "b\tDouble\tRatio : 0.9"}},
    // A benchmark line is no comparison line, whatever its runtime.
    {"OtherLinesStay", {"a\tDouble\tRatio : 1.1", "x\tDouble\t0", "b\tDouble\tRatio : 0.9", Validation},
     {"a\tDouble\tRatio : 1.1", "x\tDouble\t0", "b\tDouble\tRatio : 0.9", Validation}},
};

class RatioSortTest : public testing::TestWithParam<RatioSortCase> {};

TEST_P(RatioSortTest, ComparisonLinesOfAPrecisionByIncreasingRatio) {
  RecordingWindow window;
  for (const std::string& line : GetParam().Lines) window.AppendReportLine(line);
  SortReportByRatio(window);
  EXPECT_EQ(window.ReportLines(), GetParam().Sorted);
}

INSTANTIATE_TEST_SUITE_P(Cases, RatioSortTest, testing::ValuesIn(RatioSortCases),
                         [](const auto& row) { return std::string(row.param.Name); });

// Runtime of a benchmark line.
double Runtime(const std::string& line) { return std::stod(line.substr(line.rfind('\t') + 1)); }

void ExpectGroupedAndOrdered(const std::vector<std::string>& lines, std::size_t perPrecision) {
  const char* order[] = {"\tExtended\t", "\tDouble\t", "\tSingle\t"};
  ASSERT_EQ(lines.size(), 3 * perPrecision);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_NE(lines[i].find(order[i / perPrecision]), std::string::npos) << lines[i];
    if (i % perPrecision != 0) {
      EXPECT_LE(Runtime(lines[i - 1]), Runtime(lines[i])) << lines[i];
    }
  }
}

TEST_F(TimedRunTest, BenchmarkAllTimesEveryRunAndKeepsThemSorted) {
  BenchmarkAllOnce(window, 200'000);
  ExpectGroupedAndOrdered(window.ReportLines(), ArcSinVariantCount);
  for (const ArcSinVariant& variant : ArcSinVariants)
    EXPECT_EQ(std::count_if(window.ReportLines().begin(), window.ReportLines().end(),
                            [&](const std::string& line) { return line.rfind(variant.Name, 0) == 0; }),
              3);
  EXPECT_EQ(window.ButtonCaptions[Button::BenchmarkAll], (std::vector<std::string>{"Running", "Benchmark All"}));
  for (Precision precision : AllPassPrecisions) EXPECT_EQ(window.SelectedItemIndex(precision), ArcSinVariantCount - 1);

  BenchmarkAllOnce(window, 200'000);
  ExpectGroupedAndOrdered(window.ReportLines(), 2 * ArcSinVariantCount);
}

TEST_F(TimedRunTest, BenchmarkAllShowsHowManyRunsAreMadeAndStopsBeforeTheNextWhenAsked) {
  BenchmarkAllOnce(window, TestPasses);
  ASSERT_EQ(window.Progress.size(), BenchmarkAllRunCount + 1u);
  for (int done = 0; done <= BenchmarkAllRunCount; ++done)
    EXPECT_EQ(window.Progress[done], (RecordingWindow::ProgressShown{Button::BenchmarkAll, done, BenchmarkAllRunCount}));

  RecordingWindow stopping;
  stopping.CancelAtQuestion = 3;
  EXPECT_THROW(BenchmarkAllOnce(stopping, TestPasses), PassCancelled);
  EXPECT_EQ(stopping.ReportLines().size(), 2u);
}

// A repeated Run button's run stops between two repetitions, before its
// line, and shows no progress: the window shows that of "All" passes only.
TEST_F(TimedRunTest, ARepeatedRunAskedToStopEndsBetweenRepetitionsWithoutALine) {
  window.CancelAtQuestion = 2;
  EXPECT_THROW(RunTimedPass(window, RunButtonPlan({Precision::Double, 1}, 3), TestPasses, nullptr), PassCancelled);
  EXPECT_TRUE(window.ReportLines().empty());
  EXPECT_EQ(window.EditColours[Edit::Runtime],
            (std::vector<Colour>{ColourBlue, ColourLime}));  // one repetition, measured and shown
  EXPECT_TRUE(window.Progress.empty());
}

TEST_F(TimedRunTest, BenchmarkAllAfterAValidationLineRunsToTheEnd) {
  window.AppendReportLine(Validation);
  BenchmarkAllOnce(window, TestPasses);
  ASSERT_EQ(window.ReportLines().size(), BenchmarkAllRunCount + 1u);
  EXPECT_EQ(window.ButtonCaptions[Button::BenchmarkAll].back(), "Benchmark All");
}

}  // namespace
