#pragma once

#include "PassObserver.h"
#include "Report.h"
#include "TimedPassPlan.h"
#include "PassView.h"

#include <cstdint>

// Makes every timed run of either front end: the plan's steps in order,
// before each the precision's current variant pointed at the step's item
// and the item shown selected in its group, each measurement `passes`
// passes of the timed loop. Item 0 calls the baseline directly, any other
// item the precision's current variant through the pointer; a line names
// the item's row of the variant table. Each run's line is added
// to the report the view shows, which is returned whole; Benchmark All
// orders all of it, earlier lines too, by precision and runtime, and each
// line is shown at its place as it comes. After each line the observer, when
// there is one, is told of the run. Before each measurement
// the pass stops with PassCancelled when its user asked it to, and Benchmark
// All shows how many of its measurements are made. The pass shows itself
// only through the view and tells only the observer it is given; the pin
// is the caller's to make.
Report RunTimedPass(PassView& view, const TimedPassPlan& plan, std::uint32_t passes,
                    PassObserver* observer);
