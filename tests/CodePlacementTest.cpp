// Compare All's placement of the timed routines: the offsets the plan
// draws, the copies in their arena, and copies that compute what the linked
// routines compute.

#include "CheckParameters.h"
#include "CodePlacement.h"
#include "ComparePass.h"
#include "ComparePassPlan.h"
#include "ComparisonStatistics.h"
#include "Variants.h"

#include <gtest/gtest.h>

#if defined(_WIN32)
#include <windows.h>
#endif

#include <algorithm>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

TEST(RandomCodeOffsets, DistinctLinesWithinTheArenaEachEquallyLikely) {
  // A copy longer than a line makes every slot two lines wide.
  const std::vector<std::size_t> bytes{40, 64, 23, 65};
  // The longest code, 65 bytes, rounds up to 128, so the arena has exactly 16 slots for four
  // codes.
  constexpr std::size_t arena = 16 * 128;
  std::mt19937_64 generator(3);
  std::set<std::size_t> seen;
  // Four slots are taken in each draw, so with even odds a given slot stays unused through all 500
  // draws with a chance of 0.75 to the power 500, which is practically nil.
  for (int draw = 0; draw < 500; ++draw) {
    const std::vector<std::size_t> offsets = RandomCodeOffsets(bytes, arena, generator);
    ASSERT_EQ(offsets.size(), bytes.size());
    for (std::size_t copy = 0; copy < offsets.size(); ++copy) {
      EXPECT_EQ(offsets[copy] % 128, 0u);
      EXPECT_LE(offsets[copy] + bytes[copy], arena);
    }
    // A set drops duplicates, so an equal size means that no two copies share a slot.
    EXPECT_EQ(std::set<std::size_t>(offsets.begin(), offsets.end()).size(), offsets.size());
    seen.insert(offsets.begin(), offsets.end());
  }
  EXPECT_EQ(seen.size(), 16u);  // every slot, the last included
  // Fresh generators are needed here because the loop has already advanced the first one; equal
  // seeds must repeat the offsets and another seed must change them.
  std::mt19937_64 once(3), again(3), other(4);
  const std::vector<std::size_t> offsets = RandomCodeOffsets(bytes, arena, once);
  EXPECT_EQ(RandomCodeOffsets(bytes, arena, again), offsets);
  EXPECT_NE(RandomCodeOffsets(bytes, arena, other), offsets);
  // Three slots of 64 bytes need 192, and 128 bytes hold only two.
  EXPECT_THROW(RandomCodeOffsets(std::vector<std::size_t>{64, 64, 64}, 128, generator), std::invalid_argument);
}

#if defined(__linux__)
// The protection of the mapping that holds the address, as the system lists it ("r-xp").
std::string ProtectionAt(const void* address) {
  std::ifstream maps("/proc/self/maps");
  const auto at = reinterpret_cast<std::uintptr_t>(address);
  for (std::string line; std::getline(maps, line);) {
    std::istringstream fields(line);
    std::uintptr_t start = 0, end = 0;
    char dash = 0;
    std::string protection;
    // A line starts like "7f00-7f80 r-xp": the char takes the dash between the two hexadecimal
    // addresses, and the end address is exclusive.
    fields >> std::hex >> start >> dash >> end >> protection;
    if (start <= at && at < end) return protection;
  }
  return "";
}
#endif

