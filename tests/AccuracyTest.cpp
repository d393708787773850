/*
 * Checks the measuring of arcsine routines in ULPs, from the error of one result up to whole
 * reports. An input goes to an exact arcsine, by MPFR or by a quicker reference that may decline,
 * MeasureResult turns that and the routine's result into a ResultError, and tallies gather the
 * errors into rows that are compared as printed lines. MPFR serves as the yardstick: the quick
 * references and the runs built on them must agree with it. Further tests pin the input sets, feed
 * fake routines with planted defects to the order checks, compare a model of the square's rounding
 * with measured errors, and probe inputs beyond [-1, 1].
 */
#include "AccuracyRun.h"
#include "AccuracyTally.h"
#include "CheckParameters.h"
#include "InputSets.h"
#include "MpfrArcSin.h"
#include "OutsideDomain.h"
#include "QuickSingleReference.h"
#include "QuickWideReference.h"
#include "SquareRoundingModel.h"
#include "Variants.h"
#include "X87.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

// ---- The error of one result in ULPs

struct UlpCase {
  // Becomes the test's name through the lambda at the end of the suite, so it must be unique among
  // the rows and hold only letters, digits or underscores.
  const char* Name;
  Precision Kind;
  const char* Exact;   // as MPFR reads it
  const char* Result;  // a hexadecimal float of the precision
  // The expected distance in ULPs of the exact value. The last row shows its ceiling: 2^-8 against
  // 2^-16440, where a ULP is 2^-16445, would be about 2^16437 ULPs, beyond a double, and 2^1000 is
  // expected in its place.
  double Ulps;
  // Stricter than a distance of 0: +0 for an exact -0 is 0 ULPs away and still not correctly
  // rounded.
  bool CorrectlyRounded;
  // Kept apart from Ulps because a double can't show the difference: an error of 1 + 2^-127 ULPs
  // reads as 1 there, yet must count as over one.
  bool OverOneUlp;
};

class UlpMeasure : public testing::TestWithParam<UlpCase> {};

TEST_P(UlpMeasure, AgainstAnExactValue) {
  const UlpCase& row = GetParam();
  // Turns the row's precision, known only at run time, into the type Real. A failed ASSERT inside
  // leaves the lambda, which is also the end of the test.
  WithPrecisionType(row.Kind, [&]<typename Real>(PrecisionTag<Real>) {
    const Real result = RoundTo<Real>(std::strtold(row.Result, nullptr));
    // strtold reads at 80 bits, so a literal with too many digits for Real would be rounded
    // without notice and the row would test another value than it shows.
    ASSERT_EQ(Widen(result), std::strtold(row.Result, nullptr)) << "not a value of the precision";
    const ResultError error = MeasureResult(MpfrExactValue<Real>(row.Exact), result);
    EXPECT_NEAR(static_cast<double>(error.Ulps), row.Ulps, 1E-12);
    EXPECT_EQ(error.CorrectlyRounded, row.CorrectlyRounded);
    EXPECT_EQ(error.OverOneUlp, row.OverOneUlp);
  });
}

// 1 + 3*2^-26 lies 3/8 of a Single ULP above 1; 1 - 2^-30 lies below the
// binade edge at 1, where the ULP is half that above it.
INSTANTIATE_TEST_SUITE_P(
    Cases, UlpMeasure,
    testing::Values(
        UlpCase{"SingleExact", Precision::Single, "0x1.8p0", "0x1.8p0", 0, true, false},
        UlpCase{"SingleOneUlpAbove", Precision::Single, "0x1.8p0", "0x1.800002p0", 1, false, false},
        UlpCase{"SingleOneUlpBelow", Precision::Single, "0x1.8p0", "0x1.7ffffep0", 1, false, false},
        UlpCase{"SingleNearest", Precision::Single, "0x1.000000Cp0", "0x1p0", 0.375, true, false},
        UlpCase{"SingleOtherNeighbour", Precision::Single, "0x1.000000Cp0", "0x1.000002p0", 0.625, false, false},
        UlpCase{"SingleAcrossTheBinadeEdge", Precision::Single, "0x1.000000Cp0", "0x1.fffffep-1", 0.875, false, false},
        UlpCase{"SingleBelowEdgeNearest", Precision::Single, "0x0.fffffffcp0", "0x1p0", 0.015625, true, false},
        UlpCase{"SingleBelowEdgeNeighbour", Precision::Single, "0x0.fffffffcp0", "0x1.fffffep-1", 0.984375, false,
                false},
        UlpCase{"SingleBelowEdgeOneUlpAbove", Precision::Single, "0x0.fffffffcp0", "0x1.000002p0", 2.015625, false,
                true},
        // 2^-150 above 1.5: an offset of 2^-127 ULP still decides.
        UlpCase{"SingleTinyOffsetOneUlpBelow", Precision::Single, "0x1.80000000000000000000000000000000000004p0",
                "0x1.7ffffep0", 1, false, true},
        UlpCase{"SingleTinyOffsetOneUlpAbove", Precision::Single, "0x1.80000000000000000000000000000000000004p0",
                "0x1.800002p0", 1, false, false},
        UlpCase{"SingleSubnormalNearest", Precision::Single, "0x1.4p-149", "0x1p-149", 0.25, true, false},
        UlpCase{"SingleSubnormalAbove", Precision::Single, "0x1.4p-149", "0x1p-148", 0.75, false, false},
        UlpCase{"SingleSubnormalToZero", Precision::Single, "0x1.4p-149", "0x0p0", 1.25, false, true},
        UlpCase{"SingleNegativeZero", Precision::Single, "-0", "-0x0p0", 0, true, false},
        UlpCase{"SingleZeroOfTheOtherSign", Precision::Single, "-0", "0x0p0", 0, false, false},
        UlpCase{"SingleSmallestAboveZero", Precision::Single, "0", "0x1p-149", 1, false, false},
        UlpCase{"DoubleOneUlpAbove", Precision::Double, "0x1.8p0", "0x1.8000000000001p0", 1, false, false},
        UlpCase{"DoubleBelowEdgeNearest", Precision::Double, "0x0.fffffffffffffffp0", "0x1p0", 0.0078125, true,
                false},
        UlpCase{"DoubleSubnormalToZero", Precision::Double, "0x1.4p-1074", "0x0p0", 1.25, false, true},
        UlpCase{"ExtendedOneUlpAbove", Precision::Extended, "0x1.8p0", "0x1.8000000000000002p0", 1, false, false},
        UlpCase{"ExtendedBelowEdgeNearest", Precision::Extended, "0x0.ffffffffffffffffffp0", "0x1p0", 0.00390625,
                true, false},
        UlpCase{"ExtendedBelowEdgeNeighbour", Precision::Extended, "0x0.ffffffffffffffffffp0",
                "0x1.fffffffffffffffep-1", 0.99609375, false, false},
        UlpCase{"ExtendedSubnormalToZero", Precision::Extended, "0x1.4p-16445", "0x0p0", 1.25, false, true},
        // Far beyond any ULP count worth showing, and no overflow on the way.
        UlpCase{"ExtendedWrongMagnitude", Precision::Extended, "0x1p-16440", "0x1p-8", 0x1p1000, false, true}),
    [](const auto& row) { return std::string(row.param.Name); });

