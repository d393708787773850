/*
 * Counts steps and breaks as results arrive, and joins the tallies of neighbouring ranges,
 * appended in input order, into what one pass would count.
 */
#include "ResultOrder.h"

void MonotonicityTally::Take(long double input, long double result) {
  if (!started_) {
    started_ = true;
    firstInput_ = input;
    firstResult_ = result;
  } else if (input == after_) {
    AddStep(input, result);
  }
  lastResult_ = result;
}

void MonotonicityTally::AddStep(long double input, long double result) {
  ++Steps;
  // A NaN on either side fails this comparison and so counts as a break.
  if (result >= lastResult_) return;
  if (Breaks++ == 0) FirstBreakAt = input;
}

void MonotonicityTally::Append(const MonotonicityTally& later) {
  if (!later.started_) return;
  if (!started_) {
    *this = later;
    return;
  }
  // Has to come first: it needs the old lastResult_, and a break here precedes those in later.
  if (later.firstInput_ == after_) AddStep(later.firstInput_, later.firstResult_);
  if (Breaks == 0) FirstBreakAt = later.FirstBreakAt;
  Steps += later.Steps;
  Breaks += later.Breaks;
  lastResult_ = later.lastResult_;
  after_ = later.after_;
}

void SymmetryTally::Append(const SymmetryTally& later) {
  if (Broken == 0) FirstBrokenAt = later.FirstBrokenAt;
  Checked += later.Checked;
  Broken += later.Broken;
}
