#pragma once

#include <cmath>

// The running verdict of one check: the largest absolute error so far, and
// whether any exceeded the limit. An error exactly at the limit passes.
// A NaN error would compare false everywhere below and pass unseen; it
// cannot reach here because the tool runs with the invalid operation
// unmasked, so the instruction that would produce it faults instead.
class ErrorVerdict {
 public:
  explicit ErrorVerdict(long double limit) : limit_(limit) {}

  void Record(long double error) {
    const long double magnitude = std::fabs(error);
    if (magnitude > maximum_) maximum_ = magnitude;
    if (magnitude > limit_) passed_ = false;
  }
  long double Maximum() const { return maximum_; }
  bool Passed() const { return passed_; }

 private:
  long double limit_;
  long double maximum_ = 0;
  bool passed_ = true;
};