// Holds no state; it only lets each test below run once for Single, Double and Extended.
template <typename Real>
class AccuracyOfPrecision : public testing::Test {};
using Precisions = testing::Types<float, double, long double>;
TYPED_TEST_SUITE(AccuracyOfPrecision, Precisions);

TYPED_TEST(AccuracyOfPrecision, TheNearestValueIsWithinHalfAUlpAndItsNeighboursAreNot) {
  using Real = TypeParam;
  // The draws are the same in every run, so a failure repeats and the input it prints can be tried
  // alone.
  for (Real x : RandomInputs<Real>(2000)) {
    const ExactArcSin<Real> exact = MpfrExactArcSin(x);
    const ResultError nearest = MeasureResult(exact, exact.Nearest);
    ASSERT_TRUE(nearest.CorrectlyRounded) << static_cast<long double>(x);
    ASSERT_LE(nearest.Ulps, 0.5L);
    // Arcsines lie within about 1.571 of zero, so -2 and 2 are beyond each result and nextafter
    // steps down and then up, whatever the sign.
    for (Real neighbour : {std::nextafter(exact.Nearest, Real(-2)), std::nextafter(exact.Nearest, Real(2))}) {
      const ResultError off = MeasureResult(exact, neighbour);
      ASSERT_FALSE(off.CorrectlyRounded);
      // With the exact value at most half a ULP from Nearest, a neighbour one ULP off is 1/2 to
      // 3/2 ULPs away. An exact value 0.375 above Nearest, for instance, has its neighbours at
      // 0.625 and 1.375.
      ASSERT_GE(off.Ulps, 0.5L);
      ASSERT_LE(off.Ulps, 1.5L);
    }
  }
}

TYPED_TEST(AccuracyOfPrecision, KnownArcSinesRoundToTheirNearestValue) {
  using Real = TypeParam;
  // Each constant is held as its nearest 80-bit value; no known arcsine
  // here lies near a midpoint of the narrower formats.
  const struct {
    long double Input, ArcSine;
  } known[] = {{1, PiOver2}, {-1, -PiOver2}, {0.5L, PiOver6}, {-0.5L, -PiOver6}};
  for (const auto& row : known) {
    // 1 and 1/2 are exact in all three formats, so narrowing the input does not move the arcsine
    // that is looked up.
    const ExactArcSin<Real> exact = MpfrExactArcSin(RoundTo<Real>(row.Input));
    EXPECT_EQ(exact.Nearest, RoundTo<Real>(row.ArcSine)) << row.Input;
    EXPECT_LE(std::fabs(exact.Offset), 0.5L);
  }
  // The arcsine keeps the sign of zero. As -0 == 0 holds, the value and the sign bit need separate
  // checks.
  const ExactArcSin<Real> negativeZero = MpfrExactArcSin(Real(-0.0));
  EXPECT_TRUE(negativeZero.Nearest == 0 && std::signbit(negativeZero.Nearest));
  EXPECT_EQ(negativeZero.Offset, 0);
}

TYPED_TEST(AccuracyOfPrecision, AnArcSineTooCloseToItsInputStillLiesBeyondIt) {
  using Real = TypeParam;
  // asin x = x + x^3/6 + ...: far below a ULP of x, yet on the far side of
  // it. No power of two, whose neighbour towards zero is half a ULP away.
  for (Real x : {std::ldexp(Real(3), -100), -3 * std::numeric_limits<Real>::min(),
                 std::numeric_limits<Real>::denorm_min()}) {
    // The smallest subnormal is a power of two, but the spacing of subnormals is constant, so its
    // neighbour towards zero is still a whole ULP away.
    const ExactArcSin<Real> exact = MpfrExactArcSin(x);
    EXPECT_EQ(exact.Nearest, x);
    // The offset must survive even where its size is below long double's range: for the smallest
    // Extended subnormal, 2^-16445, x^3/6 is about 2^-32890/6 of a ULP. If it became 0, the side
    // on which the exact value lies would be lost and the two checks of OverOneUlp could not
    // differ.
    EXPECT_NE(exact.Offset, 0) << static_cast<long double>(x);
    EXPECT_EQ(std::signbit(exact.Offset), std::signbit(x));
    // One ULP towards zero is more than one ULP from the exact value.
    EXPECT_TRUE(MeasureResult(exact, std::nextafter(x, Real(0))).OverOneUlp) << static_cast<long double>(x);
    // 2 * x lies further from zero for either sign, so this steps away from zero, over the exact
    // value, and ends a little less than one ULP from it.
    EXPECT_FALSE(MeasureResult(exact, std::nextafter(x, 2 * x)).OverOneUlp) << static_cast<long double>(x);
  }
}

// ---- The inputs

template <typename Real>
bool SameInputs(const std::vector<Real>& a, const std::vector<Real>& b) {
  // Comparing the sizes first keeps b[i] in range. The sign bits are compared as well because -0
  // == 0 would hide an exchange of the two zeros.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i] || std::signbit(a[i]) != std::signbit(b[i])) return false;
  return true;
}

// The condition is negated as a whole so that a NaN, for which both comparisons are false, counts
// as outside.
template <typename Real>
bool AllInDomain(const std::vector<Real>& inputs) {
  for (Real x : inputs)
    if (!(x >= -1 && x <= 1)) return false;
  return true;
}

