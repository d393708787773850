#pragma once

#include "CommandLine.h"
#include "PassKind.h"
#include "PassOutputs.h"
#include "PassObserver.h"
#include "PassRecord.h"
#include "ResultFiles.h"
#include "TimingOptions.h"

#include <functional>
#include <string>
#include <vector>

// A recorded pass as a front end asks for it and as its writers see it.

// What a front end keeps between passes.
struct ResultFileSession {
  ResultFileNames Names;
};

struct RecordedPass {
  PassKind Pass;
  const char* Program;             // as the JSON document names it
  TimingOptions Timing;            // of the timed runs; the JSON document states them for every pass
  OutputFiles Outputs;             // as the command line named them; none when not asked for
  // -C: the result files of the passes are deleted first, once the outputs
  // have been checked.
  bool ClearResultFilesFirst = false;
};

// The block a pass appended to its result file.
struct AppendedBlock {
  const std::string& ResultFile;
  const std::vector<std::string>& Header;  // its two header lines
  const std::vector<std::string>& Lines;   // the report
};

// What a front end does in a recorded pass besides the pass itself.
struct RecordedPassFrontEnd {
  // Before the first timed run of Benchmark All or Compare All: the noise
  // warnings, said as the front end says them. The JSON document holds them.
  std::function<std::vector<std::string>()> NoiseWarningsOnce = {};
  // Draws the plot; the drawing is the toolkit's, which app core does not see.
  std::function<void(const PassRecord& record, const std::string& fileName)> WritePlot = {};
  // Told of the pass besides its record, or none.
  PassObserver* Observer = nullptr;
  // What the front end refuses of the targets besides what the writers do,
  // before the pass and before any file is cleared.
  std::function<void(const PassTargets& targets)> CheckTargets = [](const PassTargets&) {};
  // After the append to the result file; after the JSON document or the plot is written.
  std::function<void(const AppendedBlock& block)> Appended = [](const AppendedBlock&) {};
  std::function<void(const std::string& fileName)> Wrote = [](const std::string&) {};
};

// What a pass leaves its writers besides what it told its observer.
struct PassRun {
  std::vector<std::string> Lines;          // the report, in its order
  std::vector<std::string> NoiseWarnings;  // the front end's, before a timed pass
};
