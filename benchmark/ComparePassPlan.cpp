/*
 * Turns pass counts and a seed into a full schedule of which item is timed when and where its code
 * sits. CompareAllPlan checks the counts first, then draws the shuffles of all precisions from one
 * generator and the code offsets from another. Both generators run on from one precision to the
 * next, so the order of the loops and the number of draws are part of what a seed means: changing
 * either changes the plans that follow.
 */
#include "ComparePassPlan.h"

#include "ComparisonStatistics.h"
#include "RunOrder.h"
#include "Variants.h"

#include <numeric>
#include <span>
#include <stdexcept>
#include <string>

namespace {

// Sets the placements' generator apart from the shuffles' of the same seed.
constexpr std::uint32_t PlacementSeedTag = 0x706c6163;

}  // namespace

std::uint32_t CompareRoundCount(std::uint32_t passesPerRoutine, std::uint32_t chunkPasses) {
  if (chunkPasses == 0) throw std::invalid_argument("--chunk takes a number of passes from 1 up, not 0");
  // Widened before the doubling, which could wrap in 32 bits. The division rounds down: with
  // chunks of 150, 3000 passes make 3000 / 300 = 10 rounds and are accepted, 2999 make 9 and are
  // refused.
  const std::uint64_t rounds = passesPerRoutine / (2 * std::uint64_t{chunkPasses});
  if (rounds < ComparisonBlockCount)
    throw std::invalid_argument("--passes " + std::to_string(passesPerRoutine) + " makes " + std::to_string(rounds) +
                                " rounds of two chunks of --chunk " + std::to_string(chunkPasses) +
                                " passes; a comparison needs at least " + std::to_string(ComparisonBlockCount) +
                                ", one for each block");
  return static_cast<std::uint32_t>(rounds);
}

const ArcSinVariant& ComparedVariant(int item) {
  return item == BaselineCopyItem ? BaselineVariant : ArcSinVariants[item];
}

std::string ComparedItemName(int item) {
  return std::string(ComparedVariant(item).Name) + (item == BaselineCopyItem ? " copy" : "");
}

std::vector<std::size_t> ComparedCodeBytes(Precision precision) {
  return WithPrecisionType(precision, []<typename Real>(PrecisionTag<Real>) {
    std::vector<std::size_t> bytes;
    for (int item = 0; item < ComparedItemCount; ++item) bytes.push_back(ComparedVariant(item).CodeFor<Real>().size());
    return bytes;
  });
}

std::vector<int> MirroredRound(const std::vector<int>& order) {
  std::vector<int> round(order);
  // An order of 2, 0, 1 gives 2, 0, 1, 1, 0, 2, so the last item of the order runs twice in a row.
  round.insert(round.end(), order.rbegin(), order.rend());
  return round;
}

ComparePassPlan CompareAllPlan(std::uint32_t passesPerRoutine, std::uint32_t chunkPasses, std::uint64_t seed,
                               CodePlacement placement) {
  const std::uint32_t rounds = CompareRoundCount(passesPerRoutine, chunkPasses);
  std::mt19937_64 generator(seed);
  // A sequence of its own, which the standard's seed_seq makes alike everywhere.
  std::seed_seq placementSeeds{static_cast<std::uint32_t>(seed), static_cast<std::uint32_t>(seed >> 32),
                               PlacementSeedTag};
  std::mt19937_64 placementGenerator(placementSeeds);
  ComparePassPlan plan{chunkPasses, placement, {}};
  for (Precision precision : AllPassPrecisions) {
    ComparePrecisionPlan& precisionPlan = plan.Precisions.emplace_back(ComparePrecisionPlan{precision, {}, {}});
    precisionPlan.Rounds.reserve(rounds);
    std::vector<int> order(ComparedItemCount);
    for (std::uint32_t round = 0; round < rounds; ++round) {
      // Refilled every time, so that a round's order depends on the generator's state alone and
      // not on the previous shuffle.
      std::iota(order.begin(), order.end(), 0);
      ShuffleInPlace(std::span<int>(order), generator);
      precisionPlan.Rounds.push_back(MirroredRound(order));
    }
    // For fixed placement BlockOffsets stays empty, which is how PlaceComparedRoutines tells the
    // two apart.
    if (placement == CodePlacement::Random) {
      const std::vector<std::size_t> codeBytes = ComparedCodeBytes(precision);
      for (std::size_t block = 0; block < ComparisonBlockCount; ++block)
        precisionPlan.BlockOffsets.push_back(RandomCodeOffsets(codeBytes, PlacementArenaBytes, placementGenerator));
    }
  }
  return plan;
}