TYPED_TEST(AccuracyOfPrecision, EveryInputSetIsTheSameEachTimeAndInTheDomain) {
  using Real = TypeParam;
  // Each set is built a second time below and compared value by value, since a report can be
  // repeated only if its inputs can.
  const std::vector<Real> grid = GridInputs<Real>(), random = RandomInputs<Real>(5000), edges = EdgeInputs<Real>();
  EXPECT_TRUE(SameInputs(grid, GridInputs<Real>()));
  EXPECT_TRUE(SameInputs(random, RandomInputs<Real>(5000)));
  EXPECT_TRUE(SameInputs(edges, EdgeInputs<Real>()));
  // Fewer draws are the first of more.
  EXPECT_TRUE(SameInputs(RandomInputs<Real>(10), std::vector<Real>(random.begin(), random.begin() + 10)));
  EXPECT_TRUE(AllInDomain(grid) && AllInDomain(random) && AllInDomain(edges));
}

TYPED_TEST(AccuracyOfPrecision, EdgesReachTheSmallestSpacingTowardsEachEnd) {
  using Real = TypeParam;
  using Limits = std::numeric_limits<Real>;
  const std::vector<Real> edges = EdgeInputs<Real>();
  // Strict order also rules out duplicates. The one equal pair allowed is -0 followed by +0, which
  // < cannot tell apart.
  for (std::size_t i = 1; i < edges.size(); ++i)
    ASSERT_TRUE(edges[i - 1] < edges[i] || (edges[i] == 0 && std::signbit(edges[i - 1]) && !std::signbit(edges[i])))
        << "not increasing at " << i;
  // Looks for the value together with its sign bit, so that finding +0 does not pass for -0.
  const auto has = [&](Real value) {
    for (Real x : edges)
      if (x == value && std::signbit(x) == std::signbit(value)) return true;
    return false;
  };
  const Real belowOne = std::nextafter(Real(1), Real(0));
  // Multiplying by the sign also turns the magnitude 0 into -0, so both zeros are asked for.
  for (Real sign : {Real(1), Real(-1)}) {
    for (Real magnitude : {Real(0), Real(1), Limits::denorm_min(), 2 * Limits::denorm_min(), Limits::min(),
                           std::nextafter(Limits::min(), Real(0)), belowOne, std::nextafter(belowOne, Real(0)),
                           Real(0.5), std::nextafter(Real(0.5), Real(1))})
      EXPECT_TRUE(has(sign * magnitude)) << static_cast<long double>(sign * magnitude);
  }
}

// The generator's sequence is fixed by the C++ standard, and the mapping to
// [-1, 1] is the tool's own: these hold on every platform.
TEST(RandomInputs, PinnedFirstDraws) {
  // The three precisions draw the same points. The second Extended draw, 0xf.2dcc47c751d3ef8p-5,
  // is 0x1.e5b988f8ea3a7dfp-2, which rounds to the Double 0x1.e5b988f8ea3a8p-2 and to the float
  // 0x1.e5b988p-2.
  EXPECT_EQ(RandomInputs<float>(3), (std::vector<float>{0x1.313152p-3f, 0x1.e5b988p-2f, -0x1.8d0706p-1f}));
  EXPECT_EQ(RandomInputs<double>(3),
            (std::vector<double>{0x1.3131523c2262p-3, 0x1.e5b988f8ea3a8p-2, -0x1.8d07060e8fe42p-1}));
  EXPECT_EQ(RandomInputs<long double>(3),
            (std::vector<long double>{0x9.898a91e11310058p-6L, 0xf.2dcc47c751d3ef8p-5L, -0xc.683830747f212e2p-4L}));
}

TEST(ExhaustiveInputs, EveryFloatFromMinusOneToOneInIncreasingOrder) {
  // 1.0f has the bits 0x3F800000, or 1065353216, so each sign has 1065353217 floats from zero to
  // one, counting its own zero, and the two signs together have 2130706434.
  EXPECT_EQ(ExhaustiveSingleCount, 2130706434u);
  EXPECT_EQ(ExhaustiveSingleInput(0), -1.0f);
  EXPECT_EQ(ExhaustiveSingleInput(ExhaustiveSingleCount - 1), 1.0f);
  // The negative floats fill the indices 0 to SingleOneBits, with -0 last, and +0 opens the
  // positive half.
  const float negativeZero = ExhaustiveSingleInput(SingleOneBits);
  const float positiveZero = ExhaustiveSingleInput(SingleOneBits + 1);
  EXPECT_TRUE(negativeZero == 0 && std::signbit(negativeZero));
  EXPECT_TRUE(positiveZero == 0 && !std::signbit(positiveZero));
  // The index of -0 itself is left out: the run goes on to +0, while nextafter goes from -0
  // straight to the smallest subnormal. The last index is Count - 2 so that index + 1 still
  // exists.
  for (std::uint64_t index : {std::uint64_t{0}, std::uint64_t{1}, std::uint64_t{SingleOneBits} - 1,
                              std::uint64_t{SingleOneBits} + 2, ExhaustiveSingleCount / 3, ExhaustiveSingleCount - 2}) {
    const float x = ExhaustiveSingleInput(index);
    EXPECT_EQ(ExhaustiveSingleIndex(x), index);
    EXPECT_EQ(ExhaustiveSingleInput(index + 1), std::nextafter(x, 2.0f)) << index;
  }
}

// ---- The quick reference of the exhaustive run

TEST(QuickSingleReference, AgreesWithMpfrWhereItAnswers) {
  // Random draws seldom come near zero, so the loop after them adds 138 inputs, each one float
  // above a power of two from 2^-12 down to 2^-149.
  std::vector<float> inputs = RandomInputs<float>(20000);
  // The series' side of its bound, down to the subnormals.
  for (int k = 12; k <= 149; ++k) inputs.push_back(std::nextafter(std::ldexp(1.0f, -k), 1.0f));
  // Counts the answers so that a reference that declines everything cannot pass. Of the 20138
  // inputs more than 20117 must be answered, which leaves at most 20 to MPFR.
  std::size_t answered = 0;
  for (float x : inputs) {
    ExactArcSin<float> quick;
    // False means that the reference declines the input, and quick is then not read.
    if (!SingleExactArcSinWithoutMpfr(x, quick)) continue;
    ++answered;
    const ExactArcSin<float> mpfr = MpfrExactArcSin(x);
    ASSERT_EQ(quick.Nearest, mpfr.Nearest) << x;
    // Offsets are counted in units of this exponent, so they can be compared only once the
    // exponents agree.
    ASSERT_EQ(quick.UlpExponent, mpfr.UlpExponent) << x;
    // Far inside the margin the quick reference keeps from rounding boundaries.
    ASSERT_NEAR(static_cast<double>(quick.Offset), static_cast<double>(mpfr.Offset), 0x1p-24) << x;
  }
  // MPFR decides only the few inputs near a boundary.
  EXPECT_GT(answered, inputs.size() * 999 / 1000);
}

