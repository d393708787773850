#pragma once

#include "CodePlacement.h"
#include "Precision.h"
#include "Variants.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// What Compare All will do, decided before anything is timed: for each
// precision in turn, rounds in which every variant's routine is timed for
// one chunk of passes in a freshly shuffled order and once more in the
// mirror of that order. A routine's two chunks sit symmetrically about the
// round's middle, so that a steady drift of the machine weighs on every
// routine of the round alike; the next round's fresh order keeps any one
// routine from always following another.
//
// Besides the table's routines every round times a second copy of the
// baseline, an identical-code control that every precision has, whatever
// the table holds.

// The items of a comparison: the table's variants, then the baseline's copy.
inline constexpr int BaselineCopyItem = ArcSinVariantCount;
inline constexpr int ComparedItemCount = ArcSinVariantCount + 1;

// The variant whose routine an item runs, and the item's name.
const ArcSinVariant& ComparedVariant(int item);
std::string ComparedItemName(int item);

// Passes of the timed loop in one chunk: long enough that the clock
// readings around it cost nothing, short enough that a round sees the
// machine at one speed.
inline constexpr std::uint32_t DefaultChunkPasses = 150;

struct ComparePrecisionPlan {
  Precision Kind;
  // The selection items of every round in the order they are timed: a
  // shuffled order of all items, then the same order backwards.
  std::vector<std::vector<int>> Rounds;
  // For random placement, for each block of rounds (ComparisonBlockCount),
  // where in the arena every item's copy runs from, in item order. Empty for
  // fixed placement: the table's routines run as linked and the baseline's
  // copy from the arena's start, the whole pass long.
  std::vector<std::vector<std::size_t>> BlockOffsets;
  friend bool operator==(const ComparePrecisionPlan&, const ComparePrecisionPlan&) = default;
};

struct ComparePassPlan {
  std::uint32_t ChunkPasses;
  CodePlacement Placement;
  std::vector<ComparePrecisionPlan> Precisions;  // Single, Double, Extended
};

// Rounds of two chunks of chunkPasses that make at most passesPerRoutine
// passes of each routine. Fewer rounds than the statistics' blocks, or
// chunks of no passes, are refused with a message that names the options.
std::uint32_t CompareRoundCount(std::uint32_t passesPerRoutine, std::uint32_t chunkPasses);

// A round over the items of `order`: the order, then its mirror.
std::vector<int> MirroredRound(const std::vector<int>& order);

// The length of every item's routine in the precision, in item order.
std::vector<std::size_t> ComparedCodeBytes(Precision precision);

// Every item of every precision; one generator seeded once makes all the
// shuffles in turn, so that one seed gives one plan everywhere. The places
// of the copies come from a second generator of the same seed, so that the
// rounds do not depend on the placement.
ComparePassPlan CompareAllPlan(std::uint32_t passesPerRoutine, std::uint32_t chunkPasses, std::uint64_t seed,
                               CodePlacement placement = DefaultCodePlacement);
