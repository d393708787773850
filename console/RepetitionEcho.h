#pragma once

#include "PassObserver.h"

#include <ostream>

// For --verbose with repeated runs: after each run's line, the spread of its
// repetitions, indented under the line as the console's other figures are.
class RepetitionEcho final : public PassObserver {
 public:
  explicit RepetitionEcho(std::ostream& progress) : progress_(progress) {}
  void StepFinished(const PassStep& step) override;

 private:
  std::ostream& progress_;
};
