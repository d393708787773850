/*
 * Tests the accuracy checks of the arcsine variants, from their constants and input grids up to a
 * full Validate All pass. The checks run against a recording window, which keeps the plotted
 * points, box texts, colours, captions and report lines for comparison. The early tests pin the
 * values everything else rests on, the middle ones run single checks with known errors, and the
 * last ones cover order, progress, stopping and repeated passes. Items are numbered from 0, the
 * baseline routine, and the routine pointers are state shared by the whole program.
 */
#include "CheckParameters.h"
#include "ErrorVerdict.h"
#include "PassProgress.h"
#include "RecordingWindow.h"
#include "ReportText.h"
#include "Validation.h"
#include "Variants.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>
#include <variant>
#include <vector>

namespace {

// Has the signature and calling convention of a Double variant, so it can take one's place. Its
// constant answer makes it obvious whether a check called it.
long double ARCSIN_CALL ZeroArcSinDouble(double) { return 0; }

// A value printed with the given number of significant digits.
std::string Digits(long double value, int significant) {
  char text[64];
  // The precision of to_chars counts the digits after the point, hence one less than the
  // significant digits. It writes no terminating zero, so the returned end marks the length of the
  // text.
  const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, significant - 1).ptr;
  return std::string(text, end);
}

using ValidationTest = RecordingWindowTest;

// Copies the first eight bytes of each constant, which hold the 64-bit significand of the x87
// 80-bit format in little-endian order. The test therefore needs a long double of that format.
TEST(CheckConstants, HeldAsTheirNearest80BitValues) {
  std::uint64_t significand;
  std::memcpy(&significand, &PiOver2, sizeof significand);
  EXPECT_EQ(significand, 0xC90FDAA22168C235u);
  std::memcpy(&significand, &GridStep, sizeof significand);
  EXPECT_EQ(significand, 0x83126E978D4FDF3Bu);
  EXPECT_EQ(Digits(PiOver6, 20), "5.2359877559829887307e-01");
  // The same value written with only 20 digits converts to a smaller number, so the constant
  // cannot be replaced by that shorter literal.
  EXPECT_GT(PiOver2, 1.5707963267948966192L);
}

struct GridCase {
  const char* Name;
  Precision Kind;
  // Chooses between the two grids of a precision: the round trip's if true, otherwise the sweep's.
  bool RoundTrip;
  int Points;
  long double First;
  // Kept as text because the number of digits written also sets how precisely the last input is
  // compared.
  const char* Last;  // to as many significant digits as written
};

class GridTest : public testing::TestWithParam<GridCase> {};

TEST_P(GridTest, PointsAndLastInput) {
  const GridCase& grid = GetParam();
  const PrecisionChecks& checks = ChecksFor(grid.Kind);
  // Turns the precision known at run time into a type, so one test body serves all three formats.
  // An ASSERT inside the lambda leaves only the lambda, which is enough here as nothing follows
  // it.
  WithPrecisionType(grid.Kind, [&]<typename Real>(PrecisionTag<Real>) {
    std::vector<long double> xs;
    ForEachGridPoint<Real>(grid.RoundTrip ? checks.RoundTripGrid : checks.AccuracyGrid,
                           [&](Real x) { xs.push_back(Widen(x)); });
    ASSERT_EQ(static_cast<int>(xs.size()), grid.Points);
    EXPECT_EQ(xs.front(), grid.First);
    const std::string last = grid.Last;
    // Counts the digits before the exponent, leaving out the point. For 9.990000000000016644e-01
    // that is 19, and the last input is then printed with 19 digits too.
    const int digits = static_cast<int>(std::count_if(last.begin(), last.begin() + last.find('e'), ::isdigit));
    EXPECT_EQ(Digits(xs.back(), digits), last);
  });
}

