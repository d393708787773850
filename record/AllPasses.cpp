/*
 * Runs a recorded pass from its first target check to its last written output. RunAndRecordPass
 * wraps a view-driven pass as an engine and hands it to RecordPass, which builds the writers,
 * checks their targets, clears old files if asked, runs the engine and lets the writers write. The
 * steps share one PassRecorder: observers fill its record while the pass runs, and the writers
 * read it afterwards. An exception at one step keeps the later ones from starting, so a failed
 * check leaves the files uncleared.
 */
#include "AllPasses.h"

#include "ComparePass.h"
#include "ComparisonStatistics.h"
#include "ErrorText.h"
#include "Files.h"
#include "PassProgress.h"
#include "PassTable.h"
#include "PassWriters.h"
#include "ProcessorPin.h"
#include "Report.h"
#include "TimedPass.h"
#include "Validation.h"

#include <stdexcept>
#include <utility>

namespace {

// The pass itself: its report's lines, and the noise warnings the front end
// gave before a timed one.
PassRun RunPassItself(PassView& view, const RecordedPass& pass, const RecordedPassFrontEnd& frontEnd,
                      PassObserver* observer) {
  const TimingOptions& timing = pass.Timing;
  switch (pass.Pass) {
    case PassKind::ValidateAll: return {ReportTexts(ValidateAll(view, observer)), {}};
    case PassKind::BenchmarkAll: {
      std::vector<std::string> noiseWarnings = frontEnd.NoiseWarningsOnce();
      // The pin is a local of this case, so it holds while the return expression runs the pass and
      // is released when the function leaves, by an exception too.
      const ScopedProcessorPin pin(timing.Pin);
      return {ReportTexts(RunTimedPass(view, BenchmarkAllPlan(timing.Repeat, timing.Seed), timing.Passes, observer)),
              std::move(noiseWarnings)};
    }
    case PassKind::CompareAll: {
      // Planned first: options that make no comparison end it before the warnings.
      const ComparePassPlan plan = CompareAllPlan(timing.Passes, timing.Chunk, timing.Seed, timing.Placement);
      std::vector<std::string> noiseWarnings = frontEnd.NoiseWarningsOnce();
      const ScopedProcessorPin pin(timing.Pin);
      return {ReportTexts(RunComparePass(view, plan, observer)), std::move(noiseWarnings)};
    }
    case PassKind::Accuracy: break;
  }
  // Accuracy breaks out of the switch to here, so that kind has to reach RecordPass with an engine
  // of its own.
  throw std::invalid_argument("The accuracy pass runs without a pass view");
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
  // The loop checks every writer before the clearing below, so a bad last target still costs no
  // file.
  for (const std::unique_ptr<PassWriter>& writer : writers.Writers) writer->CheckTarget(writers.Targets, session.Names);
  frontEnd.CheckTargets(writers.Targets);
  if (pass.ClearResultFilesFirst) ClearResultFiles(session.Names);
  // Made even when nothing observes through it: the engine and the writers take its record in any
  // case.
  PassRecorder recorder(pass.Pass);
  PassObservers observers;
  // Recording is skipped when no writer reads the record. The engine then gets the front end's
  // observer alone, or null when there is none.
  if (writers.ReadRecord) observers.Add(recorder);
  if (frontEnd.Observer != nullptr) observers.Add(*frontEnd.Observer);
  const PassRun run = engine(observers.Empty() ? nullptr : &observers, recorder.Record());
  for (const std::unique_ptr<PassWriter>& writer : writers.Writers) writer->Write({row, pass, recorder.Record(), run});
}

void RunAndRecordPass(PassView& view, ResultFileSession& session, const RecordedPass& pass,
                      const RecordedPassFrontEnd& frontEnd, const ResultHeaderSource& source) {
  // The captures are references, which is sound because RecordPass calls the engine before it
  // returns. The record parameter goes unused: here the observer fills the record.
  const PassEngine engine = [&](PassObserver* observer, PassRecord&) {
    PassRun run = RunPassItself(view, pass, frontEnd, observer);
    // Asked to stop during its last run or check: not recorded either.
    StopIfCancelRequested(view);
    return run;
  };
  RecordPass(session, pass, frontEnd, engine, source);
}

void WriteTimingNotices(std::ostream& out, const std::vector<std::string>& noiseWarnings, const TimingOptions& timing,
                        PassKind pass) {
  for (const std::string& warning : noiseWarnings) out << "Warning: " << warning << '\n';
  if (timing.Passes != BenchmarkLoopCount)
    out << "Timed loop: " << timing.Passes << " passes, not the default " << BenchmarkLoopCount << ".\n";
  if (pass == PassKind::CompareAll) out << CompareAllNotice(timing) << '\n';
  // Flushed so that the notices are out before a long timed run starts.
  out.flush();
}

void ClearResultFiles(const ResultFileNames& names) {
  std::vector<std::string> failures;
  for (const PassRow& row : PassRows()) {
    // Skips the accuracy row, whose flag is false in the table.
    if (!row.ClearedFirst) continue;
    try {
      DeleteFileIfPresent(names.*row.ResultFile);
    } catch (const FileError& error) {
      // A FileError is kept and the loop goes on to the next file; an exception of another type
      // would end it at once.
      failures.emplace_back(error.what());
    }
  }
  if (!failures.empty()) throw ErrorList(std::move(failures));
}
