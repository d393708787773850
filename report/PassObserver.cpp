/*
 * Passes a step on to several observers, which it does not own.
 */
#include "PassObserver.h"

void PassObservers::StepFinished(const PassStep& step) {
  for (PassObserver* observer : observers_) observer->StepFinished(step);
}