// The count does not follow from range and step alone, since rounding in each format shifts the
// points. The Single sweep makes 2001 points and ends near 0.99998, while the other two make 2000
// and end near 0.999. The Extended round trip starts at 0 instead of minus half pi, which is why
// it has about half the points.
INSTANTIATE_TEST_SUITE_P(
    Grids, GridTest,
    testing::Values(
        GridCase{"ExtendedSweep", Precision::Extended, false, 2000, -1, "9.9900000000000001619e-01"},
        GridCase{"DoubleSweep", Precision::Double, false, 2000, -1, "9.990000000000016644e-01"},
        GridCase{"SingleSweep", Precision::Single, false, 2001, -1, "9.99981343746185302734375e-01"},
        GridCase{"ExtendedRoundTrip", Precision::Extended, true, 1571, 0, "1.5700000000000000199e+00"},
        GridCase{"DoubleRoundTrip", Precision::Double, true, 3142, -1.5707963267948965580L,
                 "1.5702036732049795553e+00"},
        GridCase{"SingleRoundTrip", Precision::Single, true, 3142, -1.57079637050628662109375L,
                 "1.57023823261260986328125e+00"}),
    [](const auto& row) { return std::string(row.param.Name); });

// The limit itself still passes and the sign of an error does not matter. The next representable
// value above the limit fails, and recording a smaller error later neither lifts the failure nor
// lowers the maximum.
TEST(ErrorVerdict, AnErrorAtTheLimitPassesAndAnyLargerFails) {
  ErrorVerdict atLimit(1E-7L);
  atLimit.Record(-1E-7L);
  EXPECT_TRUE(atLimit.Passed());
  ErrorVerdict above(1E-7L);
  above.Record(std::nextafter(1E-7L, 1.0L));
  above.Record(0);
  EXPECT_FALSE(above.Passed());
  EXPECT_EQ(above.Maximum(), std::nextafter(1E-7L, 1.0L));
}

// Item 0 is the baseline, so its Extended sweep has no error at any point. This gives a known
// result for the plot, the box, the returned line and the window's line at once.
TEST_F(ValidationTest, ExtendedSweepOfTheBaselineIsExact) {
  const ReportLine line = ValidateSweep<long double>(window, 0, nullptr);
  ASSERT_EQ(window.Points.size(), 2000u);
  EXPECT_EQ(window.Points.front().X, -1.0);
  for (const auto& point : window.Points) {
    // An ASSERT rather than an EXPECT, so that one fault does not print up to 2000 failures.
    ASSERT_EQ(point.Y, 0.0);
  }
  EXPECT_EQ(window.AxisLabel, "Error*1E19");
  EXPECT_EQ(window.LastEditText(Edit::MaxError), "0");
  // Blue is set first and the verdict's colour last, so the order of the two matters.
  EXPECT_EQ(window.EditColours[Edit::MaxError], (std::vector<Colour>{ColourBlue, ColourGreen}));
  EXPECT_EQ(line.Variant, "ArcSin_RTL_IA32_1");
  EXPECT_EQ(line.Kind, Precision::Extended);
  EXPECT_TRUE(std::get<CheckVerdict>(line.Outcome).Passed);
  EXPECT_EQ(std::get<CheckVerdict>(line.Outcome).Maximum, 0);
  EXPECT_EQ(line.Text, "ArcSin_RTL_IA32_1\tExtended\tPassed\tMaxError : 0.000E+0000");
  EXPECT_EQ(window.ReportLines(), (std::vector<std::string>{line.Text}));
}

TEST_F(ValidationTest, DoubleSweepCallsTheBaselineDirectlyForItemZero) {
  // The object needs a name to last until the test ends; a temporary would be gone before the
  // checks run.
  const ScopedStandInRoutine<double> zero(0, ZeroArcSinDouble);  // what the pointer runs for item 0
  ValidateSweep<double>(window, 0, nullptr);
  // A sweep through the pointer would have met the zero routine and failed, so this small maximum
  // shows the direct call.
  EXPECT_EQ(window.ReportLines().back(), "ArcSin_RTL_IA32_1\tDouble\tPassed\tMaxError : 1.107E-0016");
  // The round trip goes through the pointer, which now answers 0.
  ValidateRoundTrip<double>(window, 0, nullptr);
  // With every answer 0, the largest error is the largest input in magnitude, half pi, or 1.571.
  EXPECT_EQ(window.ReportLines().back(), "ArcSin_RTL_IA32_1\tDouble\tFailed\tMaxError : 1.571E+0000");
  EXPECT_EQ(window.EditColours[Edit::MaxError].back(), ColourRed);
}