struct ExhaustiveRange {
  const char* Name;
  // The range starts Before inputs ahead of this one and runs for Count inputs. UpToOne has 19999
  // before 1 and a count of 20000, so it ends on 1 itself. AcrossTheZeros passes from -0 to +0.
  float Around;
  std::uint64_t Before;  // inputs before Around
  std::uint64_t Count;
};

class ExhaustiveRangeTest : public testing::TestWithParam<ExhaustiveRange> {};

TEST_P(ExhaustiveRangeTest, EqualsTheSameRangeThroughMpfrOnly) {
  const ExhaustiveRange& range = GetParam();
  // The arithmetic is unsigned, so Before must not exceed the index of Around: FromMinusOne, at
  // index 0, has to use 0.
  const std::uint64_t first = ExhaustiveSingleIndex(range.Around) - range.Before;
  const std::vector<AccuracyRow> quick = MeasureExhaustiveRange(first, range.Count, ReferencePath::Quick);
  const std::vector<AccuracyRow> mpfr = MeasureExhaustiveRange(first, range.Count, ReferencePath::MpfrOnly);
  // These two stop the test when they fail, because the loop indexes both vectors by one count.
  ASSERT_EQ(quick.size(), std::size(ArcSinVariants) + 1);
  ASSERT_EQ(quick.size(), mpfr.size());
  for (std::size_t r = 0; r < quick.size(); ++r) {
    EXPECT_EQ(AccuracyLine(quick[r]), AccuracyLine(mpfr[r]));
    EXPECT_EQ(quick[r].Tally.Inputs, range.Count);
    // The printed mean has few digits, so the sums are compared too. They can't be equal, as the
    // quick offsets differ slightly from MPFR's; 1E-6 per input allows 0.02 over 20000 inputs.
    EXPECT_NEAR(static_cast<double>(quick[r].Tally.UlpSum), static_cast<double>(mpfr[r].Tally.UlpSum),
                1E-6 * static_cast<double>(range.Count));
  }
}

INSTANTIATE_TEST_SUITE_P(Ranges, ExhaustiveRangeTest,
                         testing::Values(ExhaustiveRange{"FromMinusOne", -1.0f, 0, 20000},
                                         ExhaustiveRange{"UpToOne", 1.0f, 19999, 20000},
                                         ExhaustiveRange{"AcrossTheZeros", -0.0f, 2048, 4096},
                                         ExhaustiveRange{"AcrossTheSeriesBound", 0x1p-12f, 10000, 20000},
                                         // arcsine 1/2, a binade edge of the results
                                         ExhaustiveRange{"ResultsAcrossOneHalf", 0.4794255f, 10000, 20000}),
                         [](const auto& row) { return std::string(row.param.Name); });

// ---- The report

TEST(AccuracyLine, FieldsInTheirFormats) {
  // Two tallies are joined as two chunks of a run would be. The errors 0.25, 1.25, 1.25 and 0.25
  // give the mean 0.75, with two of the four correctly rounded and two over one ULP.
  AccuracyTally tally;
  tally.Record(0.25L, {0.25, true, false});
  tally.Record(-0x1.fffffep-1f, {1.25, false, true});
  AccuracyTally later;
  later.Record(0.5f, {1.25, false, true});  // a tie: the earlier input stays
  later.Record(0.75f, {0.25, true, false});
  tally.Append(later);
  // The empty braces leave the coverage at its default, which prints the maximum as a lower bound.
  EXPECT_EQ(AccuracyLine({"ArcSin_QX_IA32_1", Precision::Single, tally, {}}),
            "ArcSin_QX_IA32_1\tSingle\tMaxUlp : 1.250 (lower bound)\tAt : -0x1.fffffep-1 (-0.99999994)"
            "\tMeanUlp : 0.7500\tCorrectlyRounded : 50.0000%\tOver1Ulp : 2\tInputs : 4"
            "\tMonotonicity : no consecutive inputs\tSymmetric : yes");
  // Record and RecordResults keep separate counts, so the line shows 1 input but 2 checked for
  // symmetry.
  AccuracyTally extended;
  extended.Record(0x1.8000000000000002p-1L, {0.5, false, false});
  extended.RecordResults(0x1.8000000000000002p-1L, 0.5L, -0.5L);
  // The next Extended value after the input above, so the pair makes a step. The result falls from
  // 0.5 to 0.25, a break, and the result for -x is -0.5 where -0.25 would be symmetric.
  extended.RecordResults(0x1.8000000000000004p-1L, 0.25L, -0.5L);
  EXPECT_EQ(AccuracyLine({"libm asinl", Precision::Extended, extended, {MaximumBound::Upper, 2}}),
            "libm asinl\tExtended\tMaxUlp : 0.500 (upper bound over 1-|x| <= 2^-2)"
            "\tAt : 0xc.000000000000001p-4 (0.750000000000000000054)\tMeanUlp : 0.5000\tCorrectlyRounded : 0.0000%"
            "\tOver1Ulp : 0\tInputs : 1\tMonotonicity : 1 breaks in 1 steps, first at 0xc.000000000000002p-4"
            "\tSymmetric : no, 1 of 2 inputs, first at 0xc.000000000000002p-4");
}

// The reference points into rows, so the caller must keep the report alive while using it. A
// missing row throws, which fails the test.
const AccuracyRow& RowOf(const std::vector<AccuracyRow>& rows, const char* name, Precision precision) {
  for (const AccuracyRow& row : rows)
    if (row.Name == name && row.Kind == precision) return row;
  throw std::invalid_argument(name);
}

TEST(AccuracyReport, EdgesShowTheCancellationOfOneMinusXSquared) {
  const AccuracyReport report = MeasureAccuracy(AccuracyInputSet::Edges, 0);
  // Every variant and the platform's function, in each precision.
  ASSERT_EQ(report.Rows.size(), 3 * (std::size(ArcSinVariants) + 1));
  // These routines must show their loss in Extended, above 1000 ULPs and close to an end of the
  // domain. If a change to the measuring hid it, the upper limits further down would still pass.
  for (const char* cancelling : {"ArcSin_VAP_IA32_1", "ArcSin_ZEB_IA32_1", "ArcSin_RTL_IA32_1"}) {
    const AccuracyRow& row = RowOf(report.Rows, cancelling, Precision::Extended);
    EXPECT_GT(row.Tally.MaxUlps, 1000) << cancelling;
    EXPECT_GT(std::fabs(row.Tally.MaxAt), 0.99L) << cancelling;
  }
  EXPECT_LT(RowOf(report.Rows, "ArcSin_QX_IA32_1", Precision::Extended).Tally.MaxUlps, 4);
  // The same routine that must pass 1000 ULPs in Extended must stay below 4 here, so the limits
  // hold for a precision as well as a name.
  EXPECT_LT(RowOf(report.Rows, "ArcSin_RTL_IA32_1", Precision::Double).Tally.MaxUlps, 4);
  EXPECT_LE(RowOf(report.Rows, "libm asinl", Precision::Extended).Tally.MaxUlps, 1);
}

