// What the checks tell a pass observer.

#include "PassObserver.h"
#include "RecordingWindow.h"
#include "ReportText.h"
#include "Validation.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Collects the outcomes an observer is told of, in the order they arrive, so that a test can
// compare them with the window afterwards.
class CheckRecorder final : public PassObserver {
 public:
  struct Check {
    std::string Variant;
    Precision Kind;
    CheckKind Which;
    bool Passed;
    long double Maximum;
    // An own copy of the points, so the tests do not depend on how long the outcome's curve lives.
    std::vector<ErrorCurvePoint> Curve;
  };
  void StepFinished(const PassStep& step) override {
    const CheckOutcome* outcome = step.DetailAs<CheckOutcome>();
    // Ends this callback before a null pointer is used if a step carries anything but a check's
    // outcome. It does not end the calling test, which notices the missing entry by its count.
    ASSERT_NE(outcome, nullptr);
    Checks.push_back({outcome->Variant, outcome->Kind, outcome->Check, outcome->Passed, outcome->Maximum,
                      {outcome->Curve.begin(), outcome->Curve.end()}});
  }
  std::vector<Check> Checks;
};

using ValidationObserverTest = RecordingWindowTest;

// The plotted points are copied after each of the first two checks, because the next check
// replaces what the window holds.
TEST_F(ValidationObserverTest, EachCheckIsToldWithItsLinesVerdictAndTheCurveThatWasPlotted) {
  CheckRecorder recorder;
  std::vector<std::vector<RecordingWindow::Point>> plotted;
  ValidateSweep<double>(window, 1, &recorder);
  plotted.push_back(window.Points);
  ValidateRoundTrip<double>(window, 1, &recorder);
  plotted.push_back(window.Points);
  ValidateSpecialValues<double>(window, 1, &recorder);
  ASSERT_EQ(recorder.Checks.size(), 3u);
  const CheckKind kinds[] = {CheckKind::Sweep, CheckKind::RoundTrip, CheckKind::SpecialValues};
  for (std::size_t i = 0; i < 3; ++i) {
    const CheckRecorder::Check& check = recorder.Checks[i];
    EXPECT_EQ(check.Which, kinds[i]);
    EXPECT_EQ(check.Variant, "ArcSin_QX_IA32_1");
    EXPECT_EQ(check.Kind, Precision::Double);
    // Rebuilding the line from the told values and comparing it with the window's shows that both
    // came from the same result.
    EXPECT_EQ(ValidationLine(check.Variant, check.Kind, check.Passed, check.Maximum), window.ReportLines()[i]);
  }
  // Only the sweep and the round trip have a curve. The points must agree exactly, without a
  // tolerance, since they are meant to be the same values.
  for (std::size_t i = 0; i < 2; ++i) {
    const std::vector<ErrorCurvePoint>& curve = recorder.Checks[i].Curve;
    ASSERT_EQ(curve.size(), plotted[i].size());
    for (std::size_t point = 0; point < curve.size(); ++point) {
      EXPECT_EQ(curve[point].X, plotted[i][point].X);
      EXPECT_EQ(curve[point].ScaledError, plotted[i][point].Y);
    }
  }
  // The special values plot nothing, so their outcome carries no points.
  EXPECT_TRUE(recorder.Checks[2].Curve.empty());
}

// Validate All and a button's validation run tell the observer each was
// given of each of their checks, in the report's order, and of no other.
TEST_F(ValidationObserverTest, EachPassTellsItsOwnObserverOfEveryCheck) {
  // Two recorders show that neither pass reports to the other's observer.
  CheckRecorder all, button;
  ValidateAll(window, &all);
  ValidatePrecision(window, Precision::Single, ArcSinVariantCount - 1, &button);
  std::vector<std::string> told;
  // The order of the recorders matters: the window lists Validate All's lines first and the button
  // run's after them.
  for (const CheckRecorder* recorder : {&all, &button})
    for (const CheckRecorder::Check& check : recorder->Checks)
      told.push_back(ValidationLine(check.Variant, check.Kind, check.Passed, check.Maximum));
  EXPECT_EQ(told, window.ReportLines());
  ASSERT_EQ(button.Checks.size(), 3u);
  for (const CheckRecorder::Check& check : button.Checks) EXPECT_EQ(check.Kind, Precision::Single);
}

// The kinds are compared by the characters of their texts, so the spelling and the inner spaces
// count.
TEST(CheckKindText, NamesTheKindsAsThePassRecordDoes) {
  EXPECT_STREQ(CheckKindText(CheckKind::Sweep), "sweep");
  EXPECT_STREQ(CheckKindText(CheckKind::RoundTrip), "round trip");
  EXPECT_STREQ(CheckKindText(CheckKind::SpecialValues), "special values");
}

}  // namespace
