/*
 * Builds one JSON document from a pass's context and its record. PassJsonText turns each part of
 * the record into a value through a small function of its own, puts them together in a fixed order
 * and adds the accuracy or comparison part only where it applies. WritePassJson has the whole text
 * ready before it hands it to the file writer. The ordered JSON type matters throughout: the order
 * of the entries in the code is the order in the document.
 */
#include "PassJson.h"

#include "AccuracyInputSets.h"
#include "Clock.h"
#include "Files.h"
#include "RuntimeStatistics.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace {

// Fields in the order they are written.
using json = nlohmann::ordered_json;

// JSON has no infinity: a maximum that is not finite is null.
json Number(long double value) {
  // NaN becomes null as well. A finite value is narrowed to double, so digits beyond a double's
  // precision are lost here.
  return std::isfinite(value) ? json(static_cast<double>(value)) : json(nullptr);
}

json TimedRunJson(const TimedRunRecord& run) {
  // The median and the deviation come from the record as the pass stated them; the minimum,
  // maximum and percentage are worked out here from the same runtimes.
  const RuntimeSummary summary = SummariseRuntimes(run.Runtimes);
  // A brace list whose entries are each a name and a value becomes an object. An entry of another
  // shape would turn the whole list into an array.
  return {{"variant", run.Variant},
          {"precision", PrecisionWord(run.Kind)},
          {"passes", run.Passes},
          {"runtimes", run.Runtimes},
          {"median", run.Median},
          {"minimum", summary.Minimum},
          {"maximum", summary.Maximum},
          {"mad", run.MedianAbsoluteDeviation},
          {"madPercent", summary.DeviationPercent},
          {"result", run.ResultText},
          {"runtime", run.RuntimeText}};
}

json CheckJson(const CheckRecord& check) {
  return {{"variant", check.Variant},
          {"precision", PrecisionWord(check.Kind)},
          {"kind", CheckKindText(check.Check)},
          {"verdict", check.Passed ? "Passed" : "Failed"},
          {"maximum", Number(check.Maximum)}};
}

const char* BoundWord(MaximumBound bound) { return bound == MaximumBound::Upper ? "upper" : "lower"; }

// An input or a value as the report shows it: exact, where a JSON number
// would round an 80-bit one.
json ValueText(Precision precision, long double value) { return HexValueText(precision, value); }

json HistogramJson(const ErrorHistogram& histogram) {
  // Made an array explicitly, here and in the functions below, so that an empty list is written as
  // [] and not as null.
  json buckets = json::array();
  for (std::size_t bucket = 0; bucket < histogram.Counts.size(); ++bucket) {
    // The position in Counts is the bucket's number, so its edges are looked up from the same
    // index. Buckets with a count of zero are written too.
    const UlpBucketEdges edges = UlpBucketEdgesOf(bucket);
    buckets.push_back({{"above", edges.Above}, {"upTo", edges.UpTo}, {"count", histogram.Counts[bucket]}});
  }
  return buckets;
}

// Only the binades that StatedBinades gives for the row are written, each with its own largest
// error and the input where it occurred.
json BinadesJson(const AccuracyRow& row) {
  json binades = json::array();
  for (const StatedBinade& stated : StatedBinades(row))
    binades.push_back({{"binade", stated.Binade},
                       {"label", BinadeLabel(stated.Binade)},
                       {"inputs", stated.Maximum.Inputs},
                       {"maxUlp", stated.Maximum.MaxUlps},
                       {"at", ValueText(row.Kind, stated.Maximum.MaxAt)}});
  return binades;
}

json AccuracyRowJson(const AccuracyRow& row) {
  const AccuracyTally& tally = row.Tally;
  // A fraction of the inputs, not a percentage: 3 of 4 gives 0.75. A row without inputs gives 0
  // instead of dividing by zero.
  const auto share = [&](std::uint64_t count) {
    return tally.Inputs == 0 ? 0.0 : static_cast<double>(count) / static_cast<double>(tally.Inputs);
  };
  const MonotonicityTally& monotonicity = tally.Monotonicity;
  const SymmetryTally& symmetry = tally.Symmetry;
  // The domain is stated only for an upper bound and is null for a lower one. The first break and
  // the first broken symmetry are null while their counts are zero, so a reader does not take the
  // tally's unset position for a real input.
  return {{"routine", row.Name},
          {"precision", PrecisionWord(row.Kind)},
          {"maxUlp", tally.MaxUlps},
          {"bound", BoundWord(row.Coverage.Bound)},
          {"domain", row.Coverage.Bound == MaximumBound::Upper ? json(DomainText(row.Coverage)) : json(nullptr)},
          {"at", ValueText(row.Kind, tally.MaxAt)},
          {"meanUlp", tally.Inputs == 0 ? 0.0 : tally.UlpSum / static_cast<double>(tally.Inputs)},
          {"correctlyRounded", share(tally.CorrectlyRounded)},
          {"over1Ulp", tally.OverOneUlp},
          {"inputs", tally.Inputs},
          {"monotonicity",
           {{"steps", monotonicity.Steps},
            {"breaks", monotonicity.Breaks},
            {"firstBreakAt", monotonicity.Breaks == 0 ? json(nullptr) : ValueText(row.Kind, monotonicity.FirstBreakAt)}}},
          {"symmetry",
           {{"checked", symmetry.Checked},
            {"broken", symmetry.Broken},
            {"firstBrokenAt", symmetry.Broken == 0 ? json(nullptr) : ValueText(row.Kind, symmetry.FirstBrokenAt)}}},
          {"histogram", HistogramJson(tally.Histogram)},
          {"binades", BinadesJson(row)}};
}

