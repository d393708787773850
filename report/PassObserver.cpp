/*
 * Passes each outcome on to the observers in turn; an exception from one keeps the later ones from
 * being told.
 */
#include "PassObserver.h"

void PassObservers::CheckFinished(const CheckOutcome& outcome) {
  for (PassObserver* observer : observers_) observer->CheckFinished(outcome);
}

void PassObservers::TimedRunFinished(const TimedRunOutcome& outcome) {
  for (PassObserver* observer : observers_) observer->TimedRunFinished(outcome);
}

void PassObservers::ComparisonFinished(const ComparisonOutcome& outcome) {
  for (PassObserver* observer : observers_) observer->ComparisonFinished(outcome);
}
