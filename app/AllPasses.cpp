#include "AllPasses.h"

#include "Files.h"
#include "PassJson.h"
#include "PassOutputs.h"
#include "PassProgress.h"
#include "ProcessorPin.h"
#include "SystemDescription.h"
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

void RunAndRecordPass(WindowOperations& window, ResultFileSession& session, const RecordedPass& pass,
                      const RecordedPassFrontEnd& frontEnd, const ResultHeaderSource& source) {
  const bool benchmark = pass.Pass == BatchPass::BenchmarkAll;
  const std::string& resultFile = benchmark ? session.Names.Benchmark : session.Names.Validation;
  CheckPassOutputs({resultFile, pass.JsonFile, pass.PlotFile}, session.Names);
  PassRecorder recorder;
  PassObservers observers;
  if (!pass.JsonFile.empty() || !pass.PlotFile.empty()) observers.Add(recorder);
  if (frontEnd.Observer != nullptr) observers.Add(*frontEnd.Observer);
  PassObserver* const observer = observers.Empty() ? nullptr : &observers;
  std::vector<std::string> noiseWarnings;
  if (benchmark) {
    noiseWarnings = frontEnd.NoiseWarningsOnce();
    const TimingOptions& timing = pass.Timing;
    const ScopedProcessorPin pin(timing.Pin);
    RunTimedPass(window, BenchmarkAllPlan(timing.Repeat, timing.Seed), timing.Passes, observer);
  } else {
    ValidateAll(window, observer);
  }
  // Asked to stop during its last run or check: not recorded either.
  StopIfCancelRequested(window);
  AppendToResultFile(resultFile, benchmark ? ResultHeader::Benchmark : ResultHeader::Validation,
                     ReportPaneLines(window), session.ResultFileLines, source);
  frontEnd.Appended(resultFile);
  if (!pass.JsonFile.empty()) {
    WritePassJson(pass.JsonFile,
                  {pass.Program, benchmark ? "benchmark" : "validation", pass.Timing, SystemDescriptionFields(),
                   noiseWarnings},
                  recorder.Record());
    frontEnd.Wrote(pass.JsonFile);
  }
  if (!pass.PlotFile.empty()) {
    frontEnd.WritePlot(recorder.Record(), pass.PlotFile);
    frontEnd.Wrote(pass.PlotFile);
  }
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
