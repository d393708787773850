#pragma once

#include "ComparePassPlan.h"
#include "PassObserver.h"
#include "WindowOperations.h"

// Makes Compare All as planned: each precision's rounds, every chunk timed
// by the timed loop through the precision's current-variant pointer, the
// baseline's too, so that every routine is called the same way. The pointer
// is set directly for each chunk and given back its value after the
// precision: the selection groups do not move. Then a line per variant,
// sorted by precision and ratio, and the observer, when there is one, is
// told of the precision. The pin is the caller's to make.
void RunComparePass(WindowOperations& window, const ComparePassPlan& plan, PassObserver* observer);
