#pragma once

#include "Precision.h"
#include "ReportText.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// What an "All" pass produced, told as it goes to whoever asked for it (the
// JSON record, the plot, the console's repetition figures). The checks and
// the timed runs tell the observer their caller gives them, when it gives
// one; without one, nothing is collected.

enum class CheckKind { Sweep, RoundTrip, SpecialValues };

// The kind as the pass record names it.
constexpr const char* CheckKindText(CheckKind kind) {
  switch (kind) {
    case CheckKind::Sweep: return "sweep";
    case CheckKind::RoundTrip: return "round trip";
    case CheckKind::SpecialValues: break;
  }
  return "special values";
}

// One point of a check's error curve, as the chart plots it: the scaled error.
struct ErrorCurvePoint {
  double X, ScaledError;
};

struct CheckOutcome {
  std::string Variant;
  Precision Kind;
  CheckKind Check;
  bool Passed;
  long double Maximum;  // the largest absolute error
  std::span<const ErrorCurvePoint> Curve;  // empty for the special values
};

struct TimedRunOutcome {
  std::string Variant;
  Precision Kind;
  std::uint32_t Passes;
  std::span<const double> Runtimes;  // seconds, one per repetition, in the order they were made
  double Median;                     // seconds; the runtime the line shows
  double MedianAbsoluteDeviation;    // seconds
  std::string ResultText;            // the average of the results, as shown
  std::string RuntimeText;           // the line's runtime
};

// One routine of a precision's comparison against the baseline.
struct ComparedRoutine {
  std::string Variant;
  const char* Role;                  // "baseline", "control" (the baseline's form) or "candidate"
  std::vector<double> ChunkSeconds;  // in the order they were made, two per round
  std::vector<double> RoundRatios;   // the two chunks over the baseline's two, one per round
  std::vector<double> BlockMedians;  // of the ratios of consecutive blocks of rounds
  ComparisonFigures Figures;         // as its line shows them
  const char* Verdict;
};

struct ComparisonOutcome {
  Precision Kind;
  std::uint32_t ChunkPasses;
  std::vector<ComparedRoutine> Routines;  // in table order, the baseline first
  std::vector<std::string> Warnings;      // each one sentence
};

class PassObserver {
 public:
  virtual ~PassObserver() = default;
  // After the check's line is shown.
  virtual void CheckFinished(const CheckOutcome& outcome) = 0;
  // After the run's line is shown.
  virtual void TimedRunFinished(const TimedRunOutcome& outcome) = 0;
  // After a precision's comparison lines are shown.
  // Only Compare All tells it; the observers of the other passes need not
  // listen.
  virtual void ComparisonFinished(const ComparisonOutcome&) {}
};

// Tells several observers, in the order they were added.
class PassObservers final : public PassObserver {
 public:
  void Add(PassObserver& observer) { observers_.push_back(&observer); }
  bool Empty() const { return observers_.empty(); }
  void CheckFinished(const CheckOutcome& outcome) override;
  void TimedRunFinished(const TimedRunOutcome& outcome) override;
  void ComparisonFinished(const ComparisonOutcome& outcome) override;

 private:
  std::vector<PassObserver*> observers_;
};
