#include "AccuracyRun.h"

#include "Clock.h"
#include "InputSets.h"
#include "MpfrArcSin.h"
#include "ParallelChunks.h"
#include "QuickSingleReference.h"
#include "Variants.h"

#include <algorithm>
#include <cmath>

namespace {

// The platform's arcsine in the form of a routine: its result widened.
template <PrecisionType Real>
long double ARCSIN_CALL PlatformArcSin(Real x) {
  return Widen(std::asin(x));
}

struct PlatformRow {
  Precision Kind;
  const char* Name;
};

constexpr PlatformRow PlatformRows[] = {
    {Precision::Single, "libm asinf"},
    {Precision::Double, "libm asin"},
    {Precision::Extended, "libm asinl"},
};

const char* PlatformRowName(Precision precision) {
  for (const PlatformRow& row : PlatformRows)
    if (row.Kind == precision) return row.Name;
  return "";
}

// Chunks small enough to spread MPFR's cost (about 10 us an input) evenly,
// and large enough that the exhaustive run's merge stays small.
constexpr std::uint64_t MpfrInputsPerChunk = 1024;
constexpr std::uint64_t QuickInputsPerChunk = 65536;

template <PrecisionType Real>
std::vector<Real> InputsOf(AccuracyInputSet set, std::uint64_t randomCount) {
  switch (set) {
    case AccuracyInputSet::Grid: return GridInputs<Real>();
    case AccuracyInputSet::Random: return RandomInputs<Real>(randomCount);
    case AccuracyInputSet::Edges: return EdgeInputs<Real>();
    case AccuracyInputSet::Exhaustive: break;
  }
  return {};
}

ChunkProgress InputProgress(const AccuracyProgress& progress, Precision precision, std::uint64_t inputsPerChunk,
                            std::uint64_t inputCount) {
  if (!progress) return {};
  return [=](std::uint64_t chunksDone, std::uint64_t) {
    progress(precision, std::min(chunksDone * inputsPerChunk, inputCount), inputCount);
  };
}

// Each input's reference is made once and shared by all the routines.
// Tallies are kept per chunk and added up in the order of the inputs, so the
// report does not depend on how the chunks fell to the threads.
template <PrecisionType Real, typename InputAt, typename ReferenceOf>
std::vector<AccuracyRow> MeasureRoutines(std::uint64_t inputCount, std::uint64_t inputsPerChunk, InputAt inputAt,
                                         ReferenceOf referenceOf, const AccuracyProgress& progress) {
  const std::vector<MeasuredRoutine<Real>> routines = MeasuredRoutines<Real>();
  const std::size_t routineCount = routines.size();
  const std::uint64_t chunkCount = (inputCount + inputsPerChunk - 1) / inputsPerChunk;
  std::vector<AccuracyTally> chunkTallies(chunkCount * routineCount);
  RunChunksOnAllProcessors(
      chunkCount,
      [&](std::uint64_t chunk) {
        // Kept apart from the shared vector while it grows: no cache line
        // is written by two threads.
        std::vector<AccuracyTally> tallies(routineCount);
        const std::uint64_t end = std::min(inputCount, (chunk + 1) * inputsPerChunk);
        for (std::uint64_t index = chunk * inputsPerChunk; index < end; ++index) {
          const Real x = inputAt(index);
          const ExactArcSin<Real> exact = referenceOf(x);
          for (std::size_t r = 0; r < routineCount; ++r)
            tallies[r].Record(x, MeasureResult(exact, RoundTo<Real>(routines[r].Routine(x))));
        }
        std::copy(tallies.begin(), tallies.end(), chunkTallies.begin() + static_cast<std::ptrdiff_t>(chunk * routineCount));
      },
      InputProgress(progress, PrecisionOf<Real>, inputsPerChunk, inputCount));
  std::vector<AccuracyRow> rows;
  for (std::size_t r = 0; r < routineCount; ++r) {
    AccuracyRow row{routines[r].Name, PrecisionOf<Real>, {}};
    for (std::uint64_t chunk = 0; chunk < chunkCount; ++chunk) row.Tally.Append(chunkTallies[chunk * routineCount + r]);
    rows.push_back(std::move(row));
  }
  return rows;
}

// The calls of MeasureRoutines alone; the results are added up so that none
// can be left out.
template <PrecisionType Real, typename InputAt>
std::uint64_t CallRoutines(std::uint64_t inputCount, std::uint64_t inputsPerChunk, InputAt inputAt,
                           const AccuracyProgress& progress) {
  const std::vector<MeasuredRoutine<Real>> routines = MeasuredRoutines<Real>();
  const std::uint64_t chunkCount = (inputCount + inputsPerChunk - 1) / inputsPerChunk;
  std::vector<long double> chunkSums(chunkCount);
  RunChunksOnAllProcessors(
      chunkCount,
      [&](std::uint64_t chunk) {
        long double sum = 0;
        const std::uint64_t end = std::min(inputCount, (chunk + 1) * inputsPerChunk);
        for (std::uint64_t index = chunk * inputsPerChunk; index < end; ++index) {
          const Real x = inputAt(index);
          for (const MeasuredRoutine<Real>& routine : routines) sum += routine.Routine(x);
        }
        chunkSums[chunk] = sum;
      },
      InputProgress(progress, PrecisionOf<Real>, inputsPerChunk, inputCount));
  volatile long double kept = 0;
  for (long double sum : chunkSums) kept = kept + sum;
  return inputCount * routines.size();
}

ExactArcSin<float> QuickReference(float x) { return QuickSingleExactArcSin(x); }

template <PrecisionType Real>
ExactArcSin<Real> MpfrReference(Real x) {
  return MpfrExactArcSin(x);
}

template <typename Run>
std::int64_t NanosecondsOf(Run&& run) {
  const std::int64_t start = ReadMonotonicCounter();
  run();
  return ReadMonotonicCounter() - start;
}

}  // namespace

