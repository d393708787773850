#pragma once

#include "CodePlacement.h"
#include "ComparePassPlan.h"
#include "RunOrder.h"
#include "TimedRun.h"

#include <cstdint>
#include <optional>

// How a front end makes its timed runs; the defaults are the plain pass.
struct TimingOptions {
  std::uint32_t Passes = BenchmarkLoopCount;  // of the timed loop; of each routine in Compare All
  std::uint32_t Repeat = 1;                   // repetitions of every run; the line shows their median
  std::uint64_t Seed = DefaultShuffleSeed;    // of the interleaved order of a repeated pass
  std::optional<int> Pin;                     // the logical processor the timed runs keep to
  std::uint32_t Chunk = DefaultChunkPasses;   // passes of one chunk of Compare All
  CodePlacement Placement = DefaultCodePlacement;  // of Compare All's timed routines
};

inline constexpr std::uint32_t MaximumRepeat = 1000;
