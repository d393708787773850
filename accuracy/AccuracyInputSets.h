#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The input sets the accuracy measure runs over, each the same on every run.
enum class AccuracyInputSet { Grid, Random, Edges, Exhaustive, Worst };

struct AccuracyInputSetWord {
  AccuracyInputSet Set;
  const char* Word;  // as the command line names it
};

inline constexpr AccuracyInputSetWord AccuracyInputSetWords[] = {
    {AccuracyInputSet::Grid, "grid"},
    {AccuracyInputSet::Random, "random"},
    {AccuracyInputSet::Edges, "edges"},
    {AccuracyInputSet::Exhaustive, "exhaustive"},
    {AccuracyInputSet::Worst, "worst"},
};

inline constexpr AccuracyInputSet DefaultAccuracyInputSet = AccuracyInputSet::Random;
inline constexpr std::uint64_t DefaultRandomInputCount = 1'000'000;
// The random inputs are held in memory, 16 bytes each in Extended.
inline constexpr std::uint64_t LargestRandomInputCount = 1'000'000'000;

constexpr std::optional<AccuracyInputSet> AccuracyInputSetNamed(std::string_view word) {
  for (const AccuracyInputSetWord& row : AccuracyInputSetWords)
    if (word == row.Word) return row.Set;
  return std::nullopt;
}

constexpr const char* AccuracyInputSetWordOf(AccuracyInputSet set) {
  for (const AccuracyInputSetWord& row : AccuracyInputSetWords)
    if (row.Set == set) return row.Word;
  return "";
}
