#pragma once

#include "ResultFiles.h"

#include <span>
#include <string>
#include <vector>

// What a recorded pass writes when it ends, checked before it starts: its
// result file, and each output written whole that was asked for.

// An output written whole: the option that names it and its file.
struct OutputTarget {
  const char* Option;  // "--json"
  std::string File;
};

struct PassTargets {
  std::string ResultFile;
  std::vector<OutputTarget> Outputs;  // in the order they are checked and written
};

// Refuses a result file it could not append to.
void CheckResultFileTarget(const std::string& resultFile);

// Refuses, before the pass, an output it could not write when it ends: a
// folder that is missing or cannot be written to, something in the file's
// place that cannot be replaced, a file named as result files are (of any
// processor and version: it would replace their history) or as any of this
// machine's, or as an output before it in the targets. Each message names
// the file asked for and the option that named it.
void CheckOutputTarget(const OutputTarget& output, const PassTargets& targets, const ResultFileNames& resultFiles);

// Refuses an output that names the same file as an output before it, which
// it would replace.
void CheckOutputIsNoEarlierOne(const OutputTarget& output, std::span<const OutputTarget> outputs);

// For a front end that writes its report to standard output: refuses
// standard output redirected into the result file (the report would follow
// its own block there) or into an output (replaced, it would lose the
// report).
void CheckStandardOutputIsNoTarget(const PassTargets& targets);
