#include "CheckParameters.h"
#include "FloatingPointFault.h"
#include "Variants.h"
#include "X87.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

// The ten bytes of the 80-bit format; padding excluded.
bool SameBits(long double a, long double b) {
  return std::memcmp(&a, &b, 10) == 0;
}

template <typename Real>
class VariantsOfPrecision : public testing::Test {};
using Precisions = testing::Types<float, double, long double>;
TYPED_TEST_SUITE(VariantsOfPrecision, Precisions);

const ArcSinVariant& VariantNamed(const char* name) {
  for (const ArcSinVariant& variant : ArcSinVariants)
    if (std::strcmp(variant.Name, name) == 0) return variant;
  throw std::invalid_argument(name);
}

// The inputs of both sweeps, plus the points closest to the ends.
template <typename Real>
std::vector<Real> SweepInputs() {
  std::vector<Real> inputs;
  ForEachGridPoint<Real>(AccuracyGrid, [&](Real x) { inputs.push_back(x); });
  for (Real end : {Real(1), Real(-1)}) inputs.push_back(std::nextafter(end, Real(0)));
  return inputs;
}

TYPED_TEST(VariantsOfPrecision, DuplicateAndStoreBelowFormsAreBitIdentical) {
  using Real = TypeParam;
  const auto duplicate = VariantNamed("ArcSin_VAP_IA32_1").RoutineFor<Real>();
  const auto storeBelow = VariantNamed("ArcSin_ZEB_IA32_1").RoutineFor<Real>();
  for (Real x : SweepInputs<Real>())
    ASSERT_TRUE(SameBits(duplicate(x), storeBelow(x))) << static_cast<long double>(x);
}

TYPED_TEST(VariantsOfPrecision, BaselineSharesTheSequenceOfItsForm) {
  using Real = TypeParam;
  // Double: the product form; Extended and Single: the store-below form.
  const char* twin = std::is_same_v<Real, double> ? "ArcSin_QX_IA32_1" : "ArcSin_ZEB_IA32_1";
  const auto baseline = BaselineVariant.RoutineFor<Real>();
  const auto same = VariantNamed(twin).RoutineFor<Real>();
  for (Real x : SweepInputs<Real>()) ASSERT_TRUE(SameBits(baseline(x), same(x))) << static_cast<long double>(x);
}

TYPED_TEST(VariantsOfPrecision, EveryRoutineIsExactAtTheEndsAndKeepsTheSignOfZero) {
  using Real = TypeParam;
  for (const ArcSinVariant& variant : ArcSinVariants) {
    SCOPED_TRACE(variant.Name);
    const auto routine = variant.RoutineFor<Real>();
    EXPECT_TRUE(SameBits(routine(1), PiOver2));
    EXPECT_TRUE(SameBits(routine(-1), -PiOver2));
    const long double negativeZero = routine(Real(-0.0));
    EXPECT_EQ(negativeZero, 0);
    EXPECT_TRUE(std::signbit(negativeZero));
    EXPECT_TRUE(X87StackIsEmpty());
    EXPECT_TRUE(ToolX87ControlWordInForce());
  }
}

TYPED_TEST(VariantsOfPrecision, ArgumentOutsideTheDomainFaultsAndTheNextCallWorks) {
  using Real = TypeParam;
  for (const ArcSinVariant& variant : ArcSinVariants) {
    SCOPED_TRACE(variant.Name);
    const auto routine = variant.RoutineFor<Real>();
    EXPECT_THROW(
        {
          try {
            routine(Real(2));
          } catch (const FloatingPointError& error) {
            EXPECT_STREQ(error.what(), "Invalid floating point operation");
            throw;
          }
        },
        FloatingPointError);
    EXPECT_TRUE(ToolX87ControlWordInForce());
    EXPECT_TRUE(X87StackIsEmpty());
    EXPECT_EQ(routine(Real(0.5)), routine(Real(0.5)));
  }
}

TEST(Variants, DoubleResultIsNotRoundedToDouble) {
  for (const ArcSinVariant& variant : ArcSinVariants) {
    const long double result = variant.Double(0.5);
    EXPECT_NE(result, static_cast<long double>(static_cast<double>(result))) << variant.Name;
  }
}

TEST(Variants, TableNamesTheFourItemsInOrder) {
  const char* names[] = {"ArcSin_RTL_IA32_1", "ArcSin_QX_IA32_1", "ArcSin_VAP_IA32_1", "ArcSin_ZEB_IA32_1"};
  ASSERT_EQ(ArcSinVariantCount, 4);
  for (int item = 0; item < ArcSinVariantCount; ++item) EXPECT_STREQ(ArcSinVariants[item].Name, names[item]);
}

TYPED_TEST(VariantsOfPrecision, SelectionPointsTheCurrentVariantAtTheItem) {
  using Real = TypeParam;
  ResetCurrentVariants();
  EXPECT_EQ(CurrentArcSin<Real>(), BaselineVariant.RoutineFor<Real>());
  for (int item = 0; item < ArcSinVariantCount; ++item) {
    SelectArcSinVariant(PrecisionOf<Real>, item);
    EXPECT_EQ(CurrentArcSin<Real>(), ArcSinVariants[item].RoutineFor<Real>());
  }
  // Any other index changes nothing.
  for (int item : {-1, 4, 100}) {
    SelectArcSinVariant(PrecisionOf<Real>, item);
    EXPECT_EQ(CurrentArcSin<Real>(), ArcSinVariants[3].RoutineFor<Real>());
  }
  ResetCurrentVariants();
}

TEST(Variants, SelectionInOnePrecisionLeavesTheOthers) {
  ResetCurrentVariants();
  SelectArcSinVariant(Precision::Double, 2);
  EXPECT_EQ(ArcSinDoubleFunc, ArcSinVAPDouble);
  EXPECT_EQ(ArcSinExtendedFunc, ArcSinRTLExtended);
  EXPECT_EQ(ArcSinSingleFunc, ArcSinRTLSingle);
  ResetCurrentVariants();
}

}  // namespace
