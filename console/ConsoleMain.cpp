// tolmerin-cli: the tool without a window. Runs one "All" pass or Compare
// All as the window's batch mode would, appends it to its result file and
// writes the report to standard output.

#include "AccuracyPass.h"
#include "AllPasses.h"
#include "BuildTexts.h"
#include "CommandLine.h"
#include "ComparisonEcho.h"
#include "ConsoleWindow.h"
#include "ControlCharacters.h"
#include "ErrorText.h"
#include "KestranoCPUID.h"
#include "NoiseWarnings.h"
#include "PassOutputs.h"
#include "PassPlot.h"
#include "PassTable.h"
#include "ProgramOptions.h"
#include "RepetitionEcho.h"
#include "SummaryFiles.h"
#include "SummaryWriters.h"
#include "SystemDescription.h"
#include "Terminal.h"
#include "TimedRun.h"
#include "Variants.h"

#include <algorithm>
#include <clocale>
#include <exception>
#include <iostream>
#include <span>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::string Usage() {
  return UsageText(
      Program::Console, "tolmerin-cli", "Checks the accuracy and measures the speed of x87 arcsine routines.",
      "A pass appends its report, under two header lines, to its result file in the\n"
      "current directory (ArcSin_VERSION_Validation_PROCESSOR.txt, ..._Benchmark_...,\n"
      "..._Comparison_...), then writes it to standard output; each line is echoed to\n"
      "standard error as it is made. Exit code 0 after an orderly end, 1 on an error,\n"
      "2 for a parameter it does not know or an option it cannot take.\n");
}

void Describe(const CommandLine& commandLine) {
  if (commandLine.CpuidDumps.empty()) {
    DescribeSystem(std::cout);
    return;
  }
  for (const std::string& dump : commandLine.CpuidDumps) {
    UseCpuidSource(std::make_shared<RecordedCpuidSource>(ReadRecordedCpuidFile(dump)));
    IdentifyProcessor();
    std::cout << "File: " << dump << '\n';
    DescribeSystem(std::cout);
    std::cout << '\n';
  }
}

// The pass ends with its append; then the report, where it went, and the
// outputs written whole that were asked for.
void RunPass(PassKind pass, const CommandLine& commandLine, ResultFileSession& session) {
  if (!commandLine.Outputs.Of("--plot").empty()) EnsurePlotsCanBeDrawn();
  const TimingOptions& timing = commandLine.Timing;
  ResetCurrentVariants();
  ConsoleWindow window(std::cerr, StandardErrorTerminal(), commandLine.Verbose);
  RepetitionEcho repetitionEcho(std::cerr);
  ComparisonEcho comparisonEcho(std::cerr, timing.Placement);
  PassObserver* echo = nullptr;
  if (pass == PassKind::CompareAll)
    echo = &comparisonEcho;
  else if (commandLine.Verbose && timing.Repeat > 1)
    echo = &repetitionEcho;
  std::string outputFailure;
  const RecordedPassFrontEnd frontEnd{
      .NoiseWarningsOnce =
          [&timing, pass] {
            std::vector<std::string> noiseWarnings = NoiseWarnings(ReadNoiseReadings(timing.Pin.has_value()));
            WriteTimingNotices(std::cerr, noiseWarnings, timing, pass);
            return noiseWarnings;
          },
      .WritePlot = WritePassPlot,
      .Observer = echo,
      .CheckTargets = CheckStandardOutputIsNoTarget,
      // A failed write to standard output is reported once the outputs
      // are written too.
      .Appended =
          [&window, &outputFailure](const AppendedBlock& block) {
            std::ostringstream report;
            window.WriteReport(report);
            try {
              WriteToStandardOutput(report.str());
            } catch (const std::runtime_error& error) {
              outputFailure = error.what();
            }
            std::cerr << "Appended to \"" << EscapeControlCharacters(block.ResultFile) << "\".\n";
          },
      .Wrote =
          [](const std::string& fileName) { std::cerr << "Wrote \"" << EscapeControlCharacters(fileName) << "\".\n"; },
  };
  RunAndRecordPass(window, session,
                   {pass, "tolmerin-cli", timing, commandLine.Outputs, commandLine.ClearResultFiles},
                   frontEnd);
  if (pass == PassKind::CompareAll) std::cerr << comparisonEcho.ClosingLine() << '\n';
  if (!outputFailure.empty()) throw std::runtime_error(outputFailure);
}

