#pragma once

#include "ArcSinRoutines.h"
#include "Precision.h"

#include <cstddef>
#include <cstdint>
#include <span>

// The instruction sequences of ArcSinForms.inc: routines of one form run
// the same instructions on their argument.
enum class ArcSinForm { Product, Duplicate, StoreBelow };

// One row per variant: everything that lists the variants follows from this
// table (selection items, the "All" passes, the tests).
struct ArcSinVariant {
  const char* Name;
  ArcSinRoutine<long double> Extended;
  ArcSinRoutine<double> Double;
  ArcSinRoutine<float> Single;
  ArcSinForm ExtendedForm, DoubleForm, SingleForm;
  const std::uint32_t *ExtendedBytes, *DoubleBytes, *SingleBytes;  // each routine's length

  template <PrecisionType Real>
  constexpr ArcSinRoutine<Real> RoutineFor() const {
    return PickForPrecision<Real>(Single, Double, Extended);
  }
  // The machine code of the routine, as the assembler laid it out.
  template <PrecisionType Real>
  std::span<const std::byte> CodeFor() const {
    return {reinterpret_cast<const std::byte*>(RoutineFor<Real>()),
            *PickForPrecision<Real>(SingleBytes, DoubleBytes, ExtendedBytes)};
  }
  template <PrecisionType Real>
  constexpr ArcSinForm FormFor() const {
    return PickForPrecision<Real>(SingleForm, DoubleForm, ExtendedForm);
  }
};

inline constexpr ArcSinVariant ArcSinVariants[] = {
#define ARCSIN_VARIANT(Stem, Name, ExtendedForm, DoubleForm, SingleForm)     \
  {Name, ArcSin##Stem##Extended, ArcSin##Stem##Double, ArcSin##Stem##Single, \
   ArcSinForm::ExtendedForm, ArcSinForm::DoubleForm, ArcSinForm::SingleForm,  \
   &ArcSin##Stem##ExtendedBytes, &ArcSin##Stem##DoubleBytes, &ArcSin##Stem##SingleBytes},
#include "ArcSinVariantList.inc"
};

inline constexpr int ArcSinVariantCount = static_cast<int>(std::size(ArcSinVariants));

// Item 0, the baseline; its Extended routine is the reference of every sweep.
inline constexpr const ArcSinVariant& BaselineVariant = ArcSinVariants[0];

// The current variant of each precision, read by the checks and the timed runs.
extern ArcSinRoutine<long double> ArcSinExtendedFunc;
extern ArcSinRoutine<double> ArcSinDoubleFunc;
extern ArcSinRoutine<float> ArcSinSingleFunc;

template <PrecisionType Real>
constexpr ArcSinRoutine<Real>& CurrentArcSin() {
  return PickForPrecision<Real>(ArcSinSingleFunc, ArcSinDoubleFunc, ArcSinExtendedFunc);
}

// The baseline routine itself, for direct calls.
template <PrecisionType Real>
constexpr auto& BaselineArcSin() {
  return PickForPrecision<Real>(ArcSinRTLSingle, ArcSinRTLDouble, ArcSinRTLExtended);
}

// The row of a selection item; std::out_of_range for an item outside the
// table.
const ArcSinVariant& ArcSinVariantOfItem(int item);

// Points the precision's current variant at the routine of a selection item
// (or at its stand-in); an index outside the table leaves it unchanged.
void SelectArcSinVariant(Precision precision, int itemIndex);

// While it lives, selecting the item in Real's precision points the current
// variant at `routine` instead of the item's own: how a test puts a routine
// of its own (one that faults, or one that holds the timed loop) where an
// engine runs that item. One at a time in each precision; made and ended
// while no pass runs.
template <PrecisionType Real>
class ScopedStandInRoutine {
 public:
  ScopedStandInRoutine(int item, ArcSinRoutine<Real> routine);
  ~ScopedStandInRoutine();
  ScopedStandInRoutine(const ScopedStandInRoutine&) = delete;
  ScopedStandInRoutine& operator=(const ScopedStandInRoutine&) = delete;
};

extern template class ScopedStandInRoutine<float>;
extern template class ScopedStandInRoutine<double>;
extern template class ScopedStandInRoutine<long double>;

// The baseline in every precision, set in the order Extended, Double, Single.
void ResetCurrentVariants();
