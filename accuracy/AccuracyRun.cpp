/*
 * Runs routines over a set of inputs in parallel chunks, compares their results with exact
 * references and gathers the findings as report rows. WithInputsOf picks the inputs, reference,
 * chunk size and coverage for a set and a precision and hands them to a callback. MeasureRoutines
 * gives each chunk its own tallies and merges them through TalliesInOrder, which the workers share
 * under a lock. MeasureAccuracy joins the two for each precision, then fills in the coverage and
 * probes outside the domain. TimeCallsAlone takes the same inputs and chunks but only calls the
 * routines.
 */
#include "AccuracyRun.h"

#include "Clock.h"
#include "InputSets.h"
#include "MpfrArcSin.h"
#include "OutsideDomain.h"
#include "ParallelChunks.h"
#include "QuickSingleReference.h"
#include "QuickWideReference.h"
#include "Variants.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

namespace {

// The platform's arcsine in the form of a routine: its result widened.
template <PrecisionType Real>
long double ARCSIN_CALL PlatformArcSin(Real x) {
  // The overload of std::asin follows the type of x, so each precision is answered by its own
  // function; widening the result does not change its value.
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

// A precision without a row in the table gets an empty name.
const char* PlatformRowName(Precision precision) {
  for (const PlatformRow& row : PlatformRows)
    if (row.Kind == precision) return row.Name;
  return "";
}

// Chunks small enough to spread the reference's cost (MPFR's about 10 us an
// input, libquadmath's 1.3 us) evenly, and large enough that a chunk's
// tallies are few beside its work.
constexpr std::uint64_t MpfrInputsPerChunk = 1024;
constexpr std::uint64_t WideInputsPerChunk = 4096;
constexpr std::uint64_t QuickInputsPerChunk = 65536;

// Only a set that visits every input of its domain may claim Upper. A sampled set that claimed it
// would present its maximum as a limit that an untried input could exceed.
InputCoverage ChosenInputs() { return {MaximumBound::Lower, 0}; }
InputCoverage EveryFloat() { return {MaximumBound::Upper, 0}; }
InputCoverage WorstDoubleDomain() { return {MaximumBound::Upper, WorstDoubleDepth}; }

ExactArcSin<float> QuickSingleReference(float x) { return QuickSingleExactArcSin(x); }

template <PrecisionType Real>
ExactArcSin<Real> QuickWideReference(Real x) {
  return QuickWideExactArcSin(x);
}

// Names the reference for one precision as a plain function, so that it can be passed as
// referenceOf.
template <PrecisionType Real>
ExactArcSin<Real> MpfrReference(Real x) {
  return MpfrExactArcSin(x);
}

// Calls use(inputCount, inputsPerChunk, inputAt, referenceOf, coverage)
// with the set's inputs of the precision; a set with none makes no call.
template <PrecisionType Real, typename Use>
void WithInputsOf(AccuracyInputSet set, std::uint64_t randomCount, Use&& use) {
  // The accessor given to use refers to the vector and does not copy it. The vectors passed below
  // are temporaries that live until fromVector returns, so use must finish all its reads before it
  // returns and must not keep the accessor.
  const auto fromVector = [&](const std::vector<Real>& inputs, auto referenceOf, std::uint64_t inputsPerChunk,
                              const InputCoverage& coverage) {
    use(inputs.size(), inputsPerChunk, [&inputs](std::uint64_t index) { return inputs[index]; }, referenceOf,
        coverage);
  };
  // For Double and Extended the body is empty, so use is not called and the exhaustive set yields
  // no rows for them.
  const auto everyFloat = [&] {
    if constexpr (std::is_same_v<Real, float>)
      use(ExhaustiveSingleCount, QuickInputsPerChunk, ExhaustiveSingleInput, QuickSingleReference, EveryFloat());
  };
  // The branches are chosen at compile time, since each names inputs that exist for one type only.
  // Single and Double compute each input from its index and need no vector; Extended reads a
  // chosen list, so its maximum is only a lower bound.
  const auto worst = [&] {
    if constexpr (std::is_same_v<Real, float>)
      everyFloat();
    else if constexpr (std::is_same_v<Real, double>)
      use(WorstDoubleRegion.Count(), WideInputsPerChunk,
          [](std::uint64_t index) { return WorstDoubleRegion.At(index); }, QuickWideReference<double>,
          WorstDoubleDomain());
    else
      fromVector(WorstExtendedInputs(), QuickWideReference<Real>, WideInputsPerChunk, ChosenInputs());
  };
  // Each case makes its inputs before use is called, except where they are computed from the
  // index.
  switch (set) {
    case AccuracyInputSet::Grid:
      return fromVector(GridInputs<Real>(), MpfrReference<Real>, MpfrInputsPerChunk, ChosenInputs());
    case AccuracyInputSet::Random:
      return fromVector(RandomInputs<Real>(randomCount), MpfrReference<Real>, MpfrInputsPerChunk, ChosenInputs());
    case AccuracyInputSet::Edges:
      return fromVector(EdgeInputs<Real>(), MpfrReference<Real>, MpfrInputsPerChunk, ChosenInputs());
    case AccuracyInputSet::Exhaustive:
      return everyFloat();
    case AccuracyInputSet::Worst:
      return worst();
  }
}

// Turns a count of chunks into a count of inputs. The last chunk may be short, hence the minimum:
// 2500 inputs in chunks of 1024 make 3 chunks, and 3 * 1024 = 3072 is reported as 2500. An empty
// progress gives an empty result, so no wrapper is made that would call an empty function.
ChunkProgress InputProgress(const AccuracyProgress& progress, Precision precision, std::uint64_t inputsPerChunk,
                            std::uint64_t inputCount) {
  if (!progress) return {};
  return [=](std::uint64_t chunksDone, std::uint64_t) {
    progress(precision, std::min(chunksDone * inputsPerChunk, inputCount), inputCount);
  };
}

// The chunks' tallies added up in the order of the chunks as they finish,
// so that the report does not depend on how the chunks fell to the threads
// and only those finished out of turn wait in memory.
class TalliesInOrder {
 public:
  // The totals start as empty tallies, one for each routine, so the first chunk is appended like
  // the rest.
  explicit TalliesInOrder(std::size_t routineCount) : totals_(routineCount) {}

  // Each chunk number from 0 up must arrive exactly once, with one tally for each routine in the
  // same order. If chunks arrive as 1, 0, 2, chunk 1 waits; chunk 0 is then added and releases
  // chunk 1, which leaves next_ at 2; chunk 2 is added at once. A number that never came would
  // keep all later ones waiting.
  void Add(std::uint64_t chunk, std::vector<AccuracyTally>&& tallies) {
    std::lock_guard<std::mutex> guard(lock_);
    waiting_.emplace(chunk, std::move(tallies));
    // next_ moves on before the next lookup, so the loop stops at the first gap and the next call
    // resumes there.
    for (auto next = waiting_.find(next_); next != waiting_.end(); next = waiting_.find(++next_)) {
      for (std::size_t r = 0; r < totals_.size(); ++r) totals_[r].Append(next->second[r]);
      waiting_.erase(next);
    }
  }

  // Takes no lock and hands out the totals themselves, so it is for use after the last Add has
  // returned.
  std::vector<AccuracyTally>& Totals() { return totals_; }

 private:
  std::mutex lock_;
  std::map<std::uint64_t, std::vector<AccuracyTally>> waiting_;
  // The lowest chunk number not yet added to the totals; everything in waiting_ is above it once
  // Add returns.
  std::uint64_t next_ = 0;
  std::vector<AccuracyTally> totals_;
};

// Each input's reference is made once and shared by all the routines; each
// routine is called at the input and at its negative.
template <PrecisionType Real, typename InputAt, typename ReferenceOf>
std::vector<AccuracyRow> MeasureRoutines(const std::vector<MeasuredRoutine<Real>>& routines, std::uint64_t inputCount,
                                         std::uint64_t inputsPerChunk, InputAt inputAt, ReferenceOf referenceOf,
                                         const AccuracyProgress& progress) {
  const std::size_t routineCount = routines.size();
  // Rounds up so that a short last chunk is counted: 2500 inputs at 1024 give (2500 + 1023) / 1024
  // = 3. With no inputs there are no chunks, and the rows come back with empty tallies.
  const std::uint64_t chunkCount = (inputCount + inputsPerChunk - 1) / inputsPerChunk;
  TalliesInOrder merged(routineCount);
  RunChunksOnAllProcessors(
      chunkCount,
      [&](std::uint64_t chunk) {
        // Tallies local to the chunk let the loop over the inputs run without a lock; the lock is
        // taken once for each chunk, in Add.
        std::vector<AccuracyTally> tallies(routineCount);
        const std::uint64_t end = std::min(inputCount, (chunk + 1) * inputsPerChunk);
        // Inputs are taken in index order, because the monotonicity tally compares consecutive
        // results and a tie for the maximum keeps the first input.
        for (std::uint64_t index = chunk * inputsPerChunk; index < end; ++index) {
          const Real x = inputAt(index);
          const ExactArcSin<Real> exact = referenceOf(x);
          for (std::size_t r = 0; r < routineCount; ++r) {
            // The routine returns a long double, which can hold more bits than Real. It is rounded
            // first, so that the error measured is that of a result in the routine's own
            // precision.
            const Real result = RoundTo<Real>(routines[r].Routine(x));
            tallies[r].Record(x, MeasureResult(exact, result));
            // The result at -x is not compared with the reference; it serves only the symmetry
            // tally, beside the result at x.
            tallies[r].RecordResults(x, result, RoundTo<Real>(routines[r].Routine(-x)));
          }
        }
        merged.Add(chunk, std::move(tallies));
      },
      InputProgress(progress, PrecisionOf<Real>, inputsPerChunk, inputCount));
  // The coverage stays at its default, a lower bound, because this loop does not know whether its
  // inputs fill a domain. A caller that knows sets it afterwards.
  std::vector<AccuracyRow> rows;
  for (std::size_t r = 0; r < routineCount; ++r)
    rows.push_back({routines[r].Name, PrecisionOf<Real>, std::move(merged.Totals()[r]), {}});
  return rows;
}

// The calls of MeasureRoutines alone; the results are added up so that none
// can be left out.
template <PrecisionType Real, typename InputAt>
std::uint64_t CallRoutines(std::uint64_t inputCount, std::uint64_t inputsPerChunk, InputAt inputAt,
                           const AccuracyProgress& progress) {
  const std::vector<MeasuredRoutine<Real>> routines = MeasuredRoutines<Real>();
  const std::uint64_t chunkCount = (inputCount + inputsPerChunk - 1) / inputsPerChunk;
  // Each chunk writes only its own element, so the threads need no lock.
  std::vector<long double> chunkSums(chunkCount);
  RunChunksOnAllProcessors(
      chunkCount,
      [&](std::uint64_t chunk) {
        long double sum = 0;
        const std::uint64_t end = std::min(inputCount, (chunk + 1) * inputsPerChunk);
        for (std::uint64_t index = chunk * inputsPerChunk; index < end; ++index) {
          const Real x = inputAt(index);
          // The two results are subtracted because arcsine is odd: adding them would cancel to
          // zero, while the difference is about twice the value at x.
          for (const MeasuredRoutine<Real>& routine : routines)
            sum += Widen(RoundTo<Real>(routine.Routine(x))) - Widen(RoundTo<Real>(routine.Routine(-x)));
        }
        chunkSums[chunk] = sum;
      },
      InputProgress(progress, PrecisionOf<Real>, inputsPerChunk, inputCount));
  // Writes to a volatile must be carried out, which keeps the sums, and so the calls behind them,
  // from being dropped as unused.
  volatile long double kept = 0;
  for (long double sum : chunkSums) kept = kept + sum;
  // Two calls, at x and at -x, for each input and routine: 1000 inputs and 3 routines give 6000.
  return 2 * inputCount * routines.size();
}

// Follows the order of MeasuredRoutines, so these rows line up with the accuracy rows of the same
// precision.
template <PrecisionType Real>
std::vector<OutsideDomainRow> ProbeRoutinesOutsideTheDomain() {
  std::vector<OutsideDomainRow> rows;
  for (const MeasuredRoutine<Real>& routine : MeasuredRoutines<Real>())
    rows.push_back(ProbeOutsideTheDomain<Real>(routine.Name, routine.Routine));
  return rows;
}

// Returns the plain difference of two counter readings, with no scaling.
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

// The template's body is visible only in this file, so other files can link only to the precisions
// instantiated here.
template std::vector<MeasuredRoutine<float>> MeasuredRoutines<float>();
template std::vector<MeasuredRoutine<double>> MeasuredRoutines<double>();
template std::vector<MeasuredRoutine<long double>> MeasuredRoutines<long double>();

std::vector<AccuracyRow> MeasureExhaustiveRange(std::uint64_t first, std::uint64_t count, ReferencePath reference,
                                                const AccuracyProgress& progress) {
  // Shifts the run so that index 0 is input first: with first 1000 and count 10, the inputs are
  // numbers 1000 to 1009 of the exhaustive order.
  const auto inputAt = [first](std::uint64_t index) { return ExhaustiveSingleInput(first + index); };
  // Both paths use the same routines and inputs and differ only in the reference and the chunk
  // size, so their rows can be compared.
  if (reference == ReferencePath::MpfrOnly)
    return MeasureRoutines<float>(MeasuredRoutines<float>(), count, MpfrInputsPerChunk, inputAt, MpfrReference<float>,
                                  progress);
  return MeasureRoutines<float>(MeasuredRoutines<float>(), count, QuickInputsPerChunk, inputAt, QuickSingleReference,
                                progress);
}

template <PrecisionType Real>
std::vector<AccuracyRow> MeasureNearOne(std::uint64_t least, std::uint64_t most, ReferencePath reference) {
  const NearOneRun<Real> run{least, most};
  // The run is captured by value, so the accessor does not depend on the local variable.
  const auto inputAt = [run](std::uint64_t index) { return run.At(index); };
  if (reference == ReferencePath::MpfrOnly)
    return MeasureRoutines<Real>(MeasuredRoutines<Real>(), run.Count(), MpfrInputsPerChunk, inputAt,
                                 MpfrReference<Real>, {});
  return MeasureRoutines<Real>(MeasuredRoutines<Real>(), run.Count(), WideInputsPerChunk, inputAt,
                               QuickWideReference<Real>, {});
}

template <PrecisionType Real>
std::vector<AccuracyRow> MeasureRoutinesAgainstMpfr(const std::vector<MeasuredRoutine<Real>>& routines,
                                                    const std::vector<Real>& inputs) {
  // The accessor refers to the caller's vector, which must stay unchanged until the call returns.
  return MeasureRoutines<Real>(
      routines, inputs.size(), MpfrInputsPerChunk, [&inputs](std::uint64_t index) { return inputs[index]; },
      MpfrReference<Real>, {});
}

template std::vector<AccuracyRow> MeasureRoutinesAgainstMpfr<float>(const std::vector<MeasuredRoutine<float>>&,
                                                                    const std::vector<float>&);
template std::vector<AccuracyRow> MeasureRoutinesAgainstMpfr<double>(const std::vector<MeasuredRoutine<double>>&,
                                                                     const std::vector<double>&);
template std::vector<AccuracyRow> MeasureRoutinesAgainstMpfr<long double>(
    const std::vector<MeasuredRoutine<long double>>&, const std::vector<long double>&);

template std::vector<AccuracyRow> MeasureNearOne<double>(std::uint64_t, std::uint64_t, ReferencePath);
template std::vector<AccuracyRow> MeasureNearOne<long double>(std::uint64_t, std::uint64_t, ReferencePath);

AccuracyReport MeasureAccuracy(AccuracyInputSet set, std::uint64_t randomCount, const AccuracyProgress& progress) {
  AccuracyReport report;
  for (Precision precision : AllPassPrecisions) {
    // Turns the precision, known only at run time, into the type Real that the templates below
    // need.
    WithPrecisionType(precision, [&]<typename Real>(PrecisionTag<Real>) {
      WithInputsOf<Real>(set, randomCount,
                         [&](std::uint64_t count, std::uint64_t inputsPerChunk, auto inputAt, auto referenceOf,
                             const InputCoverage& coverage) {
                           std::vector<AccuracyRow> rows;
                           // Vectors of inputs are ready before this callback runs, so making them
                           // is not timed. Inputs computed from an index are made inside the loop
                           // and do count.
                           report.Nanoseconds += NanosecondsOf([&] {
                             rows = MeasureRoutines<Real>(MeasuredRoutines<Real>(), count, inputsPerChunk, inputAt,
                                                          referenceOf, progress);
                           });
                           for (AccuracyRow& row : rows) {
                             row.Coverage = coverage;
                             report.Rows.push_back(std::move(row));
                           }
                           // Done inside the callback, so a precision for which the set has no
                           // inputs gets no such rows either, and after the timing, so its cost is
                           // not in Nanoseconds.
                           for (OutsideDomainRow& row : ProbeRoutinesOutsideTheDomain<Real>())
                             report.OutsideDomain.push_back(std::move(row));
                         });
    });
  }
  return report;
}

CallsAloneReport TimeCallsAlone(AccuracyInputSet set, std::uint64_t randomCount, const AccuracyProgress& progress) {
  CallsAloneReport report;
  for (Precision precision : AllPassPrecisions) {
    WithPrecisionType(precision, [&]<typename Real>(PrecisionTag<Real>) {
      WithInputsOf<Real>(
          set, randomCount,
          [&](std::uint64_t count, std::uint64_t inputsPerChunk, auto inputAt, auto, const InputCoverage&) {
            // Inputs counts each input once for each precision that has it, whatever the number of
            // routines, while Calls counts both signs and every routine.
            report.Inputs += count;
            report.Nanoseconds +=
                NanosecondsOf([&] { report.Calls += CallRoutines<Real>(count, inputsPerChunk, inputAt, progress); });
          });
    });
  }
  return report;
}
