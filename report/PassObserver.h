#pragma once

#include "Precision.h"
#include "ReportText.h"
#include "ResultRow.h"

#include <cstdint>
#include <span>
#include <string>
#include <variant>
#include <vector>

// What an "All" pass produced, told as it goes to whoever asked for it (the
// pass's record, the console's echoes, the window's chart): each step as
// result rows, with the typed data of its kind beside them. The checks and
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

// A step of a pass that has ended: a check, a timed run or a precision's
// comparison, as rows (one for a check or a run, one per routine of a
// comparison) and as its kind's own data, which lives as long as the call.
// Each engine makes its steps' rows.
struct PassStep {
  std::vector<ResultRow> Rows;
  std::variant<const CheckOutcome*, const TimedRunOutcome*, const ComparisonOutcome*> Detail;

  // The step's own data when it is of that kind, or none.
  template <typename Outcome>
  const Outcome* DetailAs() const {
    const Outcome* const* detail = std::get_if<const Outcome*>(&Detail);
    return detail == nullptr ? nullptr : *detail;
  }
};

class PassObserver {
 public:
  virtual ~PassObserver() = default;
  // After the step's lines are shown.
  virtual void StepFinished(const PassStep& step) = 0;
};

// Tells several observers, in the order they were added.
class PassObservers final : public PassObserver {
 public:
  void Add(PassObserver& observer) { observers_.push_back(&observer); }
  bool Empty() const { return observers_.empty(); }
  void StepFinished(const PassStep& step) override;

 private:
  std::vector<PassObserver*> observers_;
};
