/*
 * Measures accuracy, or times the same calls alone, while a progress line runs on standard error.
 * The calls-only path prints one line and returns early. Otherwise a measuring callback and the
 * front end's callbacks go to RecordPass, and the time taken passes from one to the other through
 * a local variable.
 */
#include "AccuracyPass.h"

#include "AccuracyRun.h"
#include "AllPasses.h"
#include "Clock.h"
#include "ControlCharacters.h"
#include "PassOutputs.h"
#include "PassPlot.h"
#include "ProgressLine.h"
#include "ReportText.h"
#include "Terminal.h"

#include <iostream>
#include <string>
#include <vector>

namespace {

// The progress line's share done, right-aligned: " 12.5".
constexpr std::size_t PercentWidth = 5;

// The run's progress as one line on standard error, rewritten in place,
// when standard error is a terminal.
class AccuracyProgressLine {
 public:
  AccuracyProgressLine(std::ostream& out, ProgressTerminal terminal, const char* setWord)
      : line_(out, terminal), setWord_(setWord) {}
  // Also runs when an exception unwinds the pass, so an error message does not start on a
  // half-written progress line.
  ~AccuracyProgressLine() { Clear(); }
  AccuracyProgressLine(const AccuracyProgressLine&) = delete;
  AccuracyProgressLine& operator=(const AccuracyProgressLine&) = delete;

  // The returned function keeps a pointer to this object and must not outlive it; for the same
  // reason the class cannot be copied. Where no terminal shows the line, no text is ever
  // formatted.
  AccuracyProgress Reporter() {
    if (!line_.Shows()) return {};
    return [this](Precision precision, std::uint64_t done, std::uint64_t total) {
      const double percent = total == 0 ? 100 : 100.0 * static_cast<double>(done) / static_cast<double>(total);
      std::string percentText = FormatFixedNotation(percent, 1);
      // "12.5" gets one blank and "100.0" none. The comparison keeps the unsigned subtraction from
      // wrapping when the text is longer than the width.
      percentText.insert(0, percentText.size() < PercentWidth ? PercentWidth - percentText.size() : 0, ' ');
      line_.Show("accuracy " + std::string(setWord_) + ", " + PrecisionWord(precision) + ": " + percentText + "% of " +
                 std::to_string(total) + " inputs");
    };
  }

  void Clear() { line_.Clear(); }

 private:
  ProgressLine line_;
  const char* setWord_;
};

std::string SecondsText(std::int64_t nanoseconds) {
  return FormatFixedNotation(static_cast<double>(nanoseconds) / static_cast<double>(MonotonicCountsPerSecond), 2) +
         " s";
}

}  // namespace

void RunAccuracyPass(const CommandLine& commandLine, ResultFileSession& session) {
  const AccuracyInputSet set = commandLine.AccuracyInputs;
  AccuracyProgressLine progress(std::cerr, StandardErrorTerminal(), AccuracyInputSetWordOf(set));
  if (commandLine.AccuracyCallsOnly) {
    // This path returns without reaching RecordPass, which is handed the clear flag on the other
    // one, so the files are cleared here.
    if (commandLine.ClearResultFiles) ClearResultFiles(session.Names);
    const CallsAloneReport calls = TimeCallsAlone(set, commandLine.AccuracyInputCount, progress.Reporter());
    progress.Clear();
    std::cout << "Calls alone: " << calls.Calls << " calls on " << calls.Inputs << " inputs in "
              << SecondsText(calls.Nanoseconds) << '\n';
    return;
  }
  // Asked before the measurement starts, not when the plot is due.
  if (!commandLine.Outputs.Of("--plot").empty()) EnsurePlotsCanBeDrawn();
  // Both callbacks hold this by reference: measure sets it and Appended prints it, so the printed
  // time is right only once measure has run.
  std::int64_t nanoseconds = 0;
  const PassEngine measure = [&](PassObserver*, PassRecord& record) {
    RecordAccuracy(record, {AccuracyInputSetWordOf(set), commandLine.AccuracyInputCount,
                            MeasureAccuracy(set, commandLine.AccuracyInputCount, progress.Reporter())});
    progress.Clear();
    nanoseconds = record.Accuracy->Report.Nanoseconds;
    return PassRun{AccuracyReportLines(record.Accuracy->Report), {}};
  };
  // The report opens with the result file's header, which names the
  // processor: the Extended figures are its partial arctangent's.
  const RecordedPassFrontEnd frontEnd{
      .WritePlot = WritePassPlot,
      .CheckTargets = CheckStandardOutputIsNoTarget,
      .Appended =
          [&nanoseconds](const AppendedBlock& block) {
            for (const std::vector<std::string>* lines : {&block.Header, &block.Lines})
              for (const std::string& line : *lines) std::cout << line << '\n';
            // Flushed before standard error is written, so the report comes ahead of these notes
            // when both streams go to one terminal.
            std::cout.flush();
            std::cerr << "Measured in " << SecondsText(nanoseconds) << ".\n"
                      << "Appended to \"" << EscapeControlCharacters(block.ResultFile) << "\".\n";
          },
      .Wrote =
          [](const std::string& fileName) { std::cerr << "Wrote \"" << EscapeControlCharacters(fileName) << "\".\n"; },
  };
  RecordPass(session,
             {PassKind::Accuracy, "tolmerin-cli", commandLine.Timing, commandLine.Outputs, commandLine.ClearResultFiles},
             frontEnd, measure);
}
