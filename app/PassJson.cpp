/*
 * Turns a recorded pass and its context into one JSON document and hands the text to the file
 * writer. Small builders each make the value for one record, and PassJsonText joins their results.
 * Keys appear in the file in the order the code adds them, because ordered_json keeps insertion
 * order.
 */
#include "PassJson.h"

#include "Files.h"
#include "RuntimeStatistics.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace {

// Fields in the order they are written.
using json = nlohmann::ordered_json;

// JSON has no infinity: a maximum that is not finite is null.
json Number(long double value) {
  return std::isfinite(value) ? json(static_cast<double>(value)) : json(nullptr);
}

// The median and its deviation are taken from the record as stored, while minimum, maximum and the
// percentage are worked out here from the run times.
json TimedRunJson(const TimedRunRecord& run) {
  const RuntimeSummary summary = SummariseRuntimes(run.Runtimes);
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

// nlohmann reads a braced list as an object only when each element is a pair starting with a
// string, so 0.5 and 2 give "low": 0.5 and "high": 2.0 in one object.
json IntervalJson(double low, double high) { return {{"low", low}, {"high", high}}; }

json ComparedRoutineJson(const ComparedRoutine& routine) {
  const ComparisonFigures& figures = routine.Figures;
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
  // Started as an array so that a comparison without routines is written as [] and not as null.
  json routines = json::array();
  for (const ComparedRoutine& routine : comparison.Routines) routines.push_back(ComparedRoutineJson(routine));
  return {{"precision", PrecisionWord(comparison.Kind)},
          {"chunkPasses", comparison.ChunkPasses},
          {"warnings", comparison.Warnings},
          {"routines", routines}};
}

json OptionsJson(const TimingOptions& timing, bool comparison) {
  // The pin is tested for presence, not for its value: a pin of 0 is written as 0, and only a
  // missing one as null.
  json options = {{"repeat", timing.Repeat},
                  {"seed", timing.Seed},
                  {"passes", timing.Passes},
                  {"pin", timing.Pin ? json(*timing.Pin) : json(nullptr)}};
  if (comparison) options["chunk"] = timing.Chunk;
  return options;
}

}  // namespace

std::string PassJsonText(const PassContext& context, const PassRecord& record) {
  // Started as an object, so that no fields give {}. A name that comes twice keeps its first place
  // and takes the last value.
  json system = json::object();
  for (const DescriptionField& field : context.System) system[field.Name] = field.Value;
  json timedRuns = json::array();
  for (const TimedRunRecord& run : record.TimedRuns) timedRuns.push_back(TimedRunJson(run));
  json checks = json::array();
  for (const CheckRecord& check : record.Checks) checks.push_back(CheckJson(check));
  // The documents of the other passes stay as they were: without the chunk and the comparisons.
  const bool comparison = !record.Comparisons.empty();
  json document = {
      {"program", context.Program},
      {"pass", context.Pass},
      {"options", OptionsJson(context.Timing, comparison)},
      {"system", system},
      {"noiseWarnings", context.NoiseWarnings},
      {"timedRuns", timedRuns},
      {"checks", checks},
  };
  if (comparison) {
    json comparisons = json::array();
    for (const ComparisonOutcome& outcome : record.Comparisons) comparisons.push_back(ComparisonJson(outcome));
    document["comparisons"] = comparisons;
  }
  // A text that is no UTF-8 (a system name in some other encoding) is kept, its odd bytes replaced.
  return document.dump(2, ' ', false, json::error_handler_t::replace) + '\n';
}

// The whole text is built before the writer is called, so an exception while building it leaves
// the file untouched.
void WritePassJson(const std::string& fileName, const PassContext& context, const PassRecord& record) {
  WriteOutputFile(fileName, PassJsonText(context, record));
}
