#pragma once

#include "PassObserver.h"

#include <vector>

class QChart;

// Compare All in one chart, as the window shows it after the pass: every
// routine of every precision with its median ratio to the baseline and its
// two intervals, over the floor as a band about 1, as the plot draws each
// precision. The caller owns the chart.
QChart* CompareAllChart(const std::vector<ComparisonOutcome>& comparisons);