json OutsideDomainJson(const OutsideDomainRow& row) {
  json outcomes = json::array();
  // An empty fault text is written as null, which tells an outcome without a fault from one that
  // names it. The value is written in both cases.
  for (const OutsideDomainOutcome& outcome : row.Outcomes)
    outcomes.push_back({{"input", ValueText(row.Kind, outcome.Input)},
                        {"fault", outcome.Fault.empty() ? json(nullptr) : json(outcome.Fault)},
                        {"value", ValueText(row.Kind, outcome.Value)}});
  return {{"routine", row.Name}, {"precision", PrecisionWord(row.Kind)}, {"outcomes", outcomes}};
}

json AccuracyJson(const AccuracyPassRecord& accuracy) {
  json rows = json::array();
  for (const AccuracyRow& row : accuracy.Report.Rows) rows.push_back(AccuracyRowJson(row));
  json outside = json::array();
  for (const OutsideDomainRow& row : accuracy.Report.OutsideDomain) outside.push_back(OutsideDomainJson(row));
  // The record keeps the input set as its word, so the test compares words. The random input count
  // is null for the other sets, where it would describe nothing that ran.
  return {{"inputSet", accuracy.InputSet},
          {"randomInputs", accuracy.InputSet == AccuracyInputSetWordOf(AccuracyInputSet::Random)
                               ? json(accuracy.RandomInputs)
                               : json(nullptr)},
          {"seconds", static_cast<double>(accuracy.Report.Nanoseconds) / static_cast<double>(MonotonicCountsPerSecond)},
          {"rows", rows},
          {"outsideDomain", outside}};
}

json IntervalJson(double low, double high) { return {{"low", low}, {"high", high}}; }

json ComparedRoutineJson(const ComparedRoutine& routine) {
  const ComparisonFigures& figures = routine.Figures;
  // Both intervals belong to the one ratio above them. The medians, round ratios and chunk times
  // are written in full beside these figures, in the order the outcome holds them.
  return {{"variant", routine.Variant},
          {"role", routine.Role},
          {"ratio", figures.Ratio},
          {"withinPass", IntervalJson(figures.WithinPassLow, figures.WithinPassHigh)},
          {"betweenBlocks", IntervalJson(figures.BetweenBlocksLow, figures.BetweenBlocksHigh)},
          {"verdict", routine.Verdict},
          {"blockMedians", routine.BlockMedians},
          {"roundRatios", routine.RoundRatios},
          {"chunkSeconds", routine.ChunkSeconds}};
}

json ComparisonJson(const ComparisonOutcome& comparison) {
  json routines = json::array();
  for (const ComparedRoutine& routine : comparison.Routines) routines.push_back(ComparedRoutineJson(routine));
  return {{"precision", PrecisionWord(comparison.Kind)},
          {"chunkPasses", comparison.ChunkPasses},
          {"warnings", comparison.Warnings},
          {"routines", routines}};
}

json OptionsJson(const TimingOptions& timing, bool comparison) {
  // An unset pin is null, which keeps it apart from processor 0.
  json options = {{"repeat", timing.Repeat},
                  {"seed", timing.Seed},
                  {"passes", timing.Passes},
                  {"pin", timing.Pin ? json(*timing.Pin) : json(nullptr)}};
  if (comparison) {
    // Assigning a new name appends it, so these two follow the pin.
    options["chunk"] = timing.Chunk;
    options["placement"] = CodePlacementWord(timing.Placement);
  }
  return options;
}

}  // namespace

std::string PassJsonText(const PassContext& context, const PassRecord& record) {
  json system = json::object();
  // Fields are keyed by name: a second field of the same name would replace the first one's value
  // and keep its position.
  for (const DescriptionField& field : context.System) system[field.Name] = field.Value;
  json timedRuns = json::array();
  for (const TimedRunRecord& run : record.TimedRuns) timedRuns.push_back(TimedRunJson(run));
  json checks = json::array();
  for (const CheckRecord& check : record.Checks) checks.push_back(CheckJson(check));
  // The documents of the other passes stay as they were: without the chunk and the comparisons.
  const bool comparison = record.Pass == PassKind::CompareAll;
  json document = {
      {"program", context.Program},
      {"pass", context.Pass},
      {"options", OptionsJson(context.Timing, comparison)},
      {"system", system},
      {"noiseWarnings", context.NoiseWarnings},
      {"timedRuns", timedRuns},
      {"checks", checks},
  };
  // Present only when the record holds an accuracy report, so the key's absence means there was
  // none.
  if (record.Accuracy) document["accuracy"] = AccuracyJson(*record.Accuracy);
  if (comparison) {
    json comparisons = json::array();
    // Compare All gets this key even when no comparison was recorded; the array is then empty.
    for (const ComparisonOutcome& outcome : record.Comparisons) comparisons.push_back(ComparisonJson(outcome));
    document["comparisons"] = comparisons;
  }
  // A text that is no UTF-8 (a system name in some other encoding) is kept, its odd bytes replaced.
  return document.dump(2, ' ', false, json::error_handler_t::replace) + '\n';
}

void WritePassJson(const std::string& fileName, const PassContext& context, const PassRecord& record) {
  WriteOutputFile(fileName, PassJsonText(context, record));
}