// ---- The spread of the errors

struct BucketCase {
  double Ulps;
  bool OverOneUlp;
  const char* Bucket;
};

// A bucket takes its upper end and not its lower one: 0.501 is still in 0.5-0.501, and 2 is in
// 1-2. Above 1 the bounds double.
const BucketCase BucketCases[] = {
    {0, false, "<=0.5"},
    {0.5, false, "<=0.5"},
    {0.50000001, false, "0.5-0.501"},
    {0.501, false, "0.5-0.501"},
    {0.5011, false, "0.501-0.51"},
    {0.6, false, "0.51-0.6"},
    {0.61, false, "0.6-1"},
    {1, false, "0.6-1"},
    // One ULP away on the far side of a tiny offset: over one ULP, though its error is 1 as a double.
    {1, true, "1-2"},
    {2, true, "1-2"},
    {2.5, true, "2-4"},
    {4096.435, true, "4096-8192"},
    {0x1p1000, true, "2^999-2^1000"},
};

TEST(ErrorHistogram, EachErrorFallsInTheBucketThatEndsAtOrAboveIt) {
  for (const BucketCase& row : BucketCases)
    EXPECT_EQ(UlpBucketLabel(UlpBucketOf({row.Ulps, false, row.OverOneUlp})), row.Bucket) << row.Ulps;
}

TEST(ErrorHistogram, ChunksAddUpAndTheLineShowsTheFineBucketsThenUpToTheHighest) {
  // The appended tally brings a higher bucket than the first one had, so joining must add counts
  // over the full width and not just up to the first tally's highest.
  AccuracyTally first, later, small;
  first.Record(0.5f, {0.25, true, false});
  first.Record(0.5f, {0.7, false, false});
  later.Record(0.5f, {3, false, true});
  later.Record(0.5f, {0.5005, false, false});
  first.Append(later);
  // The empty bucket 1-2 is printed because 2-4 above it is filled. The five buckets up to one ULP
  // appear even when empty.
  EXPECT_EQ(ErrorHistogramLine({"Fake", Precision::Single, first, {}}),
            "Fake\tSingle\tErrors\t<=0.5 : 1\t0.5-0.501 : 1\t0.501-0.51 : 0\t0.51-0.6 : 0\t0.6-1 : 1\t1-2 : 0\t2-4 : 1");
  // With no error above one ULP the line ends after the fine buckets.
  small.Record(0.5f, {0.125, true, false});
  EXPECT_EQ(ErrorHistogramLine({"Fake", Precision::Single, small, {}}),
            "Fake\tSingle\tErrors\t<=0.5 : 1\t0.5-0.501 : 0\t0.501-0.51 : 0\t0.51-0.6 : 0\t0.6-1 : 0");
}

struct BinadeCase {
  float Input;
  double Ulps;
};

// 1 - |x| of each input: 3/4, 1, 1/2 (binade 1), just below 1/2 and 1/4
// (binade 2), 1/8, 2^-10 on the negative side, 2^-24, the deepest, and 0.
const BinadeCase BinadeCases[] = {
    {0.25f, 0.25},  {0.0f, 0.4}, {0.5f, 0.4},  {0x1.000002p-1f, 0.1}, {0.75f, 0.3},  {0.875f, 0.2},
    {-0.9990234375f, 7.5}, {0x1.fffffep-1f, 0.375}, {1.0f, 0.125}, {-1.0f, 0.25},
};

TEST(BinadeMaxima, EachBinadeOfOneMinusXKeepsItsLargestErrorAndItsFirstInput) {
  // The same inputs go into one tally directly and into another by way of two parts. The split
  // after the fourth input cuts through binade 2, whose maximum of 0.3 comes from the second part.
  AccuracyTally whole, head, rest;
  for (std::size_t i = 0; i < std::size(BinadeCases); ++i) {
    const ResultError error{BinadeCases[i].Ulps, false, false};
    whole.Record(BinadeCases[i].Input, error);
    (i < 4 ? head : rest).Record(BinadeCases[i].Input, error);
  }
  head.Append(rest);
  for (const AccuracyTally* tally : {&whole, &head}) {
    // Binades without inputs, such as 2^-4 to 2^-9, are left out of the line. The final 0 stands
    // for x = 1 and x = -1, where 1 - |x| has no binade.
    EXPECT_EQ(BinadeLine({"Fake", Precision::Single, *tally, {}}),
              "Fake\tSingle\tMaxUlp by 1-|x|\t2^-1 : 0.400\t2^-2 : 0.300\t2^-3 : 0.200\t2^-10 : 7.500"
              "\t2^-24 : 0.375\t0 : 0.250");
    // Index i holds binade i + 1: index 0 has 1 - |x| from 1/2 to 1, with the inputs 0.25, 0 and
    // 0.5, and index 9 is binade 10.
    EXPECT_EQ(tally->Binades.Binades[0].Inputs, 3u);
    EXPECT_EQ(tally->Binades.Binades[0].MaxAt, 0.0L);  // the first of the tie
    EXPECT_EQ(tally->Binades.Binades[9].MaxAt, -0.9990234375L);
  }
}

// An upper bound over 1 - |x| <= 2^-Depth holds binade Depth only at its
// edge, 1 - |x| = 2^-Depth: that one input's error is no maximum of the
// binade. Over [-1, 1], or for a lower bound, every binade is stated.
struct StatedBinadesCase {
  InputCoverage Coverage;
  const char* Figures;
};

const StatedBinadesCase StatedBinadesCases[] = {
    {{MaximumBound::Upper, 2}, "\t2^-3 : 0.200\t2^-4 : 0.300\t0 : 0.125"},
    {{MaximumBound::Upper, 0}, "\t2^-2 : 0.900\t2^-3 : 0.200\t2^-4 : 0.300\t0 : 0.125"},
    {{MaximumBound::Lower, 2}, "\t2^-2 : 0.900\t2^-3 : 0.200\t2^-4 : 0.300\t0 : 0.125"},
};

