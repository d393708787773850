#pragma once

#include "CodePlacement.h"
#include "ComparePassPlan.h"
#include "PassObserver.h"
#include "Report.h"
#include "PassView.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// Makes Compare All as planned: each precision's rounds, every chunk timed
// by the timed loop through the precision's current-variant pointer, the
// baseline's too, so that every routine is called the same way; before each
// block of rounds the routines are placed as the plan says. The pointer
// is set directly for each chunk and given back its value after the
// precision: the selection groups do not move. Then a line per variant in
// the report the view shows, all of which is ordered by precision and
// ratio and returned, each shown at its place as it comes, and the observer, when there is one, is told of the
// precision. The pin is the caller's to make.
Report RunComparePass(PassView& view, const ComparePassPlan& plan, PassObserver* observer);

// The routine every item of the precision runs during block `block` of its
// rounds, in item order: copies placed in `copies` where the plan says, or,
// for fixed placement, the linked routines and the baseline's copy at the
// arena's start. The copies made before are gone.
template <PrecisionType Real>
std::vector<ArcSinRoutine<Real>> PlaceComparedRoutines(CodeCopies& copies, const ComparePrecisionPlan& plan,
                                                       std::size_t block) {
  std::vector<std::span<const std::byte>> codes;
  std::vector<std::size_t> offsets;
  std::vector<ArcSinRoutine<Real>> routines;
  for (int item = 0; item < ComparedItemCount; ++item) {
    routines.push_back(ComparedVariant(item).RoutineFor<Real>());
    if (!plan.BlockOffsets.empty() || item == BaselineCopyItem) {
      codes.push_back(ComparedVariant(item).CodeFor<Real>());
      offsets.push_back(plan.BlockOffsets.empty() ? 0 : plan.BlockOffsets.at(block).at(static_cast<std::size_t>(item)));
    }
  }
  const std::vector<const std::byte*> starts = copies.Place(codes, offsets);
  // The copies replace the last routines, in item order.
  for (std::size_t copy = 0; copy < starts.size(); ++copy)
    // Through an integer: a pointer to const bytes does not convert to a
    // function pointer directly on every compiler.
    routines[routines.size() - starts.size() + copy] =
        reinterpret_cast<ArcSinRoutine<Real>>(reinterpret_cast<std::uintptr_t>(starts[copy]));
  return routines;
}
