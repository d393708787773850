#include "AllPasses.h"

#include "ComparePass.h"
#include "ComparisonStatistics.h"
#include "ErrorText.h"
#include "Files.h"
#include "PassProgress.h"
#include "PassTable.h"
#include "PassWriters.h"
#include "ProcessorPin.h"
#include "TimedPass.h"
#include "Validation.h"

#include <stdexcept>
#include <utility>

std::vector<std::string> ReportPaneLines(const WindowOperations& window) {
  std::vector<std::string> lines;
  const int count = window.ReportLineCount();
  lines.reserve(static_cast<std::size_t>(count));
  for (int index = 0; index < count; ++index) lines.push_back(window.ReportLine(index));
  return lines;
}

namespace {

// The pass itself; the noise warnings the front end gave before a timed one.
std::vector<std::string> RunPassItself(WindowOperations& window, const RecordedPass& pass,
                                       const RecordedPassFrontEnd& frontEnd, PassObserver* observer) {
  const TimingOptions& timing = pass.Timing;
  switch (pass.Pass) {
    case PassKind::ValidateAll: ValidateAll(window, observer); return {};
    case PassKind::BenchmarkAll: {
      const std::vector<std::string> noiseWarnings = frontEnd.NoiseWarningsOnce();
      const ScopedProcessorPin pin(timing.Pin);
      RunTimedPass(window, BenchmarkAllPlan(timing.Repeat, timing.Seed), timing.Passes, observer);
      return noiseWarnings;
    }
    case PassKind::CompareAll: {
      // Planned first: options that make no comparison end it before the warnings.
      const ComparePassPlan plan = CompareAllPlan(timing.Passes, timing.Chunk, timing.Seed, timing.Placement);
      const std::vector<std::string> noiseWarnings = frontEnd.NoiseWarningsOnce();
      const ScopedProcessorPin pin(timing.Pin);
      RunComparePass(window, plan, observer);
      return noiseWarnings;
    }
    case PassKind::Accuracy: break;
  }
  throw std::invalid_argument("The accuracy pass runs without the window's operations");
}

std::string CompareAllNotice(const TimingOptions& timing) {
  return "Compare All: " + std::to_string(CompareRoundCount(timing.Passes, timing.Chunk)) +
         " rounds for each precision, each timing every routine for two chunks of " + std::to_string(timing.Chunk) +
         " passes; " + CodePlacementText(timing.Placement) + "; " + ComparisonRuleText() + ".";
}

}  // namespace

void RecordPass(ResultFileSession& session, const RecordedPass& pass, const RecordedPassFrontEnd& frontEnd,
                const PassEngine& engine, const ResultHeaderSource& source) {
  const PassRow& row = PassRowOf(pass.Pass);
  const PassWriters writers = WritersOf(pass, session.Names, {frontEnd, source});
  for (const std::unique_ptr<PassWriter>& writer : writers.Writers) writer->CheckTarget(writers.Targets, session.Names);
  if (pass.ClearResultFilesFirst) ClearResultFiles(session.Names);
  PassRecorder recorder(pass.Pass);
  PassObservers observers;
  if (writers.ReadRecord) observers.Add(recorder);
  if (frontEnd.Observer != nullptr) observers.Add(*frontEnd.Observer);
  const PassRun run = engine(observers.Empty() ? nullptr : &observers, recorder.Record());
  for (const std::unique_ptr<PassWriter>& writer : writers.Writers) writer->Write({row, pass, recorder.Record(), run});
}

void RunAndRecordPass(WindowOperations& window, ResultFileSession& session, const RecordedPass& pass,
                      const RecordedPassFrontEnd& frontEnd, const ResultHeaderSource& source) {
  const PassEngine engine = [&](PassObserver* observer, PassRecord&) {
    std::vector<std::string> noiseWarnings = RunPassItself(window, pass, frontEnd, observer);
    // Asked to stop during its last run or check: not recorded either.
    StopIfCancelRequested(window);
    return PassRun{ReportPaneLines(window), std::move(noiseWarnings)};
  };
  RecordPass(session, pass, frontEnd, engine, source);
}

void WriteTimingNotices(std::ostream& out, const std::vector<std::string>& noiseWarnings, const TimingOptions& timing,
                        PassKind pass) {
  for (const std::string& warning : noiseWarnings) out << "Warning: " << warning << '\n';
  if (timing.Passes != BenchmarkLoopCount)
    out << "Timed loop: " << timing.Passes << " passes, not the default " << BenchmarkLoopCount << ".\n";
  if (pass == PassKind::CompareAll) out << CompareAllNotice(timing) << '\n';
  out.flush();
}

void ClearResultFiles(const ResultFileNames& names) {
  std::vector<std::string> failures;
  for (const PassRow& row : PassRows()) {
    if (!row.ClearedFirst) continue;
    try {
      DeleteFileIfPresent(names.*row.ResultFile);
    } catch (const FileError& error) {
      failures.emplace_back(error.what());
    }
  }
  if (!failures.empty()) throw ErrorList(std::move(failures));
}
