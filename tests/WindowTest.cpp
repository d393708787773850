/*
 * Checks the functions that turn numbers into the window's texts, axes, colours and scale, mostly
 * as tables of rows with the exact outcome expected. A row type holds the inputs and the outcome,
 * a parameterised test makes one call per row, and the suite beneath it supplies the rows, so a
 * new case is usually a new row. The comparison rows also feed the pane's test, which reads one by
 * its index. Only the chart extent and the recording window keep state between calls, and there
 * the order of calls is part of what is checked.
 */
#include "ChartExtent.h"
#include "RecordingWindow.h"
#include "ReportText.h"
#include "TextContrast.h"
#include "Variants.h"
#include "WindowScale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace {

// Shared by the exponent and the general notation. The value is a long double because the rows
// reach 1E-4932, which a double would turn into zero.
struct FormatCase {
  long double Value;
  const char* Separator;
  const char* Expected;
};

class ExponentNotation : public testing::TestWithParam<FormatCase> {};

// The exponent has to be settled after rounding: 9.99951 at three decimals becomes 10.000, so the
// text must move up to 1.000 with E-0016 instead of E-0017. The exponent keeps its sign and four
// digits even for zero, which gives fields of equal width.
TEST_P(ExponentNotation, FourSignificantDigitsAndAFourDigitExponent) {
  EXPECT_EQ(FormatExponentNotation(GetParam().Value, GetParam().Separator), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, ExponentNotation,
                         testing::Values(FormatCase{1.5E-19L, ".", "1.500E-0019"},
                                         FormatCase{0, ".", "0.000E+0000"},
                                         FormatCase{1.0843E-19L, ".", "1.084E-0019"},
                                         FormatCase{8.74227766E-8L, ".", "8.742E-0008"},
                                         FormatCase{9.99951E-17L, ".", "1.000E-0016"},  // rounds up a decade
                                         FormatCase{2.5E+3L, ".", "2.500E+0003"},
                                         FormatCase{1.5E-19L, ",", "1,500E-0019"},
                                         FormatCase{1E-4932L, ".", "1.000E-4932"}));

class GeneralNotation : public testing::TestWithParam<FormatCase> {};

// Values from 0.0001 up to but not including 1E15 are written plainly, others with an exponent
// that has neither padding nor a plus sign. Rounding is to fifteen significant digits, so
// 1234567890123456789 ends in ...12346E18. A NaN is checked through its text, since it would not
// compare equal to itself as a number.
TEST_P(GeneralNotation, FifteenDigitsWithoutTrailingZeros) {
  EXPECT_EQ(FormatGeneralNotation(GetParam().Value, GetParam().Separator), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GeneralNotation,
    testing::Values(FormatCase{0, ".", "0"}, FormatCase{1.5E-19L, ".", "1.5E-19"},
                    FormatCase{1E-19L, ".", "1E-19"},
                    FormatCase{0.2496851758717912L, ".", "0.249685175871791"},
                    FormatCase{0.2496851758717912L, ",", "0,249685175871791"},
                    FormatCase{0.0001L, ".", "0.0001"},              // lowest plain value
                    FormatCase{0.00009999L, ".", "9.999E-5"},
                    FormatCase{999999, ".", "999999"},
                    FormatCase{123456789012345.0L, ".", "123456789012345"},  // highest plain decade
                    FormatCase{1E15L, ".", "1E15"},
                    FormatCase{1234567890123456789.0L, ".", "1.23456789012346E18"},
                    FormatCase{-2.5L, ".", "-2.5"}, FormatCase{1.25E-3L, ".", "0.00125"},
                    FormatCase{std::numeric_limits<long double>::quiet_NaN(), ".", "NAN"}));

// Rounds instead of cutting off, so 0.6 gives 1, and puts no grouping mark into 1250.
TEST(WholeNumber, RoundsToNearest) {
  EXPECT_EQ(FormatWholeNumber(123.4L), "123");
  EXPECT_EQ(FormatWholeNumber(1250), "1250");
  EXPECT_EQ(FormatWholeNumber(0.6L), "1");
  EXPECT_EQ(FormatWholeNumber(0), "0");
}

struct ParseCase {
  const char* Text;
  const char* Separator;
  // Empty when the text must be refused, which keeps a refusal apart from a number that was read
  // as zero.
  std::optional<double> Expected;
};

class ReportNumber : public testing::TestWithParam<ParseCase> {};

// The whole text must be one number: blanks around it are accepted, blanks inside it are not. The
// separator is strict, so 2.5 is refused where a comma is expected. Infinity, NaN and hexadecimal,
// which the C library's strtod would take, are refused, and so is 1e999, which overflows a double.
TEST_P(ReportNumber, ReadsOnlyDecimalNumbers) {
  EXPECT_EQ(ParseReportNumber(GetParam().Text, GetParam().Separator), GetParam().Expected) << GetParam().Text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReportNumber,
    testing::Values(ParseCase{"254", ".", 254.0}, ParseCase{" 120 ", ".", 120.0}, ParseCase{"-3", ".", -3.0},
                    ParseCase{"+7", ".", 7.0}, ParseCase{"2.5", ".", 2.5}, ParseCase{"2,5", ",", 2.5},
                    ParseCase{"2.5", ",", std::nullopt}, ParseCase{"1.5E-19", ".", 1.5E-19},
                    ParseCase{".5", ".", 0.5}, ParseCase{"", ".", std::nullopt}, ParseCase{".", ".", std::nullopt},
                    ParseCase{"MaxError : 1.500E-0019", ".", std::nullopt},
                    ParseCase{"inf", ".", std::nullopt}, ParseCase{"nan", ".", std::nullopt},
                    ParseCase{"0x10", ".", std::nullopt}, ParseCase{"1E", ".", std::nullopt},
                    ParseCase{"1e999", ".", std::nullopt}, ParseCase{"12 3", ".", std::nullopt}));

TEST(ReportLines, FieldsAreTabSeparated) {
  // The time arrives as text already formatted and is passed through, while the validation line
  // formats its error itself in exponent notation with the given separator.
  EXPECT_EQ(BenchmarkLine("ArcSin_QX_IA32_1", Precision::Double, "254"), "ArcSin_QX_IA32_1\tDouble\t254");
  EXPECT_EQ(ValidationLine("ArcSin_RTL_IA32_1", Precision::Extended, true, 0, "."),
            "ArcSin_RTL_IA32_1\tExtended\tPassed\tMaxError : 0.000E+0000");
  EXPECT_EQ(ValidationLine("ArcSin_ZEB_IA32_1", Precision::Single, false, 3.993E-5L, ","),
            "ArcSin_ZEB_IA32_1\tSingle\tFailed\tMaxError : 3,993E-0005");
}

struct ComparisonLineCase {
  const char* Name;
  // In the order they are printed: the ratio, the low and high ends within the pass, then the low
  // and high ends between blocks.
  ComparisonFigures Figures;
  const char* Verdict;
  const char* Separator;
  const char* Expected;  // after the variant and the precision
};

// The percentage is the ratio's distance from one: 0.99482 is 0.518 % below, shown as 0.52 and
// Faster, and 1.012 is 1.20 % above, shown as Slower. The verdict is handed in and printed
// unchanged, so two rows that both say Same can carry different verdicts. The pane's test below
// uses the first row, so that row has to stay first.
const ComparisonLineCase ComparisonLineCases[] = {
    {"Faster", {0.99482, 0.99476, 0.99488, 0.99431, 0.99533}, "faster", ".",
     "Ratio : 0.99482\tFaster : 0.52 %\tWithin pass : 0.99476 to 0.99488\tBetween blocks : 0.99431 to 0.99533\t"
     "Verdict : faster"},
    {"SlowerWithACommaSeparator", {1.012, 1.0115, 1.01249, 1.00004, 1.024}, "slower", ",",
     "Ratio : 1,01200\tSlower : 1,20 %\tWithin pass : 1,01150 to 1,01249\tBetween blocks : 1,00004 to 1,02400\t"
     "Verdict : slower"},
    // Less than half a hundredth of a per cent either way shows as no difference.
    {"SameAbove", {1.00004, 1, 1.0001, 0.9995, 1.0005}, "identical code", ".",
     "Ratio : 1.00004\tSame : 0.00 %\tWithin pass : 1.00000 to 1.00010\tBetween blocks : 0.99950 to 1.00050\t"
     "Verdict : identical code"},
    {"SameBelow", {0.99996, 0.9999, 1, 0.999, 1.001}, "not resolved", ".",
     "Ratio : 0.99996\tSame : 0.00 %\tWithin pass : 0.99990 to 1.00000\tBetween blocks : 0.99900 to 1.00100\t"
     "Verdict : not resolved"},
    {"TheReference", {1, 1, 1, 1, 1}, "reference", ".",
     "Ratio : 1.00000\tSame : 0.00 %\tWithin pass : 1.00000 to 1.00000\tBetween blocks : 1.00000 to 1.00000\t"
     "Verdict : reference"},
};

class ComparisonLineTest : public testing::TestWithParam<ComparisonLineCase> {};

TEST_P(ComparisonLineTest, SevenTabSeparatedFields) {
  const ComparisonLineCase& row = GetParam();
  EXPECT_EQ(ComparisonLine("ArcSin_VAP_IA32_1", Precision::Double, row.Figures, row.Verdict, row.Separator),
            std::string("ArcSin_VAP_IA32_1\tDouble\t") + row.Expected);
}

// The row's name becomes part of the test's name, so it must be unique in the table and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, ComparisonLineTest, testing::ValuesIn(ComparisonLineCases),
                         [](const auto& row) { return std::string(row.param.Name); });

// The pane puts a comparison's answer first; every other line, and a line
// that only looks like one, it shows as it is.
TEST(PaneLine, ShowsAComparisonsAnswerFirstAndOtherLinesAsTheyAre) {
  // The verdict moves from the seventh field to the fourth, straight after the ratio, and the
  // other fields keep their order.
  EXPECT_EQ(PaneLine(ComparisonLine("ArcSin_VAP_IA32_1", Precision::Double, ComparisonLineCases[0].Figures, "faster",
                                    ".")),
            "ArcSin_VAP_IA32_1\tDouble\tRatio : 0.99482\tVerdict : faster\tFaster : 0.52 %\t"
            "Within pass : 0.99476 to 0.99488\tBetween blocks : 0.99431 to 0.99533");
  // Near misses among them: seven fields without the labels, and eight fields with a ratio third
  // and a verdict last. Neither the number of fields nor a label alone may trigger the reordering.
  for (const char* other : {"ArcSin_RTL_IA32_1\tExtended\tPassed\tMaxError : 0.000E+0000", "", "a\tb\tc\td\te\tf\tg",
                            "a\tb\tRatio : 1\td\te\tf\tg\tVerdict : x", "ArcSin_QX_IA32_1\tSingle\t254"})
    EXPECT_EQ(PaneLine(other), other);
}

// Ties go to the even digit only where the binary value is an exact half, as 0.125 and 2.5 are.
// With no decimals the separator is left out too.
TEST(FixedNotation, RoundsToTheDecimalsAndTakesTheSeparator) {
  EXPECT_EQ(FormatFixedNotation(0.994815, 5, "."), "0.99482");  // its double lies just above the half
  EXPECT_EQ(FormatFixedNotation(0.125, 2, "."), "0.12");         // an exact half, to even
  EXPECT_EQ(FormatFixedNotation(2.5, 0, "."), "2");
  EXPECT_EQ(FormatFixedNotation(12.3456, 2, ","), "12,35");
  EXPECT_EQ(FormatFixedNotation(7, 0, ","), "7");
}

struct ExtentCase {
  std::vector<std::pair<double, double>> Points;
  AxisRange Horizontal, Vertical;
};

class ChartAxes : public testing::TestWithParam<ExtentCase> {};

// The horizontal axis ends exactly at the outermost points, while the vertical one gains a
// twentieth of its span at each end: values from -4 to 6 span 10 and give -4.5 to 6.5. A span of
// zero would leave an axis without length, so a single x gets one unit to its right and a flat
// curve one unit above and below. The row spanning 4E-15 is padded in proportion, so a tiny span
// must not count as flat.
TEST_P(ChartAxes, SpanThePointsAndPadTheValues) {
  ChartExtent extent;
  for (auto [x, y] : GetParam().Points) extent.Include(x, y);
  const AxisRange horizontal = extent.HorizontalAxis(), vertical = extent.VerticalAxis();
  EXPECT_DOUBLE_EQ(horizontal.Minimum, GetParam().Horizontal.Minimum);
  EXPECT_DOUBLE_EQ(horizontal.Maximum, GetParam().Horizontal.Maximum);
  EXPECT_DOUBLE_EQ(vertical.Minimum, GetParam().Vertical.Minimum);
  EXPECT_DOUBLE_EQ(vertical.Maximum, GetParam().Vertical.Maximum);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChartAxes,
    testing::Values(ExtentCase{{}, {0, 1}, {-1, 1}},                             // nothing drawn yet
                    ExtentCase{{{2, 3}}, {2, 3}, {2, 4}},                        // one point
                    ExtentCase{{{0, 0}, {10, 20}}, {0, 10}, {-1, 21}},           // a twentieth of 20
                    ExtentCase{{{3, -4}, {-1, 6}, {2, 1}}, {-1, 3}, {-4.5, 6.5}},  // in no order
                    ExtentCase{{{0, 5}, {1, 5}, {2, 5}}, {0, 2}, {4, 6}},        // a flat curve
                    ExtentCase{{{7, 1}, {7, 3}}, {7, 8}, {0.9, 3.1}},            // one x
                    ExtentCase{{{-2E-16, -3E-15}, {0.5, 1E-15}}, {-2E-16, 0.5}, {-3.2E-15, 1.2E-15}}));

// Had the first point survived, the horizontal axis would start at -100 and the vertical one would
// reach beyond 100.
TEST(ChartExtent, AClearForgetsTheEarlierPoints) {
  ChartExtent extent;
  extent.Include(-100, 100);
  extent.Clear();
  extent.Include(1, 2);
  EXPECT_EQ(extent.HorizontalAxis(), (AxisRange{1, 2}));
  EXPECT_EQ(extent.VerticalAxis(), (AxisRange{1, 3}));
}

struct TicksCase {
  AxisRange Range;
  // An upper limit for the interval's choice, not a number of ticks to be met.
  int MostTicks;
  AxisTicks Ticks;
};

class RoundAxisTicks : public testing::TestWithParam<TicksCase> {};

// The span divided by the limit is raised to the next 1, 2 or 5 times a power of ten: 184.8 / 4 is
// 46.2 and becomes 50, and 2.2 / 4 is 0.55 and becomes 1. Decimals are those needed to write the
// interval, so 0.5 needs one and 2E-15 needs fifteen.
TEST_P(RoundAxisTicks, TakeTheRoundestIntervalThatFits) {
  const AxisTicks ticks = RoundTicks(GetParam().Range, GetParam().MostTicks);
  EXPECT_DOUBLE_EQ(ticks.Interval, GetParam().Ticks.Interval);
  EXPECT_EQ(ticks.Decimals, GetParam().Ticks.Decimals);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RoundAxisTicks,
    testing::Values(TicksCase{{0, 1.5708}, 4, {0.5, 1}},          // the round trip's angles
                    TicksCase{{-156.9, 27.9}, 4, {50, 0}},        // a sweep's scaled errors
                    TicksCase{{0, 10}, 5, {2, 0}},                // exactly a round step
                    TicksCase{{0, 10}, 10, {1, 0}},
                    TicksCase{{-1, 1}, 4, {0.5, 1}},
                    TicksCase{{0.9, 3.1}, 4, {1, 0}},
                    TicksCase{{-3.2E-15, 1.2E-15}, 4, {2E-15, 15}},  // all below one
                    TicksCase{{0, 0.3}, 3, {0.1, 1}}));            // 0.3 / 3 just above 0.1

struct ContrastCase {
  Colour Background, Text;
};

class TextOnToolColours : public testing::TestWithParam<ContrastCase> {};

// A colour's contrast with white times its contrast with black is 21, so the better of the two is
// at least sqrt(21), about 4.58. Choosing the better one therefore reaches 4.5 on any background.
TEST_P(TextOnToolColours, IsBlackOrWhiteAndReadable) {
  const Colour text = ReadableTextColour(GetParam().Background);
  EXPECT_EQ(text, GetParam().Text);
  EXPECT_GE(ContrastRatio(text, GetParam().Background), 4.5);
}

INSTANTIATE_TEST_SUITE_P(Cases, TextOnToolColours,
                         testing::Values(ContrastCase{ColourGreen, {255, 255, 255}},
                                         ContrastCase{ColourBlue, {255, 255, 255}},
                                         ContrastCase{ColourLime, {0, 0, 0}}, ContrastCase{ColourRed, {0, 0, 0}},
                                         // Either side of the grey where both give sqrt(21), still above 4.5.
                                         ContrastCase{{118, 118, 118}, {0, 0, 0}},
                                         ContrastCase{{117, 117, 117}, {255, 255, 255}}));

// The lighter colour is divided by the darker whichever comes first, each with 0.05 added to its
// luminance: 1.05 / 0.05 gives 21 for black and white.
TEST(TextContrast, SpansOneToTwentyOneAndIsSymmetric) {
  EXPECT_DOUBLE_EQ(ContrastRatio({0, 0, 0}, {255, 255, 255}), 21);
  EXPECT_DOUBLE_EQ(ContrastRatio(ColourRed, ColourRed), 1);
  EXPECT_DOUBLE_EQ(ContrastRatio(ColourBlue, ColourLime), ContrastRatio(ColourLime, ColourBlue));
}

// The number counts lines from the end that the new one goes before: "a" with 2 lands ahead of "b"
// and "d", then "c" with 1 lands just ahead of "d". A count that is negative or larger than the
// number of lines throws and leaves the list as it was.
TEST(PlainPassView, ReportLinesGoBeforeAsManyAsTheyAreShownBefore) {
  RecordingWindow window;
  window.ShowReportLine("b", 0);
  window.ShowReportLine("d", 0);
  window.ShowReportLine("a", 2);
  window.ShowReportLine("c", 1);
  EXPECT_EQ(window.ReportLines(), (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_THROW(window.ShowReportLine("e", 5), std::out_of_range);
  EXPECT_THROW(window.ShowReportLine("e", -1), std::out_of_range);
  EXPECT_EQ(window.ReportLines().size(), 4u);
}

struct ScaleCase {
  const char* Name;
  double FontRatio;
  WindowExtent Room;
  double Scale;
};

// A window designed 900 by 600.
const ScaleCase ScaleCases[] = {
    {"DesignedFontOnALargeScreen", 1, {1920, 1152}, 1},
    {"LargerFontGrowsTheWindowByItsRatio", 1.5, {1920, 1152}, 1.5},
    {"SmallerFontShrinksIt", 0.8, {1920, 1152}, 0.8},
    {"TheWidthCapsTheRatio", 2, {1350, 1152}, 1.5},
    {"TheHeightCapsIt", 2, {1920, 450}, 0.75},
    {"ALargeScreenAtScaleFactorTwoShrinksTheDesign", 1, {784, 452}, 452.0 / 600},
    {"NeverBelowTheLeast", 1, {100, 100}, MinimumWindowScale},
};

class WindowScaleTest : public testing::TestWithParam<ScaleCase> {};

// The scale is the smallest of the font's ratio, the room's width over 900 and its height over
// 600. A room of 784 by 452 gives 0.871 and 0.753, so the height decides. The minimum is applied
// last and wins over the room: 100 by 100 would allow only a ninth.
TEST_P(WindowScaleTest, TheFontsRatioCappedByTheRoom) {
  const ScaleCase& row = GetParam();
  EXPECT_DOUBLE_EQ(WindowScale(row.FontRatio, {900, 600}, row.Room), row.Scale);
}

INSTANTIATE_TEST_SUITE_P(Cases, WindowScaleTest, testing::ValuesIn(ScaleCases),
                         [](const auto& row) { return std::string(row.param.Name); });

}  // namespace