TEST_F(ValidationTest, RoundTripsStartAtMinusHalfPiOfTheirFormat) {
  ValidateRoundTrip<double>(window, 0, nullptr);
  ASSERT_EQ(window.Points.size(), 3142u);
  EXPECT_EQ(window.Points.front().X, -1.5707963267948965580);
  // The sine rounds to -1; the error is pi/2 rounded to Double minus pi/2.
  EXPECT_NEAR(window.Points.front().Y, 6.1232e-17 * 1E15, 1E-4);
  EXPECT_EQ(window.AxisLabel, "Error*1E15");

  ValidateRoundTrip<float>(window, 0, nullptr);
  ASSERT_EQ(window.Points.size(), 3142u);
  EXPECT_EQ(window.Points.front().X, static_cast<double>(-1.57079637050628662109375f));
  // Half pi rounded to Single is larger than the true value, while rounded to Double it is
  // smaller. At the negative end of the grid the errors therefore have opposite signs: about
  // -0.437 here and +0.061 above, after scaling.
  EXPECT_NEAR(window.Points.front().Y, -4.37114e-8 * 1E7, 1E-4);

  ValidateRoundTrip<long double>(window, 0, nullptr);
  ASSERT_EQ(window.Points.size(), 1571u);
  EXPECT_EQ(window.Points.front().X, 0.0);
  // One clear for each round trip, so the points always belong to the latest run and the counts
  // above do not add up.
  EXPECT_EQ(window.SeriesClears, 3);
}

TEST_F(ValidationTest, SpecialValuesKeepTheColourUntilTheVerdict) {
  ValidateSpecialValues<double>(window, 0, nullptr);
  ValidateSpecialValues<float>(window, 0, nullptr);
  EXPECT_EQ(window.ReportLines(),
            (std::vector<std::string>{"ArcSin_RTL_IA32_1\tDouble\tPassed\tMaxError : 1.225E-0016",
                                      "ArcSin_RTL_IA32_1\tSingle\tPassed\tMaxError : 8.742E-0008"}));
  // Unlike a sweep, this check sets no blue first: the two entries are the two verdicts.
  EXPECT_EQ(window.EditColours[Edit::MaxError], (std::vector<Colour>{ColourGreen, ColourGreen}));
  EXPECT_EQ(window.EditTexts[Edit::MaxError].size(), 12u);  // the running maximum after each check
  EXPECT_EQ(window.Points.size(), 0u);
  EXPECT_EQ(window.Repaints, 0);
}

// The box is labelled Max Abs Error: a run whose earlier check failed must
// not end green on its last check's pass.
TEST_F(ValidationTest, ARunWithAFailedCheckEndsTheBoxRedWithTheWorstFailure) {
  // Item 2: its round trip fails, its special values pass.
  const Report report = ValidatePrecision(window, Precision::Single, 2, nullptr);
  // The lines come in the order sweep, round trip, special values, so index 1 is the round trip
  // and index 2 the special values.
  ASSERT_EQ(report.size(), 3u);
  EXPECT_FALSE(std::get<CheckVerdict>(report[1].Outcome).Passed);
  EXPECT_EQ(FormatGeneralNotation(std::get<CheckVerdict>(report[1].Outcome).Maximum), "3.99257833586105E-5");
  EXPECT_NE(report[1].Text.find("\tFailed\tMaxError : 3.993E-0005"), std::string::npos) << report[1].Text;
  EXPECT_TRUE(std::get<CheckVerdict>(report[2].Outcome).Passed);
  EXPECT_NE(report[2].Text.find("\tPassed\t"), std::string::npos) << report[2].Text;
  EXPECT_EQ(window.ReportLines(), ReportTexts(report));
  EXPECT_EQ(window.EditColours[Edit::MaxError].back(), ColourRed);
  // The box shows the failed check's maximum with all its digits, while the report line rounds the
  // same value to 3.993E-0005. The passing check that ran last must not replace it.
  EXPECT_EQ(window.LastEditText(Edit::MaxError), "3.99257833586105E-5");

  // All passed: the last check's colour and maximum, as before.
  RecordingWindow passing;
  // A fresh window is used so that the red of the first run is not counted.
  ValidatePrecision(passing, Precision::Double, 0, nullptr);
  EXPECT_EQ(std::ranges::count(passing.EditColours[Edit::MaxError], ColourRed), 0);
  EXPECT_EQ(passing.EditColours[Edit::MaxError].back(), ColourGreen);

  // Validate All: its last check passes, but failures came before.
  RecordingWindow all;
  ValidateAll(all, nullptr);
  EXPECT_EQ(all.EditColours[Edit::MaxError].back(), ColourRed);
  EXPECT_NE(all.LastEditText(Edit::MaxError), "0");
}

