#pragma once

#include "ResultFiles.h"
#include "WindowOperations.h"

#include <cstdint>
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
void BenchmarkAllAndRecord(WindowOperations& window, ResultFileSession& session, std::uint32_t passes,
                           const ResultHeaderSource& source = {});

// Deletes the validation and benchmark files, whatever stands in the way;
// the Results file stays.
void ClearResultFiles(const ResultFileNames& names);
