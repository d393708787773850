#pragma once

#include "AccuracyReport.h"
#include "PassKind.h"
#include "PassObserver.h"

#include <optional>
#include <vector>

// Everything an "All" pass told its observer, or what an accuracy pass
// found, kept for the JSON document and the plot once the pass has ended.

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
  std::vector<CheckRecord> Checks = {};             // in the order they finished
  std::vector<TimedRunRecord> TimedRuns = {};       // in the order their lines were made
  std::vector<ComparisonOutcome> Comparisons = {};  // one per precision, in the order they were made
  std::optional<AccuracyPassRecord> Accuracy = {};
};

class PassRecorder final : public PassObserver {
 public:
  explicit PassRecorder(PassKind pass) : record_{.Pass = pass} {}
  void CheckFinished(const CheckOutcome& outcome) override;
  void TimedRunFinished(const TimedRunOutcome& outcome) override;
  void ComparisonFinished(const ComparisonOutcome& outcome) override;
  const PassRecord& Record() const { return record_; }
  PassRecord& Record() { return record_; }

 private:
  PassRecord record_;
};
