#include "AllPasses.h"

#include "Files.h"
#include "ProcessorPin.h"
#include "TimedPass.h"
#include "Validation.h"

#include <stdexcept>

std::vector<std::string> ReportPaneLines(const WindowOperations& window) {
  std::vector<std::string> lines;
  const int count = window.ReportLineCount();
  lines.reserve(static_cast<std::size_t>(count));
  for (int index = 0; index < count; ++index) lines.push_back(window.ReportLine(index));
  return lines;
}

void ValidateAllAndRecord(WindowOperations& window, ResultFileSession& session, const ResultHeaderSource& source) {
  ValidateAll(window, ActivePassObserver());
  AppendToResultFile(session.Names.Validation, ResultHeader::Validation, ReportPaneLines(window),
                     session.ResultFileLines, source);
}

void BenchmarkAllAndRecord(WindowOperations& window, ResultFileSession& session, const TimingOptions& timing,
                           const ResultHeaderSource& source) {
  {
    const ScopedProcessorPin pin(timing.Pin);
    RunTimedPass(window, BenchmarkAllPlan(timing.Repeat, timing.Seed), timing.Passes, ActivePassObserver());
  }
  AppendToResultFile(session.Names.Benchmark, ResultHeader::Benchmark, ReportPaneLines(window),
                     session.ResultFileLines, source);
}

void WriteTimingNotices(std::ostream& out, const std::vector<std::string>& noiseWarnings, const TimingOptions& timing) {
  for (const std::string& warning : noiseWarnings) out << "Warning: " << warning << '\n';
  if (timing.Passes != BenchmarkLoopCount)
    out << "Timed loop: " << timing.Passes << " passes, not the default " << BenchmarkLoopCount << ".\n";
  out.flush();
}

void ClearResultFiles(const ResultFileNames& names) {
  std::string failures;
  for (const std::string* name : {&names.Validation, &names.Benchmark}) {
    try {
      DeleteFileIfPresent(*name);
    } catch (const FileError& error) {
      failures.append(failures.empty() ? "" : "\n").append(error.what());
    }
  }
  if (!failures.empty()) throw std::runtime_error(failures);
}
