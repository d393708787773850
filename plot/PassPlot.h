#pragma once

#include "PassRecord.h"
#include "PlotFormat.h"

#include <string>

// A picture of a pass, drawn with Qt Charts: after Benchmark All the median
// runtime of every variant and precision as bars, each with a line from the
// fastest to the slowest repetition; after Validate All the error curve of
// each precision's last sweep; after an accuracy pass the largest error in
// each binade of 1 - |x|, both on log axes, one series per routine and one
// chart per precision; after Compare All a chart per precision of every
// routine's median ratio to the baseline with its two intervals, over the
// floor as a band about 1. Only the builds with Qt draw; the others refuse
// with a message that says so.

// Raises the error of a build that cannot draw; nothing in one that can.
void EnsurePlotsCanBeDrawn();

// Draws the picture the row of the record's pass names into the file,
// written afresh beside it and renamed over it; a record with nothing to
// draw is an error.
// Makes its own application on the offscreen platform when the program has
// none.
void WritePassPlot(const PassRecord& record, const std::string& fileName);
