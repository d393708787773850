#include "RunOrder.h"

#include <limits>

std::uint64_t UniformBelow(std::mt19937_64& generator, std::uint64_t bound) {
  // The draws from 0 up to below `threshold` are the surplus of 2^64 over a
  // whole number of bounds; taken modulo bound they would come up once more.
  const std::uint64_t threshold = (std::numeric_limits<std::uint64_t>::max() - bound + 1) % bound;
  for (;;) {
    const std::uint64_t draw = generator();
    if (draw >= threshold) return draw % bound;
  }
}

std::vector<std::vector<TimedRunSlot>> InterleavedRunOrder(std::span<const TimedRunSlot> runs,
                                                           std::uint32_t repetitions, std::uint64_t seed) {
  std::mt19937_64 generator(seed);
  std::vector<std::vector<TimedRunSlot>> order;
  for (std::uint32_t repetition = 0; repetition < repetitions; ++repetition) {
    std::vector<TimedRunSlot> shuffled(runs.begin(), runs.end());
    ShuffleInPlace(std::span<TimedRunSlot>(shuffled), generator);
    order.push_back(std::move(shuffled));
  }
  return order;
}
