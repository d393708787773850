/*
 * Runs one accuracy measurement from the command line's choices to its outputs. With calls only,
 * it times the calls, prints one line and returns before any report is made. Otherwise it checks
 * that the outputs can be made, clears files if asked, measures into a PassRecord, and then
 * appends, prints and writes from that one record. A progress line on standard error is rewritten
 * during the measurement and cleared before results are printed.
 */
#include "AccuracyPass.h"

#include "AccuracyRun.h"
#include "AllPasses.h"
#include "Clock.h"
#include "ControlCharacters.h"
#include "PassJson.h"
#include "PassOutputs.h"
#include "PassPlot.h"
#include "RegionalSettings.h"
#include "ResultFiles.h"
#include "SystemDescription.h"
#include "Terminal.h"

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

namespace {

// The run's progress as one line on standard error, rewritten in place,
// when standard error is a terminal.
class ProgressLine {
 public:
  // The stream is held by reference and the word as a bare pointer, so both must outlive this
  // object.
  ProgressLine(std::ostream& out, bool isTerminal, const char* setWord)
      : out_(out), isTerminal_(isTerminal), setWord_(setWord) {}
  // Also takes the line away when an exception unwinds the pass, so that a message printed
  // afterwards starts on an empty line.
  ~ProgressLine() { Clear(); }
  ProgressLine(const ProgressLine&) = delete;
  ProgressLine& operator=(const ProgressLine&) = delete;

  // The function returned holds this object's address: it must not be called after the object is
  // gone. Without a terminal it is empty, which tells the measurement that nobody listens.
  AccuracyProgress Reporter() {
    if (!isTerminal_) return {};
    return [this](Precision precision, std::uint64_t done, std::uint64_t total) {
      // An empty set counts as finished, which also avoids dividing by zero.
      const double percent = total == 0 ? 100 : 100.0 * static_cast<double>(done) / static_cast<double>(total);
      char text[120];
      std::snprintf(text, sizeof text, "accuracy %s, %s: %5.1f%% of %llu inputs", setWord_, PrecisionWord(precision),
                    percent, static_cast<unsigned long long>(total));
      // Back to the start of the line and erase to its end first, so that a shorter text leaves
      // nothing of a longer one behind.
      out_ << "\r\x1b[K" << text << std::flush;
      shown_ = true;
    };
  }

  void Clear() {
    // Nothing shown means nothing written, so no escape sequence reaches a standard error that is
    // not a terminal.
    if (!shown_) return;
    out_ << "\r\x1b[K" << std::flush;
    shown_ = false;
  }

 private:
  std::ostream& out_;
  bool isTerminal_;
  const char* setWord_;
  bool shown_ = false;
};

std::string SecondsText(std::int64_t nanoseconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f s",
                static_cast<double>(nanoseconds) / static_cast<double>(MonotonicCountsPerSecond));
  return text;
}

}  // namespace

void RunAccuracyPass(const CommandLine& commandLine, const ResultFileNames& resultFiles) {
  const AccuracyInputSet set = commandLine.AccuracyInputs;
  ProgressLine progress(std::cerr, StandardErrorIsTerminal(), AccuracyInputSetWordOf(set));
  // This path has no file outputs to check: ParseCommandLine refuses a JSON or plot file together
  // with it.
  if (commandLine.AccuracyCallsOnly) {
    if (commandLine.ClearResultFiles) ClearResultFiles(resultFiles);
    const CallsAloneReport calls = TimeCallsAlone(set, commandLine.AccuracyInputCount, progress.Reporter());
    progress.Clear();
    std::cout << "Calls alone: " << calls.Calls << " calls on " << calls.Inputs << " inputs in "
              << SecondsText(calls.Nanoseconds) << '\n';
    return;
  }
  // Comes before the clearing and the measurement, so that a plot that cannot be drawn costs
  // neither files nor time.
  if (!commandLine.PlotFile.empty()) EnsurePlotsCanBeDrawn();
  const std::string& fileName = resultFiles.Accuracy;
  // An exception here leaves the result files as they were. ClearResultFiles does not touch the
  // accuracy file, so earlier reports stay in it even with -C.
  CheckPassOutputs({fileName, commandLine.JsonFile, commandLine.PlotFile}, resultFiles);
  if (commandLine.ClearResultFiles) ClearResultFiles(resultFiles);
  PassRecord record;
  record.Accuracy = {AccuracyInputSetWordOf(set), commandLine.AccuracyInputCount,
                     MeasureAccuracy(set, commandLine.AccuracyInputCount, progress.Reporter())};
  progress.Clear();
  const AccuracyReport& report = record.Accuracy->Report;
  const std::vector<std::string> lines = AccuracyReportLines(report);
  // The report opens with the result file's header, which names the
  // processor: the Extended figures are its partial arctangent's.
  const ResultHeaderTexts texts = MachineHeaderTexts();
  // Read once, so that the header in the file and the one printed below carry the same date and
  // time.
  const std::string date = LocalShortDateText(), time = LocalLongTimeText();
  const ResultHeaderSource header{[&] { return date; }, [&] { return time; }, [&] { return texts; }};
  AppendToResultFile(fileName, ResultHeader::Accuracy, lines, header);
  std::cout << RunningHeaderLine(ResultHeader::Accuracy, date, time, texts) << '\n'
            << SystemHeaderLine(texts) << '\n';
  for (const std::string& line : lines) std::cout << line << '\n';
  std::cout.flush();
  // Notices go to standard error, so that redirected standard output holds the report alone.
  std::cerr << "Measured in " << SecondsText(report.Nanoseconds) << ".\n"
            << "Appended to \"" << EscapeControlCharacters(fileName) << "\".\n";
  if (!commandLine.JsonFile.empty()) {
    WritePassJson(commandLine.JsonFile,
                  {"tolmerin-cli", "accuracy", commandLine.Timing, SystemDescriptionFields(), {}}, record);
    std::cerr << "Wrote \"" << EscapeControlCharacters(commandLine.JsonFile) << "\".\n";
  }
  if (!commandLine.PlotFile.empty()) {
    WritePassPlot(record, commandLine.PlotFile);
    std::cerr << "Wrote \"" << EscapeControlCharacters(commandLine.PlotFile) << "\".\n";
  }
}
