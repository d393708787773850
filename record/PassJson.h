#pragma once

#include "PassRecord.h"
#include "SystemDescription.h"
#include "TimingOptions.h"

#include <string>
#include <vector>

// The pass as one JSON document (docs/pass-result.schema.json): what the
// front end says of it and everything the pass's observer was told.

struct PassContext {
  std::string Program;  // "tolmerin-cli" or "tolmerin"
  std::string Pass;     // "validation", "benchmark", "accuracy" or "comparison"
  TimingOptions Timing;
  std::vector<DescriptionField> System;
  std::vector<std::string> NoiseWarnings;  // as the front end gave them
};

// The document's text, indented, ending with a line break.
std::string PassJsonText(const PassContext& context, const PassRecord& record);

// Written as the result files are: afresh beside the file, then renamed over it.
void WritePassJson(const std::string& fileName, const PassContext& context, const PassRecord& record);
