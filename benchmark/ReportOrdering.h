#pragma once

#include "WindowOperations.h"

#include <string_view>

// Position (from 1) of the n-th occurrence of c in text; -1 when there are
// fewer than n, or n is below 1.
int NthTabPos(std::string_view text, char c, int n);

// Bubble sorts in place on the report pane, by exchanges of neighbouring
// lines, repeated until a pass exchanges nothing.

// Extended lines first, then Double, then Single; a line of another kind is
// never moved, and lines of one precision keep their order.
void SortReportByPrecision(WindowOperations& window);

// Neighbouring lines of the same precision by increasing runtime (the last
// field); equal runtimes keep their order. A pair in which either last field
// is not a number (a validation line) is left as it is.
void SortReportByRuntime(WindowOperations& window);

// Neighbouring comparison lines of the same precision by increasing ratio
// (the field after the precision), fastest first; a pair in which either is
// no comparison line is left as it is.
void SortReportByRatio(WindowOperations& window);
