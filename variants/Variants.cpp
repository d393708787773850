#include "Variants.h"

#include <stdexcept>
#include <string>

ArcSinRoutine<long double> ArcSinExtendedFunc = BaselineVariant.Extended;
ArcSinRoutine<double> ArcSinDoubleFunc = BaselineVariant.Double;
ArcSinRoutine<float> ArcSinSingleFunc = BaselineVariant.Single;

namespace {

bool IsVariantItem(int item) { return item >= 0 && item < ArcSinVariantCount; }

// The item whose routine a test stood in for, in one precision; none is -1.
template <PrecisionType Real>
struct StandIn {
  int Item = -1;
  ArcSinRoutine<Real> Routine = nullptr;
};

template <PrecisionType Real>
StandIn<Real>& StandInOf() {
  // Each Real instantiates its own static, so the precisions never share a record. It starts with
  // Item -1, which no item that passes IsVariantItem can equal.
  static StandIn<Real> standIn;
  return standIn;
}

}  // namespace

const ArcSinVariant& ArcSinVariantOfItem(int item) {
  if (!IsVariantItem(item)) throw std::out_of_range("List index out of bounds (" + std::to_string(item) + ")");
  return ArcSinVariants[item];
}

void SelectArcSinVariant(Precision precision, int itemIndex) {
  if (!IsVariantItem(itemIndex)) return;
  WithPrecisionType(precision, [itemIndex]<typename Real>(PrecisionTag<Real>) {
    const StandIn<Real>& standIn = StandInOf<Real>();
    CurrentArcSin<Real>() =
        standIn.Item == itemIndex ? standIn.Routine : ArcSinVariants[itemIndex].RoutineFor<Real>();
  });
}

template <PrecisionType Real>
ScopedStandInRoutine<Real>::ScopedStandInRoutine(int item, ArcSinRoutine<Real> routine) {
  StandInOf<Real>() = {item, routine};
}

template <PrecisionType Real>
ScopedStandInRoutine<Real>::~ScopedStandInRoutine() {
  StandInOf<Real>() = {};
}

template class ScopedStandInRoutine<float>;
template class ScopedStandInRoutine<double>;
template class ScopedStandInRoutine<long double>;

void ResetCurrentVariants() {
  ArcSinExtendedFunc = BaselineVariant.Extended;
  ArcSinDoubleFunc = BaselineVariant.Double;
  ArcSinSingleFunc = BaselineVariant.Single;
}
