/*
 * Keeps the active observer in one shared pointer and forwards outcomes to grouped observers in
 * their stored order. Each scope restores the pointer it found, so nested scopes must end in
 * reverse order.
 */
#include "PassObserver.h"

namespace {

PassObserver* activeObserver = nullptr;

}  // namespace

PassObserver* ActivePassObserver() { return activeObserver; }

ScopedPassObserver::ScopedPassObserver(PassObserver& observer) : previous_(activeObserver) {
  // Only the address is kept, so the observer must outlive its use here.
  activeObserver = &observer;
}

ScopedPassObserver::~ScopedPassObserver() { activeObserver = previous_; }

void PassObservers::CheckFinished(const CheckOutcome& outcome) {
  for (PassObserver* observer : observers_) observer->CheckFinished(outcome);
}

void PassObservers::TimedRunFinished(const TimedRunOutcome& outcome) {
  for (PassObserver* observer : observers_) observer->TimedRunFinished(outcome);
}