TEST(CodeCopies, EachCodeAtItsOffsetTrapsElsewhereAndNeverWritableWhileExecutable) {
  CodeCopies copies(PlacementArenaBytes);
  ASSERT_GE(copies.Size(), PlacementArenaBytes);
  // The two fills differ from each other and from the 0xCC filler, so a swapped, missing or
  // overlong copy shows up in the byte comparisons.
  const std::vector<std::byte> first(50, std::byte{0x90}), second(70, std::byte{0xC3});
  const std::span<const std::byte> codes[] = {first, second};
  // The second code lies at the start of the arena, which makes its address the arena's base for
  // the checks below.
  const std::vector<std::size_t> offsets{640, 0};
  std::vector<const std::byte*> starts = copies.Place(codes, offsets);
  ASSERT_EQ(starts.size(), 2u);
  // The addresses come back in the order of the codes, not of their offsets.
  EXPECT_EQ(starts[1] + 640, starts[0]);
  EXPECT_EQ(std::memcmp(starts[0], first.data(), first.size()), 0);
  EXPECT_EQ(std::memcmp(starts[1], second.data(), second.size()), 0);
  // The first byte after the 70 copied ones, and then the arena's last, hold the x86 breakpoint
  // instruction, so a stray jump stops there.
  EXPECT_EQ(starts[1][70], std::byte{0xCC});
  EXPECT_EQ(starts[1][copies.Size() - 1], std::byte{0xCC});
#if defined(__linux__)
  EXPECT_EQ(ProtectionAt(starts[0]), "r-xp");
#elif defined(_WIN32)
  MEMORY_BASIC_INFORMATION region;
  // VirtualQuery returns the number of bytes it wrote, and zero when it fails.
  ASSERT_NE(VirtualQuery(starts[0], &region, sizeof region), 0u);
  EXPECT_EQ(region.Protect, static_cast<DWORD>(PAGE_EXECUTE_READ));
#endif
  // Placed again: the first copy elsewhere, nothing left where it was.
  const std::byte* const arena = starts[1];
  const std::span<const std::byte> one[] = {first};
  starts = copies.Place(one, std::vector<std::size_t>{128});
  // The arena keeps its address when it is filled again, so pointers from an earlier placement now
  // point at other contents.
  EXPECT_EQ(starts[0], arena + 128);
  EXPECT_EQ(arena[640], std::byte{0xCC});
  EXPECT_EQ(arena[0], std::byte{0xCC});

  // Each row breaks one rule. 200 is 8 past a multiple of 64, and a 70-byte code placed 64 bytes
  // before the end runs 6 bytes over.
  const struct {
    const char* Name;
    std::vector<std::size_t> Offsets;
  } refused[] = {
      {"overlapping", {0, 0}},          {"off a line", {64, 200}},       {"beyond the arena", {copies.Size(), 0}},
      {"past its end", {128, copies.Size() - 64}}, {"one offset too few", {0}},
  };
  for (const auto& row : refused) {
    SCOPED_TRACE(row.Name);
    EXPECT_THROW(copies.Place(codes, row.Offsets), std::invalid_argument);
  }
  // A refused placement leaves the copies as they were.
  EXPECT_EQ(std::memcmp(arena + 128, first.data(), first.size()), 0);
}

TEST(ComparePlacementPlan, RandomPlacesEveryItemAfreshForEveryBlockAndLeavesTheRoundsAsTheyAre) {
  // Forty rounds, each with two chunks per routine.
  constexpr std::uint32_t passes = 40 * 2 * DefaultChunkPasses;
  const ComparePassPlan random = CompareAllPlan(passes, DefaultChunkPasses, 11, CodePlacement::Random);
  const ComparePassPlan fixed = CompareAllPlan(passes, DefaultChunkPasses, 11, CodePlacement::Fixed);
  EXPECT_EQ(random.Placement, CodePlacement::Random);
  EXPECT_EQ(fixed.Placement, CodePlacement::Fixed);
  ASSERT_EQ(random.Precisions.size(), fixed.Precisions.size());
  for (std::size_t slot = 0; slot < random.Precisions.size(); ++slot) {
    const ComparePrecisionPlan& precision = random.Precisions[slot];
    // Both plans use one seed, so equal rounds show that drawing the offsets does not disturb the
    // shuffles.
    EXPECT_EQ(precision.Rounds, fixed.Precisions[slot].Rounds);
    // A fixed plan carries no offsets at all, and the copy check further down tells the two
    // placements apart by this.
    EXPECT_TRUE(fixed.Precisions[slot].BlockOffsets.empty());
    ASSERT_EQ(precision.BlockOffsets.size(), ComparisonBlockCount);
    std::set<std::vector<std::size_t>> placements;
    for (const std::vector<std::size_t>& offsets : precision.BlockOffsets) {
      EXPECT_EQ(offsets.size(), static_cast<std::size_t>(ComparedItemCount));
      placements.insert(offsets);
    }
    EXPECT_EQ(placements.size(), ComparisonBlockCount);
  }
  // Leaving out the last argument gives the random placement, and one seed repeats both rounds and
  // offsets.
  EXPECT_EQ(CompareAllPlan(passes, DefaultChunkPasses, 11).Precisions, random.Precisions);
  EXPECT_NE(CompareAllPlan(passes, DefaultChunkPasses, 12).Precisions.front().BlockOffsets,
            random.Precisions.front().BlockOffsets);
}

