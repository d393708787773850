#pragma once

#include "AccuracyReport.h"
#include "PassKind.h"
#include "PassObserver.h"

#include <optional>
#include <vector>

// Everything an "All" pass told its observer, or what an accuracy pass
// found, kept for the outputs once the pass has ended: the result rows every
// pass makes, and beside them the typed data the JSON document and the plot
// need of each kind.

struct CheckRecord {
  std::string Variant;
  Precision Kind;
  CheckKind Check;
  bool Passed;
  long double Maximum;
  std::vector<ErrorCurvePoint> Curve;
};

struct TimedRunRecord {
  std::string Variant;
  Precision Kind;
  std::uint32_t Passes;
  std::vector<double> Runtimes;  // seconds, one per repetition
  double Median, MedianAbsoluteDeviation;
  std::string ResultText, RuntimeText;
};

struct AccuracyPassRecord {
  std::string InputSet;  // as the command line names it
  std::uint64_t RandomInputs;
  AccuracyReport Report;
};

struct PassRecord {
  PassKind Pass;                                    // which pass made it
  std::vector<ResultRow> Rows = {};                 // every step's, in the order they finished
  std::vector<CheckRecord> Checks = {};             // in the order they finished
  std::vector<TimedRunRecord> TimedRuns = {};       // in the order their lines were made
  std::vector<ComparisonOutcome> Comparisons = {};  // one per precision, in the order they were made
  std::optional<AccuracyPassRecord> Accuracy = {};
};

// The accuracy pass's record: its report, and a row per routine and
// precision with the line that states it.
void RecordAccuracy(PassRecord& record, AccuracyPassRecord accuracy);

class PassRecorder final : public PassObserver {
 public:
  explicit PassRecorder(PassKind pass) : record_{.Pass = pass} {}
  void StepFinished(const PassStep& step) override;
  const PassRecord& Record() const { return record_; }
  PassRecord& Record() { return record_; }

 private:
  PassRecord record_;
};
