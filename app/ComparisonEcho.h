#pragma once

#include "PassObserver.h"

#include <ostream>

// After each precision of Compare All, its warnings on the progress stream,
// as the noise warnings are said before the pass.
class ComparisonEcho final : public PassObserver {
 public:
  explicit ComparisonEcho(std::ostream& progress) : progress_(progress) {}
  void CheckFinished(const CheckOutcome&) override {}
  void TimedRunFinished(const TimedRunOutcome&) override {}
  void ComparisonFinished(const ComparisonOutcome& outcome) override;

 private:
  std::ostream& progress_;
};