TEST_F(ValidationTest, ValidateAllChecksEveryItemOfEveryPrecisionInOrder) {
  const Report report = ValidateAll(window, nullptr);
  ASSERT_EQ(report.size(), static_cast<std::size_t>(ValidateAllCheckCount));
  // Runs through the report across all three loops: the checks change fastest, then the variants,
  // then the precisions.
  std::size_t line = 0;
  for (Precision precision : AllPassPrecisions) {
    for (const ArcSinVariant& variant : ArcSinVariants) {
      for (int check = 0; check < ChecksPerValidationRun; ++check, ++line) {
        EXPECT_EQ(report[line].Variant, variant.Name);
        EXPECT_EQ(report[line].Kind, precision);
        // The tab after each word makes the match exact, so a variant whose name merely begins
        // with another's does not pass for it.
        EXPECT_TRUE(report[line].Text.starts_with(std::string(variant.Name) + "\t" + PrecisionWord(precision) + "\t"));
      }
    }
  }
  EXPECT_EQ(window.ReportLines(), ReportTexts(report));
  EXPECT_EQ(window.ButtonCaptions[Button::ValidateAll], (std::vector<std::string>{"Running", "Validate All"}));
  // Each group ends showing its last item, and the pointers are at its routines.
  for (Precision precision : AllPassPrecisions)
    EXPECT_EQ(window.ShownSelectedVariant(precision), ArcSinVariantCount - 1);
  // The pass switches the shared pointers as it goes and leaves them at the last variant, in step
  // with the selection the window shows.
  const ArcSinVariant& last = ArcSinVariants[ArcSinVariantCount - 1];
  EXPECT_EQ(ArcSinExtendedFunc, last.Extended);
  EXPECT_EQ(ArcSinDoubleFunc, last.Double);
  EXPECT_EQ(ArcSinSingleFunc, last.Single);
}

TEST_F(ValidationTest, ValidateAllShowsHowManyChecksAreMadeBeforeEachAndAfterTheLast) {
  ValidateAll(window, nullptr);
  std::vector<RecordingWindow::ProgressShown> expected;
  // One entry more than there are checks: 0 is shown before the first and the full count after the
  // last.
  for (int done = 0; done <= ValidateAllCheckCount; ++done)
    expected.push_back({Button::ValidateAll, done, ValidateAllCheckCount});
  EXPECT_EQ(window.Progress, expected);
}

// Asked to stop during a check, the pass ends before the next one, with the
// lines of those it made; the first question comes before any check.
TEST_F(ValidationTest, ValidateAllAskedToStopEndsBeforeTheNextCheck) {
  // Stops before the first check, part of the way through, and before the last one.
  for (const int checksMade : {0, 4, ValidateAllCheckCount - 1}) {
    RecordingWindow stopping;
    // Questions count from 1 and one is asked before each check. Stopping at question 5 therefore
    // leaves exactly 4 checks made.
    stopping.CancelAtQuestion = checksMade + 1;
    EXPECT_THROW(ValidateAll(stopping, nullptr), PassCancelled);
    EXPECT_EQ(stopping.ReportLines().size(), static_cast<std::size_t>(checksMade));
    // The last progress shown must match the lines kept, although the pass ended with an
    // exception.
    EXPECT_EQ(stopping.Progress.back().Done, checksMade);
  }
}

// The second pass's report, which its result file's block holds, repeats
// the first pass's lines before its own, as the window shows them.
TEST_F(ValidationTest, ValidateAllTwiceKeepsTheFirstPassLines) {
  const Report first = ValidateAll(window, nullptr);
  ASSERT_EQ(first.size(), static_cast<std::size_t>(ValidateAllCheckCount));
  const Report second = ValidateAll(window, nullptr);
  // Both passes use the same window, and the second returns the earlier lines together with its
  // own, hence twice the count.
  ASSERT_EQ(second.size(), 2u * ValidateAllCheckCount);
  std::vector<std::string> both = ReportTexts(first);
  // Loops over a separate copy of the texts, because appending to a vector while looping over it
  // can invalidate the iterators.
  for (const std::string& text : ReportTexts(first)) both.push_back(text);
  EXPECT_EQ(ReportTexts(second), both);
  EXPECT_EQ(window.ReportLines(), both);
}

}  // namespace
