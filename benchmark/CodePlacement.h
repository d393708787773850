#pragma once

#include "ExecutableArena.h"

#include <cstddef>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Where Compare All's timed routines run from. A routine at one fixed
// address can time a few tenths of a per cent apart from an identical copy
// elsewhere (the branch predictor and the caches index by address), and that
// bias would be read as a difference of the code. Random placement runs
// copies of every routine from a fresh random place for every block of
// rounds, so the bias becomes spread between blocks, which the blocks'
// median and interval take in.
enum class CodePlacement { Fixed, Random };

struct CodePlacementName {
  CodePlacement Placement;
  const char* Word;  // as the option, the notices and the JSON say it
};
inline constexpr CodePlacementName CodePlacementNames[] = {
    {CodePlacement::Fixed, "fixed"},
    {CodePlacement::Random, "random"},
};
inline constexpr CodePlacement DefaultCodePlacement = CodePlacement::Random;

const char* CodePlacementWord(CodePlacement placement);
std::optional<CodePlacement> CodePlacementNamed(std::string_view word);
// "placement random: ..." with what the placement does, for the notices.
std::string CodePlacementText(CodePlacement placement);

// Copies start on cache lines, as the linked routines do.
inline constexpr std::size_t CodeAlignment = 64;
// Wide enough that the places differ in every address bit a branch
// predictor or a cache's set index uses.
inline constexpr std::size_t PlacementArenaBytes = 64 * 1024;

// One offset for each length: multiples of CodeAlignment, every copy within
// arenaBytes and none overlapping another, each place equally likely. Too
// many or too long copies for the arena are an error.
std::vector<std::size_t> RandomCodeOffsets(std::span<const std::size_t> codeBytes, std::size_t arenaBytes,
                                           std::mt19937_64& generator);

// Copies of machine code in an arena of their own, which is executable only
// once it is filled.
class CodeCopies {
 public:
  explicit CodeCopies(std::size_t arenaBytes = PlacementArenaBytes);
  // Every code at its offset and the arena's other bytes a trap instruction,
  // so that the copies placed before are gone; the copies' first bytes, in
  // the order of the codes. Offsets that leave the arena or make copies
  // overlap are an error.
  std::vector<const std::byte*> Place(std::span<const std::span<const std::byte>> codes,
                                      std::span<const std::size_t> offsets);
  std::size_t Size() const { return arena_.Size(); }

 private:
  ExecutableArena arena_;
};
