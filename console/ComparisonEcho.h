#pragma once

#include "CodePlacement.h"
#include "PassObserver.h"

#include <ostream>
#include <string>
#include <vector>

// After each precision of Compare All, its warnings on the progress stream,
// as the noise warnings are said before the pass; at the end, a line with
// every precision's identical-code controls, which show at a glance whether
// the pass measured the code or the machine.
class ComparisonEcho final : public PassObserver {
 public:
  ComparisonEcho(std::ostream& progress, CodePlacement placement) : progress_(progress), placement_(placement) {}
  void StepFinished(const PassStep& step) override;
  // "Controls (placement random): Single ArcSin_ZEB_IA32_1 1.00002, ...; Double ...", the precisions in the
  // order they were compared; none before the first.
  std::string ClosingLine() const;

 private:
  std::ostream& progress_;
  CodePlacement placement_;
  std::vector<std::string> controls_;  // one text per precision
};