// The summary only reads: an output named as a result file is refused
// before anything is read.
void RunSummary(const CommandLine& commandLine) {
  const std::pair<const char*, std::string (*)(const Summary&)> writers[] = {{"--json", SummaryJson},
                                                                             {"--html", SummaryHtml}};
  PassTargets targets;
  for (const auto& [option, writer] : writers)
    if (!commandLine.Outputs.Of(option).empty()) targets.Outputs.push_back({option, commandLine.Outputs.Of(option)});
  for (const OutputTarget& output : targets.Outputs) {
    CheckOutputIsNoResultFile(output.File, output.Option);
    CheckOutputFileCanBeWritten(output.File);
    CheckOutputIsNoEarlierOne(output, targets.Outputs);
  }
  CheckStandardOutputIsNoTarget(targets);
  const Summary summary = SummariseResultFiles(commandLine.SummaryPaths);
  for (const std::string& warning : summary.Warnings) std::cerr << "tolmerin-cli: warning: " << warning << '\n';
  if (summary.Tables.empty()) throw std::runtime_error("no whole result block in the files at the paths given");
  WriteToStandardOutput(SummaryText(summary, commandLine.TabSeparated));
  for (const auto& [option, writer] : writers) {
    const std::string& file = commandLine.Outputs.Of(option);
    if (file.empty()) continue;
    WriteOutputFile(file, writer(summary));
    std::cerr << "Wrote \"" << EscapeControlCharacters(file) << "\".\n";
  }
}

int Run(const CommandLine& commandLine) {
  // Written at once, so that a failed write is told with its reason.
  if (commandLine.ShowHelp) {
    WriteToStandardOutput(Usage());
    return 0;
  }
  if (commandLine.ShowVersion) {
    WriteToStandardOutput("tolmerin-cli " + ProgramVersionText() + '\n');
    return 0;
  }
  if (commandLine.Describe) {
    Describe(commandLine);
    return 0;
  }
  if (commandLine.Summary) {
    RunSummary(commandLine);
    return 0;
  }
  ResultFileSession session{MachineResultFileNames()};
  // A pass clears the files itself (-C), once it has checked its outputs.
  const PassRow* pass = ChosenPass(commandLine);
  if (pass != nullptr && pass->Kind == PassKind::Accuracy)
    RunAccuracyPass(commandLine, session);
  else if (pass != nullptr)
    RunPass(pass->Kind, commandLine, session);
  else if (commandLine.ClearResultFiles)
    ClearResultFiles(session.Names);
  else
    std::cerr << Usage();
  return 0;
}

// Each line of the error under the program's name.
void WriteError(const std::exception& error) {
  for (const std::string& line : ShownErrorLines(error)) std::cerr << "tolmerin-cli: " << line << '\n';
}

}  // namespace

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "");
  ReportWriteLimitsAsErrors();
  // Before anything else of the tool: the processor as the start-up probe finds it.
  IdentifyProcessor();
  CommandLine commandLine;
  try {
    const std::vector<std::string> parameters = ProgramParameters(argc, argv);
    std::vector<const char*> texts;
    for (const std::string& parameter : parameters) texts.push_back(parameter.c_str());
    commandLine = ParseConsoleCommandLine(texts);
  } catch (const std::invalid_argument& error) {
    WriteError(error);
    std::cerr << Usage();
    return 2;
  }
  try {
    EndInterruptedProgramAsFailed();
    const int status = Run(commandLine);
    FlushStandardOutput();
    return status;
  } catch (const std::exception& error) {
    WriteError(error);
    return 1;
  }
}
