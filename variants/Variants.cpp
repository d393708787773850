/*
 * Holds one routine pointer per precision, starting at the baseline. Selecting a variant
 * overwrites the pointer through CurrentArcSin, so later calls through it run the new routine.
 */
#include "Variants.h"

ArcSinRoutine<long double> ArcSinExtendedFunc = BaselineVariant.Extended;
ArcSinRoutine<double> ArcSinDoubleFunc = BaselineVariant.Double;
ArcSinRoutine<float> ArcSinSingleFunc = BaselineVariant.Single;

void SelectArcSinVariant(Precision precision, int itemIndex) {
  // An emptied selection (-1) also ends here, so the last routine stays current.
  if (itemIndex < 0 || itemIndex >= ArcSinVariantCount) return;
  WithPrecisionType(precision, [itemIndex]<typename Real>(PrecisionTag<Real>) {
    CurrentArcSin<Real>() = ArcSinVariants[itemIndex].RoutineFor<Real>();
  });
}

void ResetCurrentVariants() {
  ArcSinExtendedFunc = BaselineVariant.Extended;
  ArcSinDoubleFunc = BaselineVariant.Double;
  ArcSinSingleFunc = BaselineVariant.Single;
}
