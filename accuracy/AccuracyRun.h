#pragma once

#include "AccuracyInputSets.h"
#include "AccuracyReport.h"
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

// grid, random (randomCount inputs) and edges: every precision, against MPFR.
// exhaustive: the Single routines over every float in [-1, 1].
// worst: Single as exhaustive; Double over WorstDoubleRegion and Extended
// over WorstExtendedInputs, against the quick wide reference.
// Then what each routine of those precisions does outside the domain.
AccuracyReport MeasureAccuracy(AccuracyInputSet set, std::uint64_t randomCount, const AccuracyProgress& progress = {});

// Where the reference of an input comes from: the cheap one of the set, or
// MPFR alone.
enum class ReferencePath { Quick, MpfrOnly };

// The Single routines over count inputs of the exhaustive order from first.
std::vector<AccuracyRow> MeasureExhaustiveRange(std::uint64_t first, std::uint64_t count, ReferencePath reference,
                                                const AccuracyProgress& progress = {});

// The Double or Extended routines over NearOneRun{least, most}.
template <PrecisionType Real>
std::vector<AccuracyRow> MeasureNearOne(std::uint64_t least, std::uint64_t most, ReferencePath reference);

// Other routines than the table's over the inputs against MPFR, by the
// measure's own loop.
template <PrecisionType Real>
std::vector<AccuracyRow> MeasureRoutinesAgainstMpfr(const std::vector<MeasuredRoutine<Real>>& routines,
                                                    const std::vector<Real>& inputs);

// The same calls on the same inputs and processors with nothing measured:
// the bare cost the measure adds to.
struct CallsAloneReport {
  std::uint64_t Inputs = 0;
  std::uint64_t Calls = 0;
  std::int64_t Nanoseconds = 0;
};
CallsAloneReport TimeCallsAlone(AccuracyInputSet set, std::uint64_t randomCount, const AccuracyProgress& progress = {});

extern template std::vector<AccuracyRow> MeasureRoutinesAgainstMpfr<float>(
    const std::vector<MeasuredRoutine<float>>&, const std::vector<float>&);
extern template std::vector<AccuracyRow> MeasureRoutinesAgainstMpfr<double>(
    const std::vector<MeasuredRoutine<double>>&, const std::vector<double>&);
extern template std::vector<AccuracyRow> MeasureRoutinesAgainstMpfr<long double>(
    const std::vector<MeasuredRoutine<long double>>&, const std::vector<long double>&);
extern template std::vector<AccuracyRow> MeasureNearOne<double>(std::uint64_t, std::uint64_t, ReferencePath);
extern template std::vector<AccuracyRow> MeasureNearOne<long double>(std::uint64_t, std::uint64_t, ReferencePath);
