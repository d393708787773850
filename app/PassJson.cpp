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

}  // namespace

std::string PassJsonText(const PassContext& context, const PassRecord& record) {
  json system = json::object();
  for (const DescriptionField& field : context.System) system[field.Name] = field.Value;
  json timedRuns = json::array();
  for (const TimedRunRecord& run : record.TimedRuns) timedRuns.push_back(TimedRunJson(run));
  json checks = json::array();
  for (const CheckRecord& check : record.Checks) checks.push_back(CheckJson(check));
  const json document = {
      {"program", context.Program},
      {"pass", context.Pass},
      {"options",
       {{"repeat", context.Timing.Repeat},
        {"seed", context.Timing.Seed},
        {"passes", context.Timing.Passes},
        {"pin", context.Timing.Pin ? json(*context.Timing.Pin) : json(nullptr)}}},
      {"system", system},
      {"noiseWarnings", context.NoiseWarnings},
      {"timedRuns", timedRuns},
      {"checks", checks},
  };
  // A text that is no UTF-8 (a system name in some other encoding) is kept, its odd bytes replaced.
  return document.dump(2, ' ', false, json::error_handler_t::replace) + '\n';
}

void WritePassJson(const std::string& fileName, const PassContext& context, const PassRecord& record) {
  WriteOutputFile(fileName, PassJsonText(context, record));
}
