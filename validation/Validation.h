#pragma once

#include "PassObserver.h"
#include "Precision.h"
#include "Report.h"
#include "Variants.h"
#include "PassView.h"

#include <iterator>

// The three checks of a selection item's variant in a precision. Each
// points the precision's current variant at the item's routine itself
// (std::out_of_range for an item outside the variant table), shows one
// Passed or Failed line named after the item's row with the largest
// absolute error, then tells the observer, when there is one, of the check
// and the curve it plotted, and gives the line with its verdict.

// Against the Extended baseline, from -1 towards 1.
template <PrecisionType Real>
ReportLine ValidateSweep(PassView& view, int item, PassObserver* observer);
// x against the variant's arcsine of the sine of x.
template <PrecisionType Real>
ReportLine ValidateRoundTrip(PassView& view, int item, PassObserver* observer);
// At inputs whose arcsine is known: pi/4 through the sine, 0, +-1, +-1/2.
template <PrecisionType Real>
ReportLine ValidateSpecialValues(PassView& view, int item, PassObserver* observer);

extern template ReportLine ValidateSweep<float>(PassView&, int, PassObserver*);
extern template ReportLine ValidateSweep<double>(PassView&, int, PassObserver*);
extern template ReportLine ValidateSweep<long double>(PassView&, int, PassObserver*);
extern template ReportLine ValidateRoundTrip<float>(PassView&, int, PassObserver*);
extern template ReportLine ValidateRoundTrip<double>(PassView&, int, PassObserver*);
extern template ReportLine ValidateRoundTrip<long double>(PassView&, int, PassObserver*);
extern template ReportLine ValidateSpecialValues<float>(PassView&, int, PassObserver*);
extern template ReportLine ValidateSpecialValues<double>(PassView&, int, PassObserver*);
extern template ReportLine ValidateSpecialValues<long double>(PassView&, int, PassObserver*);

// The validation run of a selection item's variant: sweep, round trip,
// special values, a report line each, added to the report the view shows,
// which it returns whole. The Max Abs Error box shows each
// check's maximum in its verdict's colour; a run of several checks in which
// any failed ends it red with the largest maximum among the failed ones, so
// that a failure before the last check is not shown as a pass.
Report ValidatePrecision(PassView& view, Precision precision, int item, PassObserver* observer);
inline constexpr int ChecksPerValidationRun = 3;

// Every variant of every precision, Single first, each shown selected in
// its group and given its validation run; their lines follow the report's
// earlier lines in the order they were made, and the whole report is
// returned. Before each check the pass shows how many are made, and stops
// with PassCancelled when its user asked it to.
Report ValidateAll(PassView& view, PassObserver* observer);
inline constexpr int ValidateAllCheckCount =
    ChecksPerValidationRun * ArcSinVariantCount * static_cast<int>(std::size(AllPassPrecisions));