TEST(ComparedCode, EveryRoutinesLengthComesFromTheAssemblyAndFitsItsLine) {
  for (Precision precision : AllPassPrecisions) {
    const std::vector<std::size_t> bytes = ComparedCodeBytes(precision);
    ASSERT_EQ(bytes.size(), static_cast<std::size_t>(ComparedItemCount));
    for (std::size_t length : bytes) {
      EXPECT_GT(length, 4u);
      EXPECT_LE(length, CodeAlignment);
    }
    EXPECT_EQ(bytes.back(), bytes.front());  // the copy is the baseline's code
  }
}

// The 80-bit results compared bit for bit, the padding of the type left out.
bool SameBits(long double a, long double b) { return std::memcmp(&a, &b, 10) == 0; }

// Places one block's routines and compares them at once, since the next placement reuses the same
// arena. Real must be the type of the plan's precision.
template <PrecisionType Real>
void ExpectCopiesGiveTheLinkedRoutinesBits(CodeCopies& copies, const ComparePrecisionPlan& plan, std::size_t block) {
  const std::vector<ArcSinRoutine<Real>> routines = PlaceComparedRoutines<Real>(copies, plan, block);
  ASSERT_EQ(routines.size(), static_cast<std::size_t>(ComparedItemCount));
  for (int item = 0; item < ComparedItemCount; ++item) {
    const ArcSinRoutine<Real> linked = ComparedVariant(item).RoutineFor<Real>();
    const ArcSinRoutine<Real> placed = routines[static_cast<std::size_t>(item)];
    // Random placement copies every item; fixed placement runs the linked routines and copies only
    // the second baseline.
    const bool copied = !plan.BlockOffsets.empty() || item == BaselineCopyItem;
    // Differing addresses prove that a copy really runs; otherwise the bit comparison could set a
    // routine against itself.
    EXPECT_EQ(placed != linked, copied) << ComparedItemName(item);
    int differing = 0, points = 0;
    ForEachGridPoint<Real>(ChecksFor(plan.Kind).AccuracyGrid, [&](Real x) {
      ++points;
      // Comparing bits also tells +0 from -0, which == would not. Mismatches are counted so that a
      // bad copy gives one failure, not one per point.
      if (!SameBits(placed(x), linked(x))) ++differing;
    });
    EXPECT_EQ(differing, 0) << ComparedItemName(item) << " " << PrecisionWord(plan.Kind) << " block " << block;
    // Guards against a grid that yields few or no points, where zero differences would prove
    // nothing.
    EXPECT_GE(points, 2000);
  }
}

TEST(ComparedCode, EveryCopyGivesTheLinkedRoutinesBitsOnTheValidationGrid) {
  CodeCopies copies;
  for (CodePlacement placement : {CodePlacement::Random, CodePlacement::Fixed}) {
    // Chunks of one pass and two passes per block make one round per block, the fewest the plan
    // accepts.
    const ComparePassPlan plan = CompareAllPlan(ComparisonBlockCount * 2, 1, 5, placement);
    for (const ComparePrecisionPlan& precision : plan.Precisions)
      for (std::size_t block = 0; block < ComparisonBlockCount; ++block)
        WithPrecisionType(precision.Kind, [&]<typename Real>(PrecisionTag<Real>) {
          // The tag turns the precision known at run time into the type the template needs.
          ExpectCopiesGiveTheLinkedRoutinesBits<Real>(copies, precision, block);
        });
  }
}

}  // namespace
