#pragma once

#include "Precision.h"

#include <cstdint>
#include <random>
#include <span>
#include <utility>
#include <vector>

// The order of a repeated pass's timed runs: every repetition takes all runs
// in a fresh shuffled order, so that a drift of the machine (its clock, its
// temperature, other work) spreads over all variants instead of falling on
// the ones timed last. The shuffle is written out here, not taken from the
// library, whose algorithms the standard leaves open: one seed gives the
// same order with every compiler and library.

// The generator's own default seed.
inline constexpr std::uint64_t DefaultShuffleSeed = std::mt19937_64::default_seed;

// A whole number below bound (which is at least 1), each equally likely:
// raw draws that would favour the low values are drawn again.
std::uint64_t UniformBelow(std::mt19937_64& generator, std::uint64_t bound);

// Fisher-Yates, from the last element down: element i is exchanged with one
// of the elements 0 to i.
template <typename T>
void ShuffleInPlace(std::span<T> items, std::mt19937_64& generator) {
  for (std::size_t i = items.size(); i > 1; --i) {
    const auto j = static_cast<std::size_t>(UniformBelow(generator, i));
    std::swap(items[i - 1], items[j]);
  }
}

// One timed run of a pass: a precision and a selection item.
struct TimedRunSlot {
  Precision Kind;
  int Item;
  friend bool operator==(const TimedRunSlot&, const TimedRunSlot&) = default;
};

// For each of `repetitions` repetitions, the runs shuffled; one generator,
// seeded once, makes all the shuffles in turn.
std::vector<std::vector<TimedRunSlot>> InterleavedRunOrder(std::span<const TimedRunSlot> runs,
                                                           std::uint32_t repetitions, std::uint64_t seed);
