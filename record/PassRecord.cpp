#include "PassRecord.h"

void PassRecorder::CheckFinished(const CheckOutcome& outcome) {
  record_.Checks.push_back({outcome.Variant, outcome.Kind, outcome.Check, outcome.Passed, outcome.Maximum,
                            {outcome.Curve.begin(), outcome.Curve.end()}});
}

void PassRecorder::TimedRunFinished(const TimedRunOutcome& outcome) {
  record_.TimedRuns.push_back({outcome.Variant, outcome.Kind, outcome.Passes,
                               {outcome.Runtimes.begin(), outcome.Runtimes.end()}, outcome.Median,
                               outcome.MedianAbsoluteDeviation, outcome.ResultText, outcome.RuntimeText});
}

void PassRecorder::ComparisonFinished(const ComparisonOutcome& outcome) { record_.Comparisons.push_back(outcome); }
