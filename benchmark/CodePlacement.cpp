/*
 * Picks places for copies of machine code and puts the copies there, and turns placements into
 * words and back. RandomCodeOffsets draws the offsets; CodeCopies::Place checks the offsets it is
 * given, rewrites the whole arena and returns where each copy starts. Lengths, offsets and starts
 * correspond by index throughout. Each call of Place overwrites the copies of the call before, so
 * pointers from an earlier call must no longer be used.
 */
#include "CodePlacement.h"

#include "RunOrder.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <stdexcept>
#include <string>

namespace {

// INT3: a jump into the arena anywhere but a copy's start stops at once.
constexpr std::byte TrapInstruction{0xCC};

// Rounds up to whole cache lines: 1 gives 64, 64 stays 64 and 65 gives 128.
std::size_t WholeLines(std::size_t bytes) { return (bytes + CodeAlignment - 1) / CodeAlignment * CodeAlignment; }

}  // namespace

const char* CodePlacementWord(CodePlacement placement) {
  for (const CodePlacementName& name : CodePlacementNames)
    if (name.Placement == placement) return name.Word;
  throw std::invalid_argument("No such code placement");
}

// The match is exact, case included. An unknown word gives nullopt, while a placement that is not
// in the table makes CodePlacementWord throw.
std::optional<CodePlacement> CodePlacementNamed(std::string_view word) {
  for (const CodePlacementName& name : CodePlacementNames)
    if (word == name.Word) return name.Placement;
  return std::nullopt;
}

std::string CodePlacementText(CodePlacement placement) {
  const std::string what =
      placement == CodePlacement::Random
          ? "each routine copied to a fresh " + std::to_string(CodeAlignment) + "-byte-aligned place of a " +
                std::to_string(PlacementArenaBytes / 1024) + " KiB arena for every block of rounds"
          : "the routines as linked, the baseline's copy at one place";
  return std::string("placement ") + CodePlacementWord(placement) + ": " + what;
}

std::vector<std::size_t> RandomCodeOffsets(std::span<const std::size_t> codeBytes, std::size_t arenaBytes,
                                           std::mt19937_64& generator) {
  if (codeBytes.empty()) return {};
  // Slots as wide as the longest copy: any slot takes any copy.
  const std::size_t slotBytes = WholeLines(std::max<std::size_t>(*std::max_element(codeBytes.begin(), codeBytes.end()), 1));
  // With a longest copy of 100 bytes the slots are 128 bytes wide, and an arena of 65536 bytes has
  // 512 of them. The least length of 1 above keeps this from dividing by zero when every length is
  // 0.
  const std::size_t slots = arenaBytes / slotBytes;
  if (slots < codeBytes.size())
    throw std::invalid_argument(std::to_string(codeBytes.size()) + " copies of up to " + std::to_string(slotBytes) +
                                " bytes do not fit an arena of " + std::to_string(arenaBytes) + " bytes");
  std::vector<std::size_t> free(slots);
  std::iota(free.begin(), free.end(), std::size_t{0});
  // The first picks of a Fisher-Yates shuffle: distinct slots, each equally likely.
  std::vector<std::size_t> offsets;
  offsets.reserve(codeBytes.size());
  for (std::size_t pick = 0; pick < codeBytes.size(); ++pick) {
    // Draws from the slots not picked yet: with 512 slots, pick 2 chooses among indices 2 to 511.
    // The check above keeps slots - pick at 1 or more.
    const auto chosen = pick + static_cast<std::size_t>(UniformBelow(generator, slots - pick));
    std::swap(free[pick], free[chosen]);
    offsets.push_back(free[pick] * slotBytes);
  }
  return offsets;
}

CodeCopies::CodeCopies(std::size_t arenaBytes) : arena_(arenaBytes) {}

std::vector<const std::byte*> CodeCopies::Place(std::span<const std::span<const std::byte>> codes,
                                                std::span<const std::size_t> offsets) {
  if (codes.size() != offsets.size())
    throw std::invalid_argument("Copies of code need one offset each: " + std::to_string(codes.size()) + " codes, " +
                                std::to_string(offsets.size()) + " offsets");
  std::vector<std::pair<std::size_t, std::size_t>> spans;  // [start, end) of each copy, checked before anything is written
  for (std::size_t copy = 0; copy < codes.size(); ++copy) {
    const std::size_t start = offsets[copy], length = codes[copy].size();
    // The length is compared with the room left, because start + length could wrap round. Testing
    // start > Size() first keeps the subtraction from wrapping too.
    if (start % CodeAlignment != 0 || start > Size() || length > Size() - start)
      throw std::invalid_argument("A copy of " + std::to_string(length) + " bytes at offset " + std::to_string(start) +
                                  " does not start a line of an arena of " + std::to_string(Size()) + " bytes");
    spans.emplace_back(start, start + length);
  }
  // Once sorted by start, only neighbours need comparing. The ends are exclusive, so copies at 0
  // to 64 and 64 to 128 may touch.
  std::sort(spans.begin(), spans.end());
  for (std::size_t at = 1; at < spans.size(); ++at)
    if (spans[at].first < spans[at - 1].second)
      throw std::invalid_argument("Copies of code at offsets " + std::to_string(spans[at - 1].first) + " and " +
                                  std::to_string(spans[at].first) + " overlap");

  // The order matters: the fill covers every byte, so it must come before the copies, and the
  // arena turns executable only after the last write.
  arena_.MakeWritable();
  std::fill_n(arena_.Data(), Size(), TrapInstruction);
  std::vector<const std::byte*> starts;
  starts.reserve(codes.size());
  for (std::size_t copy = 0; copy < codes.size(); ++copy) {
    std::byte* const start = arena_.Data() + offsets[copy];
    std::memcpy(start, codes[copy].data(), codes[copy].size());
    starts.push_back(start);
  }
  arena_.MakeExecutable();
  return starts;
}
