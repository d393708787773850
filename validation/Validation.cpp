#include "Validation.h"

#include "CheckParameters.h"
#include "ErrorVerdict.h"
#include "ReportText.h"
#include "Variants.h"
#include "X87.h"

namespace {

void BeginPlottedCheck(WindowOperations& window, const PrecisionChecks& checks) {
  window.SetEditColour(Edit::MaxError, ColourBlue);
  window.SetAxisLabelText(checks.AxisLabel);
  window.ClearErrorSeries();
  window.RepaintNow();
}

void ShowRunningMaximum(WindowOperations& window, const ErrorVerdict& verdict) {
  window.SetEditText(Edit::MaxError, FormatGeneralNotation(verdict.Maximum()));
}

// One point of an error curve: the scaled product is formed in 80-bit.
template <PrecisionType Real>
void PlotError(WindowOperations& window, const PrecisionChecks& checks, Real x, long double error,
               ErrorVerdict& verdict) {
  window.AddErrorPoint(static_cast<double>(Widen(x)), static_cast<double>(error * checks.ErrorScale),
                       ColourRed, "");
  window.RepaintNow();
  verdict.Record(error);
  ShowRunningMaximum(window, verdict);
}

std::string SelectedVariantName(const WindowOperations& window, Precision precision) {
  return window.SelectionItemCaption(precision, window.SelectedItemIndex(precision));
}

void ReportVerdict(WindowOperations& window, Precision precision, const std::string& variantName,
                   const ErrorVerdict& verdict) {
  window.SetEditColour(Edit::MaxError, verdict.Passed() ? ColourGreen : ColourRed);
  window.AppendReportLine(ValidationLine(variantName, precision, verdict.Passed(), verdict.Maximum()));
}

struct SpecialValue {
  long double Input;     // rounded to the precision before the call
  long double Expected;  // the exact arcsine, or pi for the round trip at pi/4
  bool ThroughSine;      // error = 4 sin(v) - Expected instead of Expected - R(v)
};

constexpr SpecialValue SpecialValues[] = {
    {PiOver4, Pi, true},          {0, 0, false},          {1, PiOver2, false},
    {-1, -PiOver2, false},        {0.5L, PiOver6, false}, {-0.5L, -PiOver6, false},
};

}  // namespace

template <PrecisionType Real>
void ValidateSweep(WindowOperations& window) {
  constexpr Precision precision = PrecisionOf<Real>;
  const PrecisionChecks& checks = ChecksFor(precision);
  ErrorVerdict verdict(checks.AccuracyLimit);
  BeginPlottedCheck(window, checks);
  // With item 0 selected, Double and Single call their baseline directly.
  const bool callBaseline = precision != Precision::Extended && window.SelectedItemIndex(precision) == 0;
  ForEachGridPoint<Real>(checks.AccuracyGrid, [&](Real x) {
    const long double reference = ArcSinRTLExtended(Widen(x));
    const long double raw = callBaseline ? BaselineVariant.RoutineFor<Real>()(x) : CurrentArcSin<Real>()(x);
    // Measured as the caller sees it: rounded to the precision under test.
    const long double result = Widen(RoundTo<Real>(raw));
    PlotError(window, checks, x, reference - result, verdict);
  });
  ReportVerdict(window, precision, SelectedVariantName(window, precision), verdict);
}

template <PrecisionType Real>
void ValidateRoundTrip(WindowOperations& window) {
  constexpr Precision precision = PrecisionOf<Real>;
  const PrecisionChecks& checks = ChecksFor(precision);
  ErrorVerdict verdict(checks.RoundTripLimit);
  BeginPlottedCheck(window, checks);
  ForEachGridPoint<Real>(checks.RoundTripGrid, [&](Real x) {
    const Real sine = RoundTo<Real>(X87Sine(Widen(x)));
    // The result is used unrounded here.
    const long double result = CurrentArcSin<Real>()(sine);
    PlotError(window, checks, x, Widen(x) - result, verdict);
  });
  ReportVerdict(window, precision, SelectedVariantName(window, precision), verdict);
}

template <PrecisionType Real>
void ValidateSpecialValues(WindowOperations& window) {
  constexpr Precision precision = PrecisionOf<Real>;
  const std::string variantName = SelectedVariantName(window, precision);
  ErrorVerdict verdict(ChecksFor(precision).AccuracyLimit);
  // The edit keeps the previous check's colour until this check's verdict.
  for (const SpecialValue& check : SpecialValues) {
    const long double result = CurrentArcSin<Real>()(RoundTo<Real>(check.Input));
    verdict.Record(check.ThroughSine ? 4 * X87Sine(result) - check.Expected
                                     : check.Expected - Widen(RoundTo<Real>(result)));
    ShowRunningMaximum(window, verdict);
  }
  ReportVerdict(window, precision, variantName, verdict);
}

template void ValidateSweep<float>(WindowOperations&);
template void ValidateSweep<double>(WindowOperations&);
template void ValidateSweep<long double>(WindowOperations&);
template void ValidateRoundTrip<float>(WindowOperations&);
template void ValidateRoundTrip<double>(WindowOperations&);
template void ValidateRoundTrip<long double>(WindowOperations&);
template void ValidateSpecialValues<float>(WindowOperations&);
template void ValidateSpecialValues<double>(WindowOperations&);
template void ValidateSpecialValues<long double>(WindowOperations&);

void ValidatePrecision(WindowOperations& window, Precision precision) {
  WithPrecisionType(precision, [&window]<typename Real>(PrecisionTag<Real>) {
    ValidateSweep<Real>(window);
    ValidateRoundTrip<Real>(window);
    ValidateSpecialValues<Real>(window);
  });
}

void ValidateAll(WindowOperations& window) {
  window.SetButtonCaption(Button::ValidateAll, RunningCaption);
  for (Precision precision : AllPassPrecisions) {
    for (int item = 0; item < window.SelectionItemCount(precision); ++item) {
      // A change of item runs the group's handler, which moves the pointer.
      window.SetSelectedItemIndex(precision, item);
      ValidatePrecision(window, precision);
    }
  }
  window.SetButtonCaption(Button::ValidateAll, ButtonCaption(Button::ValidateAll));
}
