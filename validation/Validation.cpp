#include "Validation.h"

#include "CheckParameters.h"
#include "ErrorVerdict.h"
#include "PassObserver.h"
#include "PassProgress.h"
#include "Report.h"
#include "ReportOrdering.h"
#include "ReportText.h"
#include "Variants.h"
#include "X87.h"

#include <functional>
#include <iterator>
#include <variant>
#include <vector>

namespace {

void BeginPlottedCheck(PassView& view, const PrecisionChecks& checks) {
  view.SetEditColour(Edit::MaxError, ColourBlue);
  view.SetAxisLabelText(checks.AxisLabel);
  view.ClearErrorSeries();
  view.RepaintNow();
}

void ShowRunningMaximum(PassView& view, const ErrorVerdict& verdict) {
  view.SetEditText(Edit::MaxError, FormatGeneralNotation(verdict.Maximum()));
}

// A check's error curve as plotted, kept only when an observer will be told.
class ObservedCurve {
 public:
  explicit ObservedCurve(const PassObserver* observer = nullptr) : kept_(observer != nullptr) {}
  void Add(double x, double scaledError) {
    if (kept_) points_.push_back({x, scaledError});
  }
  std::span<const ErrorCurvePoint> Points() const { return points_; }

 private:
  bool kept_;
  std::vector<ErrorCurvePoint> points_;
};

// One point of an error curve: the scaled product is formed in 80-bit.
template <PrecisionType Real>
void PlotError(PassView& view, const PrecisionChecks& checks, Real x, long double error,
               ErrorVerdict& verdict, ObservedCurve& curve) {
  const double plottedX = static_cast<double>(Widen(x));
  const double plottedError = static_cast<double>(error * checks.ErrorScale);
  view.AddErrorPoint(plottedX, plottedError);
  curve.Add(plottedX, plottedError);
  view.RepaintNow();
  verdict.Record(error);
  ShowRunningMaximum(view, verdict);
}

// The check chooses its routine itself, whatever the view shows selected.
const char* ChooseVariant(Precision precision, int item) {
  const char* name = ArcSinVariantOfItem(item).Name;
  SelectArcSinVariant(precision, item);
  return name;
}

ReportLine ReportVerdict(PassView& view, PassObserver* observer, Precision precision,
                         const std::string& variantName, const ErrorVerdict& verdict, CheckKind check,
                         const ObservedCurve& curve) {
  view.SetEditColour(Edit::MaxError, verdict.Passed() ? ColourGreen : ColourRed);
  ReportLine line = CheckReportLine(variantName, precision, {verdict.Passed(), verdict.Maximum()});
  // A validation's lines keep the order they came in.
  LiveReport(view).Add(line);
  if (observer != nullptr) {
    const CheckOutcome outcome{variantName, precision, check, verdict.Passed(), verdict.Maximum(), curve.Points()};
    observer->StepFinished(
        {{{variantName, precision, CheckKindText(check),
           FiniteFigures({{"maximum", static_cast<double>(verdict.Maximum())}}), verdict.Passed() ? "Passed" : "Failed",
           line.Text}},
         &outcome});
  }
  return line;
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
ReportLine ValidateSweep(PassView& view, int item, PassObserver* observer) {
  constexpr Precision precision = PrecisionOf<Real>;
  const std::string variantName = ChooseVariant(precision, item);
  const PrecisionChecks& checks = ChecksFor(precision);
  ErrorVerdict verdict(checks.AccuracyLimit);
  ObservedCurve curve(observer);
  BeginPlottedCheck(view, checks);
  // For item 0, Double and Single call their baseline directly.
  const bool callBaseline = precision != Precision::Extended && item == 0;
  ForEachGridPoint<Real>(checks.AccuracyGrid, [&](Real x) {
    const long double reference = ArcSinRTLExtended(Widen(x));
    const long double raw = callBaseline ? BaselineVariant.RoutineFor<Real>()(x) : CurrentArcSin<Real>()(x);
    // Measured as the caller sees it: rounded to the precision under test.
    const long double result = Widen(RoundTo<Real>(raw));
    PlotError(view, checks, x, reference - result, verdict, curve);
  });
  return ReportVerdict(view, observer, precision, variantName, verdict, CheckKind::Sweep, curve);
}

template <PrecisionType Real>
ReportLine ValidateRoundTrip(PassView& view, int item, PassObserver* observer) {
  constexpr Precision precision = PrecisionOf<Real>;
  const std::string variantName = ChooseVariant(precision, item);
  const PrecisionChecks& checks = ChecksFor(precision);
  ErrorVerdict verdict(checks.RoundTripLimit);
  ObservedCurve curve(observer);
  BeginPlottedCheck(view, checks);
  ForEachGridPoint<Real>(checks.RoundTripGrid, [&](Real x) {
    const Real sine = RoundTo<Real>(X87Sine(Widen(x)));
    // The result is used unrounded here.
    const long double result = CurrentArcSin<Real>()(sine);
    PlotError(view, checks, x, Widen(x) - result, verdict, curve);
  });
  return ReportVerdict(view, observer, precision, variantName, verdict, CheckKind::RoundTrip, curve);
}

template <PrecisionType Real>
ReportLine ValidateSpecialValues(PassView& view, int item, PassObserver* observer) {
  constexpr Precision precision = PrecisionOf<Real>;
  const std::string variantName = ChooseVariant(precision, item);
  ErrorVerdict verdict(ChecksFor(precision).AccuracyLimit);
  // The edit keeps the previous check's colour until this check's verdict.
  for (const SpecialValue& check : SpecialValues) {
    const long double result = CurrentArcSin<Real>()(RoundTo<Real>(check.Input));
    verdict.Record(check.ThroughSine ? 4 * X87Sine(result) - check.Expected
                                     : check.Expected - Widen(RoundTo<Real>(result)));
    ShowRunningMaximum(view, verdict);
  }
  return ReportVerdict(view, observer, precision, variantName, verdict, CheckKind::SpecialValues, ObservedCurve());
}

template ReportLine ValidateSweep<float>(PassView&, int, PassObserver*);
template ReportLine ValidateSweep<double>(PassView&, int, PassObserver*);
template ReportLine ValidateSweep<long double>(PassView&, int, PassObserver*);
template ReportLine ValidateRoundTrip<float>(PassView&, int, PassObserver*);
template ReportLine ValidateRoundTrip<double>(PassView&, int, PassObserver*);
template ReportLine ValidateRoundTrip<long double>(PassView&, int, PassObserver*);
template ReportLine ValidateSpecialValues<float>(PassView&, int, PassObserver*);
template ReportLine ValidateSpecialValues<double>(PassView&, int, PassObserver*);
template ReportLine ValidateSpecialValues<long double>(PassView&, int, PassObserver*);

namespace {

// The checks of a validation run, in their order.
template <PrecisionType Real>
constexpr ReportLine (*ValidationRunChecks[])(PassView&, int, PassObserver*) = {
    ValidateSweep<Real>, ValidateRoundTrip<Real>, ValidateSpecialValues<Real>};
static_assert(std::size(ValidationRunChecks<float>) == ChecksPerValidationRun);

// The failures among the checks of a run of several: the box ends showing
// the worst of them, or, when all passed, the last check's maximum as it is.
class FailedChecks {
 public:
  void Record(const CheckVerdict& verdict) {
    if (verdict.Passed) return;
    failed_ = true;
    if (verdict.Maximum > largestMaximum_) largestMaximum_ = verdict.Maximum;
  }
  void ShowInMaxErrorBox(PassView& view) const {
    if (!failed_) return;
    view.SetEditColour(Edit::MaxError, ColourRed);
    view.SetEditText(Edit::MaxError, FormatGeneralNotation(largestMaximum_));
  }

 private:
  bool failed_ = false;
  long double largestMaximum_ = 0;
};

// The run of the item's variant, its lines added to the report; before
// each check, the progress is told.
void ValidationRun(PassView& view, Precision precision, int item, PassObserver* observer,
                   const std::function<void()>& beforeEachCheck, FailedChecks& failures) {
  WithPrecisionType(precision, [&]<typename Real>(PrecisionTag<Real>) {
    for (const auto check : ValidationRunChecks<Real>) {
      beforeEachCheck();
      failures.Record(std::get<CheckVerdict>(check(view, item, observer).Outcome));
    }
  });
}

}  // namespace

Report ValidatePrecision(PassView& view, Precision precision, int item, PassObserver* observer) {
  FailedChecks failures;
  ValidationRun(view, precision, item, observer, [] {}, failures);
  failures.ShowInMaxErrorBox(view);
  return view.ShownReport();
}

Report ValidateAll(PassView& view, PassObserver* observer) {
  view.SetButtonCaption(Button::ValidateAll, RunningCaption);
  PassProgress progress(view, Button::ValidateAll, ValidateAllCheckCount);
  FailedChecks failures;
  for (Precision precision : AllPassPrecisions) {
    for (int item = 0; item < ArcSinVariantCount; ++item) {
      view.ShowSelectedVariant(precision, item);
      ValidationRun(view, precision, item, observer, [&progress] { progress.BeforeStep(); }, failures);
    }
  }
  failures.ShowInMaxErrorBox(view);
  progress.AfterLastStep();
  view.SetButtonCaption(Button::ValidateAll, ButtonCaption(Button::ValidateAll));
  return view.ShownReport();
}
