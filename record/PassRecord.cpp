/*
 * Fills the record that the outputs read once a pass has ended. PassRecorder does it step by step
 * as an observer, while RecordAccuracy takes a finished accuracy report in one call. Both add to
 * the same Rows, so a reader of the rows need not know which way they came.
 */
#include "PassRecord.h"

#include <utility>

void RecordAccuracy(PassRecord& record, AccuracyPassRecord accuracy) {
  for (const AccuracyRow& row : accuracy.Report.Rows) {
    const AccuracyTally& tally = row.Tally;
    const double inputs = static_cast<double>(tally.Inputs);
    // Both quotients are guarded, so a tally without inputs gives 0 and not a NaN.
    std::vector<NamedFigure> figures = FiniteFigures({{"maxUlp", tally.MaxUlps},
                                                      {"meanUlp", tally.Inputs == 0 ? 0.0 : tally.UlpSum / inputs},
                                                      {"correctlyRounded", tally.Inputs == 0
                                                                               ? 0.0
                                                                               : static_cast<double>(tally.CorrectlyRounded) / inputs},
                                                      {"over1Ulp", tally.OverOneUlp},
                                                      {"inputs", tally.Inputs}});
    record.Rows.push_back({row.Name, row.Kind, "accuracy", std::move(figures), "", AccuracyLine(row)});
  }
  // Moved last, because the loop above still reads the report. A second call would replace this
  // report but add its rows again.
  record.Accuracy = std::move(accuracy);
}

void PassRecorder::StepFinished(const PassStep& step) {
  // Rows are taken from every step, whatever its detail. The typed detail is then tried against
  // three types, and a step with none of them adds its rows only.
  record_.Rows.insert(record_.Rows.end(), step.Rows.begin(), step.Rows.end());
  if (const CheckOutcome* check = step.DetailAs<CheckOutcome>())
    record_.Checks.push_back({check->Variant, check->Kind, check->Check, check->Passed, check->Maximum,
                              {check->Curve.begin(), check->Curve.end()}});
  if (const TimedRunOutcome* run = step.DetailAs<TimedRunOutcome>())
    record_.TimedRuns.push_back({run->Variant, run->Kind, run->Passes, {run->Runtimes.begin(), run->Runtimes.end()},
                                 run->Median, run->MedianAbsoluteDeviation, run->ResultText, run->RuntimeText});
  if (const ComparisonOutcome* comparison = step.DetailAs<ComparisonOutcome>())
    record_.Comparisons.push_back(*comparison);
}
