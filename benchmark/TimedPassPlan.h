#pragma once

#include "Precision.h"
#include "RunOrder.h"
#include "Variants.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

// What a timed pass will do, decided before anything is timed: its runs, and
// the steps in which it measures them and shows their lines.

enum class TimedStepKind {
  MeasureAndShowLine,  // a run of one repetition: measured, its line at once
  Measure,             // one repetition of several: measured and shown, no line yet
  ShowLine,            // the line of a run's repetitions, with their median
};

struct TimedStep {
  TimedStepKind Kind;
  std::size_t Run;  // in the plan's runs
  friend bool operator==(const TimedStep&, const TimedStep&) = default;
};

struct TimedPassPlan {
  std::vector<TimedRunSlot> Runs;  // in the order of their lines
  std::vector<TimedStep> Steps;    // in the order they are made
  // Benchmark All: its button shows RunningCaption meanwhile, and its report
  // is ordered by precision and runtime. A Run button's run does neither.
  bool AllPass;
};

// The runs of Benchmark All: every variant of every precision.
inline constexpr int BenchmarkAllRunCount = ArcSinVariantCount * static_cast<int>(std::size(AllPassPrecisions));

// Every variant of every precision, Single first, each in the table's
// order. One repetition measures each run and shows its line in turn; more
// first make all repetitions, each all runs in an order shuffled from the
// seed, then show the lines in the usual order.
TimedPassPlan BenchmarkAllPlan(std::uint32_t repetitions, std::uint64_t seed);

// A Run button's run of one selection item: one line, after all
// repetitions. std::out_of_range for an item outside the variant table.
TimedPassPlan RunButtonPlan(TimedRunSlot run, std::uint32_t repetitions);
