/*
 * Carries a recorded pass from its request to its files. RunAndRecordPass looks up what is
 * particular to the pass in a table, checks and clears files, lets RunPassItself do the work, and
 * writes the results. An observer gathers the data for the JSON document and the plot while the
 * pass runs, and the report lines come back as the return value. Exceptions are not caught on this
 * path, so a pass that fails or is stopped leaves before the append.
 */
#include "AllPasses.h"

#include "ComparePass.h"
#include "ComparisonStatistics.h"
#include "ErrorText.h"
#include "Files.h"
#include "PassJson.h"
#include "PassOutputs.h"
#include "PassProgress.h"
#include "ProcessorPin.h"
#include "SystemDescription.h"
#include "TimedPass.h"
#include "Validation.h"

#include <stdexcept>
#include <utility>

namespace {

// What sets the recorded passes apart.
struct RecordedPassKind {
  BatchPass Pass;
  // A pointer to member, so that the constant table can name a file whose actual name is known
  // only from the session.
  std::string ResultFileNames::*ResultFile;
  ResultHeader Header;
  const char* JsonPass;  // as the JSON document names it
};

// BatchPass::None has no row, so KindOf throws for it. A new recorded pass needs a row here and a
// case in RunPassItself.
constexpr RecordedPassKind RecordedPassKinds[] = {
    {BatchPass::ValidateAll, &ResultFileNames::Validation, ResultHeader::Validation, "validation"},
    {BatchPass::BenchmarkAll, &ResultFileNames::Benchmark, ResultHeader::Benchmark, "benchmark"},
    {BatchPass::CompareAll, &ResultFileNames::Comparison, ResultHeader::Comparison, "comparison"},
};

// The reference is to a row of the constant table and stays valid for the whole program.
const RecordedPassKind& KindOf(BatchPass pass) {
  for (const RecordedPassKind& kind : RecordedPassKinds)
    if (kind.Pass == pass) return kind;
  throw std::invalid_argument("No pass was asked for");
}

// What the pass itself made.
struct PassMade {
  Report Lines;
  std::vector<std::string> NoiseWarnings;  // the front end's, before a timed pass
};

// For the timed passes the warnings are fetched before the processor is pinned. The report is made
// inside the return expression, before the pin's destructor runs, so the whole timed run is
// pinned.
PassMade RunPassItself(WindowOperations& window, const RecordedPass& pass, const RecordedPassFrontEnd& frontEnd,
                       PassObserver* observer) {
  const TimingOptions& timing = pass.Timing;
  switch (pass.Pass) {
    case BatchPass::ValidateAll: return {ValidateAll(window, observer), {}};
    case BatchPass::BenchmarkAll: {
      std::vector<std::string> noiseWarnings = frontEnd.NoiseWarningsOnce();
      const ScopedProcessorPin pin(timing.Pin);
      return {RunTimedPass(window, BenchmarkAllPlan(timing.Repeat, timing.Seed), timing.Passes, observer),
              std::move(noiseWarnings)};
    }
    case BatchPass::CompareAll: {
      // Planned first: options that make no comparison end it before the warnings.
      const ComparePassPlan plan = CompareAllPlan(timing.Passes, timing.Chunk, timing.Seed, timing.Placement);
      std::vector<std::string> noiseWarnings = frontEnd.NoiseWarningsOnce();
      const ScopedProcessorPin pin(timing.Pin);
      return {RunComparePass(window, plan, observer), std::move(noiseWarnings)};
    }
    case BatchPass::None: break;
  }
  // An empty result for None; RunAndRecordPass does not get here with it, since KindOf has thrown
  // by then.
  return {};
}

std::string CompareAllNotice(const TimingOptions& timing) {
  return "Compare All: " + std::to_string(CompareRoundCount(timing.Passes, timing.Chunk)) +
         " rounds for each precision, each timing every routine for two chunks of " + std::to_string(timing.Chunk) +
         " passes; " + CodePlacementText(timing.Placement) + "; " + ComparisonRuleText() + ".";
}

// Compare All's header line says where the routines ran from, so that a
// file holding passes of both placements tells them apart.
ResultHeaderSource HeaderSourceOf(const RecordedPass& pass, const ResultHeaderSource& source) {
  if (pass.Pass != BatchPass::CompareAll) return source;
  ResultHeaderSource header = source;
  // Wraps the given Texts instead of calling it now, so the texts are still gathered only when the
  // header is wanted. Both captures are copies, so the header does not depend on the pass or the
  // source staying alive.
  header.Texts = [texts = source.Texts, placement = pass.Timing.Placement] {
    ResultHeaderTexts filled = texts();
    filled.PassNote = HeaderSentence(CodePlacementText(placement));
    return filled;
  };
  return header;
}

}  // namespace

