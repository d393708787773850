#pragma once

#include "CommandLine.h"
#include "PassObserver.h"
#include "PassRecord.h"
#include "ResultFiles.h"
#include "TimingOptions.h"
#include "WindowOperations.h"

#include <functional>
#include <ostream>
#include <string>
#include <vector>

// The "All" passes as a front end runs them: each ends by appending its
// report to its result file.

// What a front end keeps between passes.
struct ResultFileSession {
  ResultFileNames Names;
};

// A recorded pass as a front end asks for it.
struct RecordedPass {
  BatchPass Pass;                  // ValidateAll, BenchmarkAll or CompareAll
  const char* Program;             // as the JSON document names it
  TimingOptions Timing;            // of the timed runs; the JSON document states them for either pass
  std::string JsonFile, PlotFile;  // "" when not asked for
  // -C: the result files of the passes are deleted first, once the outputs
  // have been checked.
  bool ClearResultFilesFirst = false;
};

// What a front end does in a recorded pass besides the pass itself.
struct RecordedPassFrontEnd {
  // Before the first timed run of Benchmark All or Compare All: the noise
  // warnings, said as the front end says them. The JSON document holds them.
  std::function<std::vector<std::string>()> NoiseWarningsOnce;
  // Draws the plot; the drawing is the toolkit's, which app core does not see.
  std::function<void(const PassRecord& record, const std::string& fileName)> WritePlot;
  // Told of the pass besides its record, or none.
  PassObserver* Observer = nullptr;
  // After the append to the result file; after the JSON document or the plot is written.
  std::function<void(const std::string& resultFile)> Appended = [](const std::string&) {};
  std::function<void(const std::string& fileName)> Wrote = [](const std::string&) {};
};

// A recorded pass for either front end. Its outputs are checked first: the
// pass does not start, and no file is cleared, when they could not be
// written at its end. Then the files are cleared when asked for, then the
// pass, Benchmark All and Compare All pinned as the options say, the append
// of its report to its result file, and the JSON document and the plot when
// asked for, which hold everything the pass told its observer. A pass its
// user stopped (PassCancelled) records nothing.
void RunAndRecordPass(WindowOperations& window, ResultFileSession& session, const RecordedPass& pass,
                      const RecordedPassFrontEnd& frontEnd, const ResultHeaderSource& source = {});

// What a front end says on standard error before its first timed run: each
// noise warning, then the number of passes when it is not the default, and
// before Compare All its rounds and the floor of its verdicts.
void WriteTimingNotices(std::ostream& out, const std::vector<std::string>& noiseWarnings, const TimingOptions& timing,
                        BatchPass pass);

// Deletes the files of the passes, validation, benchmark and comparison; the
// Results and Accuracy files stay. Each is deleted under the lock an append
// takes. One that is not there is no error; each that cannot be deleted is
// named, one message each, in the ErrorList raised after all were tried.
void ClearResultFiles(const ResultFileNames& names);