TEST(BinadeMaxima, AnUpperBoundLeavesOutTheBinadeItsDomainHoldsOnlyTheEdgeOf) {
  AccuracyTally tally;
  // 1 - |x|: 2^-2, the edge of binade 2; inside binades 3 and 4; 0.
  for (const BinadeCase& input : {BinadeCase{-0.75f, 0.9}, {0.8125f, 0.2}, {0.90625f, 0.3}, {1.0f, 0.125}})
    tally.Record(input.Input, {input.Ulps, false, false});
  // The tally is the same for each row; only the coverage changes which binades are printed.
  for (const StatedBinadesCase& row : StatedBinadesCases) {
    const AccuracyRow accuracyRow{"Fake", Precision::Single, tally, row.Coverage};
    EXPECT_EQ(BinadeLine(accuracyRow), std::string("Fake\tSingle\tMaxUlp by 1-|x|") + row.Figures)
        << DomainText(row.Coverage);
    // The row's own maximum still takes every input.
    EXPECT_EQ(accuracyRow.Tally.MaxUlps, 0.9);
  }
  // Depth 0 means 1 - |x| <= 1, which is the whole domain and is written that way.
  EXPECT_EQ(DomainText({MaximumBound::Upper, 0}), "[-1, 1]");
  EXPECT_EQ(DomainText({MaximumBound::Upper, 26}), "1-|x| <= 2^-26");
}

// ---- Monotonicity and symmetry

// Consecutive floats from 1/2, across a chunk of the MPFR inputs.
constexpr std::uint32_t FromHalfBits = 0x3F000000;
// Must stay above each of the steps planted below, up to 1500, or the fakes would never reach
// their defects.
constexpr int ConsecutiveCount = 3000;
// Adding 1 to the bits of a positive finite float gives the next float up. From 1/2 each step is
// 2^-24, so 3000 of them stay well inside the binade.
float FromHalf(std::uint32_t step) { return std::bit_cast<float>(FromHalfBits + step); }

// The arcsine, but below the result of the input before at two places: one
// inside a chunk, one at the first input of the second chunk. Odd.
constexpr std::uint32_t DipSteps[] = {700, 1024};
// Matches on |x| and puts the sign back at the end, so the dips are the same for x and -x and only
// the monotonicity check may object.
long double ARCSIN_CALL DippingArcSin(float x) {
  for (std::uint32_t step : DipSteps)
    if (std::fabs(x) == FromHalf(step)) {
      // Rounded to float, as the measured results are, before stepping down. One float below this
      // is then strictly below the previous result, and the input after the dip is back on the
      // curve, so each dip makes one break.
      const float before = RoundTo<float>(std::asin(Widen(FromHalf(step - 1))));
      return std::copysign(Widen(std::nextafter(before, 0.0f)), Widen(x));
    }
  return std::asin(Widen(x));
}

// The arcsine, one float off at the negative of one input.
constexpr std::uint32_t LopsidedStep = 1500;
// Alters the result for one negative input only. The test passes positive inputs, so their order
// stays intact and the defect shows only when the measure itself evaluates -x.
long double ARCSIN_CALL LopsidedArcSin(float x) {
  const float result = RoundTo<float>(std::asin(Widen(x)));
  return Widen(x == -FromHalf(LopsidedStep) ? std::nextafter(result, 0.0f) : result);
}

TEST(ResultOrder, TheMeasureFindsABreakOfMonotonicityAndOneOfSymmetryInFakeRoutines) {
  std::vector<float> inputs;
  for (int step = 0; step < ConsecutiveCount; ++step) inputs.push_back(FromHalf(static_cast<std::uint32_t>(step)));
  const std::vector<AccuracyRow> rows =
      MeasureRoutinesAgainstMpfr<float>({{"Dipping", DippingArcSin}, {"Lopsided", LopsidedArcSin}}, inputs);
  ASSERT_EQ(rows.size(), 2u);
  const MonotonicityTally& dips = rows[0].Tally.Monotonicity;
  // 3000 consecutive inputs make 2999 steps only if the joins between chunks count as well. A
  // measure that started afresh in each chunk would come out short and miss the dip at step 1024.
  EXPECT_EQ(dips.Steps, ConsecutiveCount - 1u);
  EXPECT_EQ(dips.Breaks, std::size(DipSteps));
  EXPECT_EQ(dips.FirstBreakAt, Widen(FromHalf(DipSteps[0])));
  EXPECT_EQ(rows[0].Tally.Symmetry.Broken, 0u);
  const SymmetryTally& lopsided = rows[1].Tally.Symmetry;
  EXPECT_EQ(lopsided.Checked, inputs.size());
  EXPECT_EQ(lopsided.Broken, 1u);
  // The break is reported at the positive input, although the altered result belongs to its
  // negative.
  EXPECT_EQ(lopsided.FirstBrokenAt, Widen(FromHalf(LopsidedStep)));
  EXPECT_EQ(rows[1].Tally.Monotonicity.Breaks, 0u);
}

TEST(ResultOrder, OnlyTheNextValueOfTheFormatMakesAStep) {
  MonotonicityTally tally;
  const float tiny = std::numeric_limits<float>::denorm_min();
  // -0 follows -tiny, +0 follows nothing (it equals -0), tiny follows +0;
  // then a value skipped.
  for (float x : {-tiny, -0.0f, 0.0f, tiny, 4 * tiny}) tally.Record(x, x);
  EXPECT_EQ(tally.Steps, 2u);
  EXPECT_EQ(tally.Breaks, 0u);
  EXPECT_EQ(NextUp(-1.0f), std::nextafter(-1.0f, 2.0f));
  EXPECT_EQ(NextUp(0.5), std::nextafter(0.5, 2.0));
  // The next value after -0 is the smallest subnormal and not +0, which is why the pair of zeros
  // makes no step.
  EXPECT_EQ(NextUp(-0.0), std::numeric_limits<double>::denorm_min());
}

// ---- The worst set

const ArcSinVariant& VariantNamed(std::string_view name) {
  // An unknown name throws instead of falling back to another variant, so a test can't measure the
  // wrong routine unnoticed.
  for (const ArcSinVariant& variant : ArcSinVariants)
    if (variant.Name == name) return variant;
  throw std::invalid_argument(std::string(name));
}

