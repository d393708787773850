/*
 * Tests the table of arcsine routines directly, without a window. The typed tests repeat for
 * float, double and long double and walk every row: routines of like form must agree bit for bit,
 * and each must be exact at the ends, raise a fault outside the domain and leave the x87 state in
 * order. The selection tests cover the global pointers to the current routines. Tests that move
 * those pointers reset them before and after, since the pointers outlive a test.
 */
#include "CheckParameters.h"
#include "FloatingPointFault.h"
#include "Variants.h"
#include "X87.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <iterator>
#include <set>
#include <string>
#include <string_view>

namespace {

// The ten bytes of the 80-bit format; padding excluded.
bool SameBits(long double a, long double b) {
  // Comparing bytes tells -0 from +0, which == does not. The bytes past the tenth are padding with
  // no defined value and could make equal numbers differ.
  return std::memcmp(&a, &b, 10) == 0;
}

// Real is the argument's format; the results are long double in each case, which is why one
// SameBits serves all three.
template <typename Real>
class VariantsOfPrecision : public testing::Test {};
using Precisions = testing::Types<float, double, long double>;
TYPED_TEST_SUITE(VariantsOfPrecision, Precisions);

// The first variant whose routine of the precision has the form.
template <typename Real>
const ArcSinVariant* FirstOfForm(ArcSinForm form) {
  // Searches in table order and gives null when no row has the form, which the caller must test
  // before using the result.
  for (const ArcSinVariant& variant : ArcSinVariants)
    if (variant.FormFor<Real>() == form) return &variant;
  return nullptr;
}

// The inputs of both sweeps, plus the points closest to the ends.
template <typename Real>
std::vector<Real> SweepInputs() {
  std::vector<Real> inputs;
  ForEachGridPoint<Real>(AccuracyGrid, [&](Real x) { inputs.push_back(x); });
  // The grid stops near 0.999, or 0.99998 in Single, and at the lower end starts on -1 itself.
  // These two add the nearest neighbours of 1 and -1 inside the domain, where arcsine is steepest.
  for (Real end : {Real(1), Real(-1)}) inputs.push_back(std::nextafter(end, Real(0)));
  return inputs;
}

TYPED_TEST(VariantsOfPrecision, DuplicateAndStoreBelowFormsAreBitIdentical) {
  using Real = TypeParam;
  const ArcSinVariant* duplicate = FirstOfForm<Real>(ArcSinForm::Duplicate);
  const ArcSinVariant* storeBelow = FirstOfForm<Real>(ArcSinForm::StoreBelow);
  // A skip, not a failure: which forms occur depends on the table's rows and can differ by
  // precision.
  if (duplicate == nullptr || storeBelow == nullptr) GTEST_SKIP() << "the table lacks one of the forms";
  for (Real x : SweepInputs<Real>())
    ASSERT_TRUE(SameBits(duplicate->RoutineFor<Real>()(x), storeBelow->RoutineFor<Real>()(x)))
        << static_cast<long double>(x);
}

// Routines of one form run the same instructions: a difference means that a
// row does not expand to the form it names.
TYPED_TEST(VariantsOfPrecision, RoutinesOfOneFormAreBitIdentical) {
  using Real = TypeParam;
  for (const ArcSinVariant& first : ArcSinVariants) {
    // Starting one row after the first compares each pair once and no routine with itself.
    for (const ArcSinVariant* second = &first + 1; second != std::end(ArcSinVariants); ++second) {
      if (second->FormFor<Real>() != first.FormFor<Real>()) continue;
      SCOPED_TRACE(std::string(first.Name) + " and " + second->Name);
      for (Real x : SweepInputs<Real>())
        ASSERT_TRUE(SameBits(first.RoutineFor<Real>()(x), second->RoutineFor<Real>()(x)))
            << static_cast<long double>(x);
    }
  }
}

TYPED_TEST(VariantsOfPrecision, EveryRoutineIsExactAtTheEndsAndKeepsTheSignOfZero) {
  using Real = TypeParam;
  for (const ArcSinVariant& variant : ArcSinVariants) {
    SCOPED_TRACE(variant.Name);
    const auto routine = variant.RoutineFor<Real>();
    // The result keeps all 64 significant bits even for a float argument, so it must equal the
    // 80-bit pi/2, not a rounded one.
    EXPECT_TRUE(SameBits(routine(1), PiOver2));
    EXPECT_TRUE(SameBits(routine(-1), -PiOver2));
    const long double negativeZero = routine(Real(-0.0));
    // Zero equals minus zero here, so this alone would accept a lost sign; the signbit test
    // catches that.
    EXPECT_EQ(negativeZero, 0);
    EXPECT_TRUE(std::signbit(negativeZero));
    // The x87 stack has eight registers, so a routine that left a value behind would make later
    // calls overflow it.
    EXPECT_TRUE(X87StackIsEmpty());
    EXPECT_TRUE(ToolX87ControlWordInForce());
  }
}

TYPED_TEST(VariantsOfPrecision, ArgumentOutsideTheDomainFaultsAndTheNextCallWorks) {
  using Real = TypeParam;
  for (const ArcSinVariant& variant : ArcSinVariants) {
    SCOPED_TRACE(variant.Name);
    const auto routine = variant.RoutineFor<Real>();
    // The inner handler checks the message and throws again, so that EXPECT_THROW can still check
    // the type.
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
    // Not a tautology: a NaN differs from itself, so this fails if the fault left the unit giving
    // NaNs.
    EXPECT_EQ(routine(Real(0.5)), routine(Real(0.5)));
  }
}

TEST(Variants, DoubleResultIsNotRoundedToDouble) {
  for (const ArcSinVariant& variant : ArcSinVariants) {
    // The arcsine of 0.5 is pi/6, whose bits run on past Double's 53, so rounding it to Double
    // must change it. A result already rounded would survive the cast unchanged.
    const long double result = variant.Double(0.5);
    EXPECT_NE(result, static_cast<long double>(static_cast<double>(result))) << variant.Name;
  }
}

TEST(Variants, TableStartsWithTheBaselineAndNamesEachItemOnce) {
  EXPECT_EQ(BaselineVariant.Extended, ArcSinRTLExtended);
  EXPECT_EQ(BaselineVariant.Double, ArcSinRTLDouble);
  EXPECT_EQ(BaselineVariant.Single, ArcSinRTLSingle);
  EXPECT_STREQ(BaselineVariant.Name, "ArcSin_RTL_IA32_1");
  // string_view compares the text; a set of char pointers would compare addresses and could miss a
  // repeated name.
  std::set<std::string_view> names;
  for (const ArcSinVariant& variant : ArcSinVariants) EXPECT_TRUE(names.insert(variant.Name).second) << variant.Name;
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
  for (int item : {-1, ArcSinVariantCount, 100}) {
    SelectArcSinVariant(PrecisionOf<Real>, item);
    EXPECT_EQ(CurrentArcSin<Real>(), std::rbegin(ArcSinVariants)->RoutineFor<Real>());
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
