#pragma once

#include "Precision.h"

#include <cstdint>
#include <vector>

// What Compare All will do, decided before anything is timed: for each
// precision in turn, rounds in which every variant's routine is timed for
// one chunk of passes in a freshly shuffled order and once more in the
// mirror of that order. A routine's two chunks sit symmetrically about the
// round's middle, so that a steady drift of the machine weighs on every
// routine of the round alike; the next round's fresh order keeps any one
// routine from always following another.

// Passes of the timed loop in one chunk: long enough that the clock
// readings around it cost nothing, short enough that a round sees the
// machine at one speed.
inline constexpr std::uint32_t DefaultChunkPasses = 150;

struct ComparePrecisionPlan {
  Precision Kind;
  // The selection items of every round in the order they are timed: a
  // shuffled order of all items, then the same order backwards.
  std::vector<std::vector<int>> Rounds;
  friend bool operator==(const ComparePrecisionPlan&, const ComparePrecisionPlan&) = default;
};

struct ComparePassPlan {
  std::uint32_t ChunkPasses;
  std::vector<ComparePrecisionPlan> Precisions;  // Single, Double, Extended
};

// Rounds of two chunks of chunkPasses that make at most passesPerRoutine
// passes of each routine. Fewer rounds than the statistics' blocks, or
// chunks of no passes, are refused with a message that names the options.
std::uint32_t CompareRoundCount(std::uint32_t passesPerRoutine, std::uint32_t chunkPasses);

// A round over the items of `order`: the order, then its mirror.
std::vector<int> MirroredRound(const std::vector<int>& order);

// Every variant of every precision; one generator seeded once makes all the
// shuffles in turn, so that one seed gives one plan everywhere.
ComparePassPlan CompareAllPlan(std::uint32_t passesPerRoutine, std::uint32_t chunkPasses, std::uint64_t seed);
