#pragma once

#include "AccuracyInputSets.h"
#include "AccuracyTally.h"
#include "ArcSinRoutines.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The accuracy of every routine, in each precision the input set covers.

template <PrecisionType Real>
struct MeasuredRoutine {
  std::string Name;
  ArcSinRoutine<Real> Routine;
};

// The variants' routines of the precision in the table's order, then the
// platform's own arcsine of that precision as a reference row.
template <PrecisionType Real>
std::vector<MeasuredRoutine<Real>> MeasuredRoutines();

// Inputs done of all those of the precision, as the run goes.
using AccuracyProgress = std::function<void(Precision precision, std::uint64_t done, std::uint64_t total)>;

struct AccuracyReport {
  std::vector<AccuracyRow> Rows;  // Single, Double, Extended as the set has them
  std::int64_t Nanoseconds = 0;   // of the measuring, without making the inputs
};

// grid, random (randomCount inputs) and edges: every precision, against MPFR.
// exhaustive: the Single routines over every float in [-1, 1].
AccuracyReport MeasureAccuracy(AccuracyInputSet set, std::uint64_t randomCount, const AccuracyProgress& progress = {});

// Where the reference of a Single input comes from.
enum class SingleReference { Quick, MpfrOnly };

// The Single routines over count inputs of the exhaustive order from first.
std::vector<AccuracyRow> MeasureExhaustiveRange(std::uint64_t first, std::uint64_t count, SingleReference reference,
                                                const AccuracyProgress& progress = {});

// The same calls on the same inputs and processors with nothing measured:
// the bare cost the measure adds to.
struct CallsAloneReport {
  std::uint64_t Inputs = 0;
  std::uint64_t Calls = 0;
  std::int64_t Nanoseconds = 0;
};
CallsAloneReport TimeCallsAlone(AccuracyInputSet set, std::uint64_t randomCount, const AccuracyProgress& progress = {});
