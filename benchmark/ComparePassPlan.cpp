#include "ComparePassPlan.h"

#include "ComparisonStatistics.h"
#include "RunOrder.h"
#include "Variants.h"

#include <numeric>
#include <span>
#include <stdexcept>
#include <string>

std::uint32_t CompareRoundCount(std::uint32_t passesPerRoutine, std::uint32_t chunkPasses) {
  if (chunkPasses == 0) throw std::invalid_argument("--chunk takes a number of passes from 1 up, not 0");
  const std::uint64_t rounds = passesPerRoutine / (2 * std::uint64_t{chunkPasses});
  if (rounds < ComparisonBlockCount)
    throw std::invalid_argument("--passes " + std::to_string(passesPerRoutine) + " makes " + std::to_string(rounds) +
                                " rounds of two chunks of --chunk " + std::to_string(chunkPasses) +
                                " passes; a comparison needs at least " + std::to_string(ComparisonBlockCount) +
                                ", one for each block");
  return static_cast<std::uint32_t>(rounds);
}

std::vector<int> MirroredRound(const std::vector<int>& order) {
  std::vector<int> round(order);
  round.insert(round.end(), order.rbegin(), order.rend());
  return round;
}

ComparePassPlan CompareAllPlan(std::uint32_t passesPerRoutine, std::uint32_t chunkPasses, std::uint64_t seed) {
  const std::uint32_t rounds = CompareRoundCount(passesPerRoutine, chunkPasses);
  std::mt19937_64 generator(seed);
  ComparePassPlan plan{chunkPasses, {}};
  for (Precision precision : AllPassPrecisions) {
    ComparePrecisionPlan& precisionPlan = plan.Precisions.emplace_back(ComparePrecisionPlan{precision, {}});
    precisionPlan.Rounds.reserve(rounds);
    std::vector<int> order(ArcSinVariantCount);
    for (std::uint32_t round = 0; round < rounds; ++round) {
      std::iota(order.begin(), order.end(), 0);
      ShuffleInPlace(std::span<int>(order), generator);
      precisionPlan.Rounds.push_back(MirroredRound(order));
    }
  }
  return plan;
}
