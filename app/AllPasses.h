#pragma once

#include "ResultFiles.h"
#include "TimingOptions.h"
#include "WindowOperations.h"

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

// The "All" passes as a front end runs them: each ends by appending the
// report pane to its result file.

// What a front end keeps between passes.
struct ResultFileSession {
  ResultFileNames Names;
  std::vector<std::string> ResultFileLines;  // the file last appended to, as written
};

// Every line of the report pane, in its order.
std::vector<std::string> ReportPaneLines(const WindowOperations& window);

void ValidateAllAndRecord(WindowOperations& window, ResultFileSession& session, const ResultHeaderSource& source = {});
// With the runs repeated as the options say, pinned to their processor
// while they run.
void BenchmarkAllAndRecord(WindowOperations& window, ResultFileSession& session, const TimingOptions& timing,
                           const ResultHeaderSource& source = {});

// What a front end says on standard error before its first timed run: each
// noise warning, then the number of passes when it is not the default.
void WriteTimingNotices(std::ostream& out, const std::vector<std::string>& noiseWarnings, const TimingOptions& timing);

// Deletes the validation and benchmark files; the Results file stays. One
// that is not there is no error; each that cannot be deleted is named, one
// line each, in the error raised after both were tried.
void ClearResultFiles(const ResultFileNames& names);