TEST(WorstSet, TheDoubleRegionIsEveryDoubleWithinItsDepthOfPlusOrMinusOne) {
  const NearOneRun<double>& region = WorstDoubleRegion;
  // The region is two separate runs, from -1 up to -edge and from edge up to 1, joined in one
  // index.
  const std::uint64_t perSign = region.Count() / 2;
  const double edge = 1 - std::ldexp(1.0, -WorstDoubleDepth);
  EXPECT_EQ(region.At(0), -1.0);
  EXPECT_EQ(region.At(perSign - 1), -edge);
  EXPECT_EQ(region.At(perSign), edge);
  EXPECT_EQ(region.At(region.Count() - 1), 1.0);
  // Index perSign - 1 is left out: the value after it lies across the gap, at +edge, and not one
  // double further on.
  for (std::uint64_t index : {std::uint64_t{0}, perSign / 3, perSign - 2, perSign, perSign + perSign / 2,
                              region.Count() - 2})
    EXPECT_EQ(region.At(index + 1), std::nextafter(region.At(index), 2.0)) << index;
}

// k^2 2^(64-2p) is 1/2 where k = 2^(p-32.5): there the square's cut is largest
// while its cancellation is strongest.
TEST(SquareRoundingModel, PeaksWhereTheCutPartOfTheSquareFirstReachesHalfAUnit) {
  // For Double, p = 53 and k^2 2^-42 = 1/2 gives k = sqrt(2^41), about 1482910.4. For Extended, p
  // = 64 gives sqrt(2^63). The margin of 1.5 is there because k is a whole number.
  EXPECT_NEAR(static_cast<double>(ModelPeak<double>()), std::sqrt(0x1p41), 1.5);
  EXPECT_NEAR(static_cast<double>(ModelPeak<long double>()), std::sqrt(0x1p63), 1.5);
  // One step of k changes k^2 2^-64 by only about 3E-10 here, so a whole k still comes within 1E-6
  // of one half.
  EXPECT_NEAR(SquareCutDistance<long double>(ModelPeak<long double>()), 0.5, 1E-6);
}

template <typename Real>
class WideAccuracy : public testing::Test {};
using WidePrecisions = testing::Types<double, long double>;
TYPED_TEST_SUITE(WideAccuracy, WidePrecisions);

// The duplicate form's error is the model's, give or take the rounding of
// the result to Double (half a ULP) or the partial arctangent's own error.
TYPED_TEST(WideAccuracy, TheModelPredictsTheDuplicateFormsErrorNearOne) {
  using Real = TypeParam;
  // For Double, 0.5 is the rounding of the result and 0.01 is left for the rest.
  const double slack = std::is_same_v<Real, double> ? 0.51 : 1.5;
  const ArcSinRoutine<Real> duplicate = VariantNamed("ArcSin_VAP_IA32_1").RoutineFor<Real>();
  const std::uint64_t peak = ModelPeak<Real>();
  // Distances at the peak, close to it and well to both sides, so the model's shape is tested and
  // not just its height.
  for (std::uint64_t k : {peak, peak - 1000, peak + 1000, peak / 2, peak / 3, peak * 3, peak * 7}) {
    // A run from k to k holds two inputs, the negative one at index 0 and the positive one at
    // index 1.
    const Real x = NearOneRun<Real>{k, k}.At(1);
    const double measured = MeasureResult(MpfrExactArcSin(x), RoundTo<Real>(duplicate(x))).Ulps;
    EXPECT_NEAR(measured, ModelledSquareRoundingUlps<Real>(k), slack) << k;
  }
}

TYPED_TEST(WideAccuracy, TheQuickReferenceAgreesWithMpfrWhereItAnswers) {
  using Real = TypeParam;
  std::vector<Real> inputs = RandomInputs<Real>(5000);
  const std::uint64_t peak = ModelPeak<Real>();
  // 1001 distances for each sign around the peak, 2002 inputs in all. Random draws would hardly
  // ever land this close to 1.
  const NearOneRun<Real> nearOne{peak - 500, peak + 500};
  for (std::uint64_t index = 0; index < nearOne.Count(); ++index) inputs.push_back(nearOne.At(index));
  for (int k = 1; k < 200; k += 7) inputs.push_back(std::ldexp(Real(1), -k * 5));
  std::size_t answered = 0;
  for (Real x : inputs) {
    ExactArcSin<Real> quick;
    if (!WideExactArcSinWithoutMpfr(x, quick)) continue;
    ++answered;
    const ExactArcSin<Real> mpfr = MpfrExactArcSin(x);
    ASSERT_EQ(quick.Nearest, mpfr.Nearest) << static_cast<long double>(x);
    ASSERT_EQ(quick.UlpExponent, mpfr.UlpExponent) << static_cast<long double>(x);
    ASSERT_NEAR(quick.Offset, mpfr.Offset, 0x1p-40) << static_cast<long double>(x);
  }
  // With the 29 powers of two there are 7031 inputs, of which more than 6960 must be answered.
  EXPECT_GT(answered, inputs.size() * 99 / 100);
}

struct NearOneRange {
  const char* Name;
  Precision Kind;
  // Chooses where the distances from 1 start: half of Width below the model's peak, or at distance
  // 0, which is x = 1 and x = -1.
  bool AroundThePeak;  // or from the ends, x = +-1
  std::uint64_t Width;
};

class NearOneRangeTest : public testing::TestWithParam<NearOneRange> {};

TEST_P(NearOneRangeTest, EqualsTheSameRangeThroughMpfrOnly) {
  const NearOneRange& range = GetParam();
  WithPrecisionType(range.Kind, [&]<typename Real>(PrecisionTag<Real>) {
    // The lambda is compiled for each precision, and this keeps the float version from
    // instantiating the near-one run. A row must therefore name Double or Extended to check
    // anything.
    if constexpr (!std::is_same_v<Real, float>) {
      const std::uint64_t least = range.AroundThePeak ? ModelPeak<Real>() - range.Width / 2 : 0;
      const std::vector<AccuracyRow> quick = MeasureNearOne<Real>(least, least + range.Width, ReferencePath::Quick);
      const std::vector<AccuracyRow> mpfr = MeasureNearOne<Real>(least, least + range.Width, ReferencePath::MpfrOnly);
      ASSERT_EQ(quick.size(), std::size(ArcSinVariants) + 1);
      ASSERT_EQ(quick.size(), mpfr.size());
      for (std::size_t r = 0; r < quick.size(); ++r) {
        EXPECT_EQ(AccuracyLine(quick[r]), AccuracyLine(mpfr[r]));
        EXPECT_EQ(ErrorHistogramLine(quick[r]), ErrorHistogramLine(mpfr[r]));
        EXPECT_EQ(BinadeLine(quick[r]), BinadeLine(mpfr[r]));
        // A tighter allowance than in the exhaustive runs, 1E-9 per input, as this quick reference
        // must agree with MPFR to 2^-40 of a ULP.
        EXPECT_NEAR(quick[r].Tally.UlpSum, mpfr[r].Tally.UlpSum, 1E-9 * static_cast<double>(quick[r].Tally.Inputs));
      }
    }
  });
}