template <PrecisionType Real>
std::vector<MeasuredRoutine<Real>> MeasuredRoutines() {
  std::vector<MeasuredRoutine<Real>> routines;
  for (const ArcSinVariant& variant : ArcSinVariants) routines.push_back({variant.Name, variant.RoutineFor<Real>()});
  routines.push_back({PlatformRowName(PrecisionOf<Real>), PlatformArcSin<Real>});
  return routines;
}

template std::vector<MeasuredRoutine<float>> MeasuredRoutines<float>();
template std::vector<MeasuredRoutine<double>> MeasuredRoutines<double>();
template std::vector<MeasuredRoutine<long double>> MeasuredRoutines<long double>();

std::vector<AccuracyRow> MeasureExhaustiveRange(std::uint64_t first, std::uint64_t count, SingleReference reference,
                                                const AccuracyProgress& progress) {
  const auto inputAt = [first](std::uint64_t index) { return ExhaustiveSingleInput(first + index); };
  if (reference == SingleReference::MpfrOnly)
    return MeasureRoutines<float>(count, MpfrInputsPerChunk, inputAt, MpfrReference<float>, progress);
  return MeasureRoutines<float>(count, QuickInputsPerChunk, inputAt, QuickReference, progress);
}

AccuracyReport MeasureAccuracy(AccuracyInputSet set, std::uint64_t randomCount, const AccuracyProgress& progress) {
  AccuracyReport report;
  if (set == AccuracyInputSet::Exhaustive) {
    report.Nanoseconds = NanosecondsOf([&] {
      report.Rows = MeasureExhaustiveRange(0, ExhaustiveSingleCount, SingleReference::Quick, progress);
    });
    return report;
  }
  for (Precision precision : AllPassPrecisions) {
    WithPrecisionType(precision, [&]<typename Real>(PrecisionTag<Real>) {
      const std::vector<Real> inputs = InputsOf<Real>(set, randomCount);
      report.Nanoseconds += NanosecondsOf([&] {
        std::vector<AccuracyRow> rows = MeasureRoutines<Real>(
            inputs.size(), MpfrInputsPerChunk, [&inputs](std::uint64_t index) { return inputs[index]; },
            MpfrReference<Real>, progress);
        report.Rows.insert(report.Rows.end(), rows.begin(), rows.end());
      });
    });
  }
  return report;
}

CallsAloneReport TimeCallsAlone(AccuracyInputSet set, std::uint64_t randomCount, const AccuracyProgress& progress) {
  CallsAloneReport report;
  if (set == AccuracyInputSet::Exhaustive) {
    report.Inputs = ExhaustiveSingleCount;
    report.Nanoseconds = NanosecondsOf([&] {
      report.Calls = CallRoutines<float>(ExhaustiveSingleCount, QuickInputsPerChunk, ExhaustiveSingleInput, progress);
    });
    return report;
  }
  for (Precision precision : AllPassPrecisions) {
    WithPrecisionType(precision, [&]<typename Real>(PrecisionTag<Real>) {
      const std::vector<Real> inputs = InputsOf<Real>(set, randomCount);
      report.Inputs += inputs.size();
      report.Nanoseconds += NanosecondsOf([&] {
        report.Calls += CallRoutines<Real>(inputs.size(), MpfrInputsPerChunk,
                                           [&inputs](std::uint64_t index) { return inputs[index]; }, progress);
      });
    });
  }
  return report;
}