void RunAndRecordPass(WindowOperations& window, ResultFileSession& session, const RecordedPass& pass,
                      const RecordedPassFrontEnd& frontEnd, const ResultHeaderSource& source) {
  // Comes first because it throws for a pass without a row, before any file is checked or cleared.
  const RecordedPassKind& kind = KindOf(pass.Pass);
  const std::string& resultFile = session.Names.*kind.ResultFile;
  CheckPassOutputs({resultFile, pass.JsonFile, pass.PlotFile}, session.Names);
  if (pass.ClearResultFilesFirst) ClearResultFiles(session.Names);
  PassRecorder recorder;
  PassObservers observers;
  // The recorder listens only when a JSON document or a plot will read it. The two branches that
  // call Record below test the same file names, so neither can find a recorder that was never told
  // anything.
  if (!pass.JsonFile.empty() || !pass.PlotFile.empty()) observers.Add(recorder);
  if (frontEnd.Observer != nullptr) observers.Add(*frontEnd.Observer);
  // A null pointer, not an empty list, stands for nobody listening.
  PassObserver* const observer = observers.Empty() ? nullptr : &observers;
  const auto [report, noiseWarnings] = RunPassItself(window, pass, frontEnd, observer);
  // Asked to stop during its last run or check: not recorded either.
  StopIfCancelRequested(window);
  // The append comes before the JSON document and the plot, so if writing either of those throws,
  // the report is already in its result file.
  AppendToResultFile(resultFile, kind.Header, ReportTexts(report), HeaderSourceOf(pass, source));
  frontEnd.Appended(resultFile);
  if (!pass.JsonFile.empty()) {
    WritePassJson(pass.JsonFile, {pass.Program, kind.JsonPass, pass.Timing, SystemDescriptionFields(), noiseWarnings},
                  recorder.Record());
    frontEnd.Wrote(pass.JsonFile);
  }
  if (!pass.PlotFile.empty()) {
    frontEnd.WritePlot(recorder.Record(), pass.PlotFile);
    frontEnd.Wrote(pass.PlotFile);
  }
}

void WriteTimingNotices(std::ostream& out, const std::vector<std::string>& noiseWarnings, const TimingOptions& timing,
                        BatchPass pass) {
  for (const std::string& warning : noiseWarnings) out << "Warning: " << warning << '\n';
  // Silent at the default count, so an ordinary run gets no notice about its loop.
  if (timing.Passes != BenchmarkLoopCount)
    out << "Timed loop: " << timing.Passes << " passes, not the default " << BenchmarkLoopCount << ".\n";
  if (pass == BatchPass::CompareAll) out << CompareAllNotice(timing) << '\n';
  out.flush();
}

void ClearResultFiles(const ResultFileNames& names) {
  // Failures are gathered so that one locked file does not keep the others from being deleted: if
  // the first and third fail, the second is still gone and the exception holds two messages. Only
  // a FileError is gathered; another exception ends the loop at once.
  std::vector<std::string> failures;
  for (const std::string* name : {&names.Validation, &names.Benchmark, &names.Comparison}) {
    try {
      DeleteFileIfPresent(*name);
    } catch (const FileError& error) {
      failures.emplace_back(error.what());
    }
  }
  if (!failures.empty()) throw ErrorList(std::move(failures));
}