INSTANTIATE_TEST_SUITE_P(Ranges, NearOneRangeTest,
                         testing::Values(NearOneRange{"DoubleFromTheEnds", Precision::Double, false, 6000},
                                         NearOneRange{"DoubleAroundTheModelsPeak", Precision::Double, true, 6000},
                                         NearOneRange{"ExtendedFromTheEnds", Precision::Extended, false, 6000},
                                         NearOneRange{"ExtendedAroundTheModelsPeak", Precision::Extended, true, 6000}),
                         [](const auto& row) { return std::string(row.param.Name); });

// Outside the region the square's cut moves a Double arcsine by less than
// half a ULP with room to spare: an error above one ULP cannot arise there.
TEST(WorstSet, BeyondTheDoubleRegionTheModelStaysWellBelowHalfAUlp) {
  for (std::uint64_t k : ModelWorstDistances<double>())
    if (k > WorstDoubleRegion.Most) {
      // Rounding to Double adds at most 0.5, so 0.36 keeps the total near 0.86 ULPs.
      EXPECT_LT(ModelledSquareRoundingUlps<double>(k), 0.36) << k;
    }
}

// The run's values at 0 to count, one after the other among the inputs.
template <typename Run>
void ExpectRunAt(const std::vector<long double>& inputs, std::uint64_t count, Run at) {
  // The search needs sorted inputs. The count is then checked against what is left, so that
  // where[index] can't run past the end, even when nothing was found.
  const auto where = std::lower_bound(inputs.begin(), inputs.end(), at(0));
  ASSERT_LE(count, static_cast<std::uint64_t>(inputs.end() - where));
  for (std::uint64_t index = 0; index < count; ++index) ASSERT_EQ(where[index], at(index)) << index;
}

TEST(WorstSet, TheExtendedInputsHoldTheRunsAroundTheModelsPeakAndFromPointTwoFour) {
  const std::vector<long double> inputs = WorstExtendedInputs();
  EXPECT_TRUE(std::is_sorted(inputs.begin(), inputs.end()));
  // Equal neighbours are compared by value, so -0 next to +0 would count as a duplicate too.
  EXPECT_TRUE(std::adjacent_find(inputs.begin(), inputs.end()) == inputs.end());
  EXPECT_TRUE(AllInDomain(inputs));
  const std::uint64_t peak = ModelPeak<long double>();
  const NearOneRun<long double> run{peak - ModelPeakRunHalfWidth, peak + ModelPeakRunHalfWidth};
  // Only the negative half of the run is contiguous from index 0; its positive half lies at the
  // other end of the sorted inputs.
  ExpectRunAt(inputs, run.Count() / 2, [&](std::uint64_t index) { return run.At(index); });
  // All within the binade of 0.24, where the spacing is one.
  const int spacing = std::ilogb(ExtendedMonotonicityRunStart) - (std::numeric_limits<long double>::digits - 1);
  // For a start in [1/8, 1/4) ilogb gives -3, so neighbouring 64-bit values are 2^-66 apart and
  // adding index steps reaches each one exactly.
  ExpectRunAt(inputs, ExtendedMonotonicityRunCount, [&](std::uint64_t index) {
    return ExtendedMonotonicityRunStart + std::ldexp(static_cast<long double>(index), spacing);
  });
  // Each binade of 1 - |x| has its share.
  std::vector<bool> binades(std::numeric_limits<long double>::digits + 1);
  // At x = 1 and x = -1 the distance is 0 and belongs to no binade, so they are skipped. The
  // deepest other input, 1 - 2^-64, falls in binade 64.
  for (long double x : inputs)
    if (x != 1 && x != -1) binades[static_cast<std::size_t>(DistanceBinade(x))] = true;
  // Binades count from 1, so slot 0 stays unused and the search starts one later.
  EXPECT_EQ(std::count(binades.begin() + 1, binades.end(), true), std::numeric_limits<long double>::digits);
}

// ---- Outside the domain

TYPED_TEST(AccuracyOfPrecision, OutsideTheDomainEveryVariantFaultsAndGivesANaNMasked) {
  using Real = TypeParam;
  for (const ArcSinVariant& variant : ArcSinVariants) {
    const OutsideDomainRow row = ProbeOutsideTheDomain<Real>(variant.Name, variant.RoutineFor<Real>());
    ASSERT_EQ(row.Outcomes.size(), OutsideDomainInputs<Real>().size());
    for (const OutsideDomainOutcome& outcome : row.Outcomes) {
      // A quiet NaN passes through without raising the invalid operation, so a NaN input must give
      // a NaN and no fault.
      EXPECT_EQ(outcome.Fault, std::isnan(outcome.Input) ? "" : "Invalid floating point operation")
          << variant.Name << ' ' << outcome.Input;
      EXPECT_TRUE(std::isnan(outcome.Value)) << variant.Name << ' ' << outcome.Input;
    }
    // Checked after each variant, because a changed control word or a value left on the
    // eight-register x87 stack would carry over into the next probe.
    EXPECT_TRUE(ToolX87ControlWordInForce());
    EXPECT_TRUE(X87StackIsEmpty());
  }
}

TEST(OutsideDomainLine, NamesTheFaultAndTheValueMasked) {
  const long double nan = std::numeric_limits<long double>::quiet_NaN();
  // The inputs are long doubles, but the row's precision decides how they print:
  // 1.0000000000000002 comes out as the double 1 + 2^-52. The empty fault of the last entry drops
  // both the fault and the word masked from its text.
  const OutsideDomainRow row{"ArcSin_QX_IA32_1",
                             Precision::Double,
                             {{1.0000000000000002L, "Invalid floating point operation", -nan},
                              {-std::numeric_limits<long double>::infinity(), "Invalid floating point operation", -nan},
                              {nan, "", nan}}};
  EXPECT_EQ(OutsideDomainLine(row),
            "ArcSin_QX_IA32_1\tDouble\tOutside the domain\t0x1.0000000000001p+0 : Invalid floating point operation, "
            "masked -nan\t-inf : Invalid floating point operation, masked -nan\tnan : nan");
}

}  // namespace
