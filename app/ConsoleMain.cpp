// tolmerin-cli: the tool without a window. Runs one "All" pass or Compare
// All as the window's batch mode would, appends it to its result file and
// writes the report to standard output.

#include "AccuracyPass.h"
#include "AllPasses.h"
#include "BuildTexts.h"
#include "CommandLine.h"
#include "ComparisonEcho.h"
#include "ComparisonStatistics.h"
#include "ConsoleWindow.h"
#include "ControlCharacters.h"
#include "ErrorText.h"
#include "KestranoCPUID.h"
#include "NoiseWarnings.h"
#include "PassPlot.h"
#include "PassTable.h"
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

// Goes to standard output for --help, but to standard error after an unusable command line or when
// no mode, pass or -C was given. The limits and defaults in it are plain text, which the
// static_assert below holds to the constants.
constexpr const char* Usage =
    "Usage: tolmerin-cli [-C] [-V | -B] [--verbose] [--json FILE] [--plot FILE]\n"
    "                    [--repeat N] [--seed S] [--passes N] [--pin CPU]\n"
    "       tolmerin-cli [-C] --compare [--chunk N] [--passes N] [--seed S] [--pin CPU]\n"
    "                    [--placement fixed | random] [--verbose] [--json FILE]\n"
    "                    [--plot FILE]\n"
    "       tolmerin-cli --describe [--cpuid-dump FILE]...\n"
    "       tolmerin-cli [-C] --accuracy [grid | random | edges | exhaustive | worst]\n"
    "                    [--accuracy-inputs N] [--accuracy-calls-only] [--json FILE]\n"
    "                    [--plot FILE]\n"
    "       tolmerin-cli --summary PATH... [--tsv] [--json FILE] [--html FILE]\n"
    "       tolmerin-cli --help | --version\n"
    "Checks the accuracy and measures the speed of x87 arcsine routines.\n"
    "  -C, /C      first delete this processor's validation, benchmark and comparison\n"
    "              result files\n"
    "  -V, /V      Validate All: the three checks of every variant in every precision\n"
    "  -B, /B      Benchmark All: time every variant in every precision (wins over -V)\n"
    "  --compare   Compare All: time every variant against the baseline, side by side,\n"
    "              precision by precision, in rounds: each round times every routine\n"
    "              for a chunk of passes in a shuffled order, then again in the mirror\n"
    "              of that order; one line per variant with the median of the rounds'\n"
    "              ratios (routine over baseline), its interval within the pass and the\n"
    "              interval between ten blocks of the pass, and a verdict: faster or\n"
    "              slower only for a ratio more than 0.3 % from 1 and beyond both the\n"
    "              between-blocks interval and the identical-code control (a variant\n"
    "              with the baseline's form, and a second copy of the baseline),\n"
    "              otherwise not resolved; appended to\n"
    "              ArcSin_VERSION_Comparison_PROCESSOR.txt. Runs alone\n"
    "  --chunk N   passes of one chunk of --compare (150 unless given)\n"
    "  --placement fixed | random\n"
    "              where --compare runs the routines from: random (unless given)\n"
    "              copies every routine to a fresh random 64-byte-aligned place of a\n"
    "              64 KiB arena for every block of rounds; fixed times them as linked\n"
    "  --verbose   also show the runtime, result and maximum error of each run or check\n"
    "  --repeat N  make every timed run of -B N times (1 to 1000, 1 unless given),\n"
    "              interleaved: each repetition takes all the runs in an order shuffled\n"
    "              from the seed; each line shows the median, and --verbose adds the\n"
    "              minimum, median, maximum and median absolute deviation of the\n"
    "              repetitions\n"
    "  --seed S    the seed of the shuffled orders (5489 unless given)\n"
    "  --passes N  passes of the timed loop, of each routine for --compare (5000000\n"
    "              unless given)\n"
    "  --pin CPU   keep the timed runs on logical processor CPU\n"
    "  --json FILE write everything the pass produced to FILE as one JSON document\n"
    "  --plot FILE draw the pass into FILE, .png or .svg (in builds with Qt)\n"
    "  --describe  show what the tool knows of the processor and the system, and how\n"
    "              many variants, timed runs and checks its passes hold\n"
    "  --cpuid-dump FILE\n"
    "              describe the processor whose CPUID answers FILE holds, as `cpuid -r`\n"
    "              prints them; once per file, each block headed \"File: FILE\"\n"
    "  --accuracy [SET]\n"
    "              the error in ULPs of every routine and the platform's asinf, asin\n"
    "              and asinl against the correctly rounded arcsine, over SET: grid (the\n"
    "              validation sweeps), random (the default), edges (towards -1, 0, 1),\n"
    "              exhaustive (every float in [-1, 1], Single only) or worst (every\n"
    "              float, every double near +-1 where an error over one ULP can\n"
    "              arise, and a search of the Extended inputs near +-1); with the\n"
    "              errors' spread, monotonicity and symmetry, and what each routine\n"
    "              does outside [-1, 1]; appended to\n"
    "              ArcSin_VERSION_Accuracy_PROCESSOR.txt\n"
    "  --accuracy-inputs N\n"
    "              how many random inputs (1000000 unless given)\n"
    "  --accuracy-calls-only\n"
    "              time the same calls alone, without the reference, for the cost\n"
    "              the measure adds\n"
    "  --summary PATH...\n"
    "              read the result files at PATH (files, or folders searched for\n"
    "              ArcSin_*_{Validation,Benchmark,Comparison,Accuracy}_*.txt) and show\n"
    "              a table per precision: a row per variant, a column per processor\n"
    "              class, and under it the fastest variant that passes every check\n"
    "              the baseline passes there; only reads them\n"
    "  --tsv       the summary's tables TAB separated\n"
    "  --html FILE the summary as one page with its tables and charts\n"
    "  --help      show this text and end\n"
    "  --version   show the version and end\n"
    "A pass appends its report, under two header lines, to its result file in the\n"
    "current directory (ArcSin_VERSION_Validation_PROCESSOR.txt, ..._Benchmark_...,\n"
    "..._Comparison_...), then writes it to standard output; each line is echoed to\n"
    "standard error as it is made. Exit code 0 after an orderly end, 1 on an error,\n"
    "2 for a parameter it does not know or an option it cannot take.\n";

// Changing one of these constants stops the build until the text above says the same: 0.003 is its
// "0.3 %", and 64 * 1024 its "64 KiB".
static_assert(MaximumRepeat == 1000 && DefaultShuffleSeed == 5489 && BenchmarkLoopCount == 5'000'000 &&
                  DefaultChunkPasses == 150 && ComparisonFloor == 0.003 &&
                  DefaultCodePlacement == CodePlacement::Random && CodeAlignment == 64 &&
                  PlacementArenaBytes == 64 * 1024,
              "the usage text states these");

// Without dumps this describes the processor that main identified at the start. With dumps each
// file takes the place of the CPUID source in turn, in command line order; if a later file throws,
// the blocks before it have already gone to std::cout.
void Describe(const CommandLine& commandLine) {
  if (commandLine.CpuidDumps.empty()) {
    DescribeSystem(std::cout);
    return;
  }
  for (const std::string& dump : commandLine.CpuidDumps) {
    // IdentifyProcessor has to run again after each change of source, so that the description
    // follows the dump and not the processor identified before it. The last recorded source stays
    // in place after the loop, but Run returns right after Describe, so no pass is run with it.
    UseCpuidSource(std::make_shared<RecordedCpuidSource>(ReadRecordedCpuidFile(dump)));
    IdentifyProcessor();
    std::cout << "File: " << dump << '\n';
    DescribeSystem(std::cout);
    std::cout << '\n';
  }
}

// The pass ends with its append; then the report, where it went, and the
// JSON document and the plot when they were asked for.
void RunPass(PassKind pass, const CommandLine& commandLine, ResultFileSession& session) {
  // Asked first, so that a tool that cannot draw stops before any timing and not after a pass that
  // may take long.
  if (!commandLine.PlotFile.empty()) EnsurePlotsCanBeDrawn();
  const TimingOptions& timing = commandLine.Timing;
  ResetCurrentVariants();
  // Progress goes to standard error, so during a pass standard output carries the report alone:
  // with "-V > report.txt" the file gets the report while the lines still show on the terminal.
  ConsoleWindow window(std::cerr, StandardErrorIsTerminal(), commandLine.Verbose);
  RepetitionEcho repetitionEcho(std::cerr);
  ComparisonEcho comparisonEcho(std::cerr, timing.Placement);
  // Null means no echo. Compare All has its echo with or without --verbose; the repetition echo
  // needs --verbose and at least two repetitions, since a single run has no spread to show. Both
  // echoes are locals that outlive the RunAndRecordPass call, which is handed only a pointer.
  PassObserver* echo = nullptr;
  if (pass == PassKind::CompareAll)
    echo = &comparisonEcho;
  else if (commandLine.Verbose && timing.Repeat > 1)
    echo = &repetitionEcho;
  // Stays empty while standard output works. The Appended callback fills it rather than throwing,
  // and the end of RunPass turns it into an exception, so main still returns 1.
  std::string outputFailure;
  const RecordedPassFrontEnd frontEnd{
      .NoiseWarningsOnce =
          [&timing, pass] {
            // The argument tells whether the runs are pinned to a processor. The warnings are both
            // shown on standard error and returned to the caller.
            std::vector<std::string> noiseWarnings = NoiseWarnings(ReadNoiseReadings(timing.Pin.has_value()));
            WriteTimingNotices(std::cerr, noiseWarnings, timing, pass);
            return noiseWarnings;
          },
      .WritePlot = WritePassPlot,
      .Observer = echo,
      // A failed write to standard output is reported once the JSON
      // document and the plot are written too.
      .Appended =
          [&window, &outputFailure](const AppendedBlock& block) {
            // The report is built in memory and sent in one piece. By now the block is in the
            // result file, so a closed or full standard output costs the shown report but not the
            // measurements.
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
                   {pass, "tolmerin-cli", timing, commandLine.JsonFile, commandLine.PlotFile,
                    commandLine.ClearResultFiles},
                   frontEnd);
  // Asked only after the pass, once the echo has seen the whole comparison.
  if (pass == PassKind::CompareAll) std::cerr << comparisonEcho.ClosingLine() << '\n';
  // Comes last, so that a report that could not be shown does not cost the other outputs: the
  // result file, the JSON document and the plot are complete, and the exit code is still 1.
  if (!outputFailure.empty()) throw std::runtime_error(outputFailure);
}

// The summary only reads: an output named as a result file is refused
// before anything is read.
void RunSummary(const CommandLine& commandLine) {
  // Pairs each output option with its file name, so that a refusal can name the option. Both files
  // are checked before the first result file is read and before either is written; an empty name
  // means the option was not given.
  const std::pair<const char*, const std::string*> outputs[] = {{"--json", &commandLine.JsonFile},
                                                                {"--html", &commandLine.HtmlFile}};
  for (const auto& [option, file] : outputs) {
    if (file->empty()) continue;
    CheckOutputIsNoResultFile(*file, option);
    CheckOutputFileCanBeWritten(*file);
  }
  const Summary summary = SummariseResultFiles(commandLine.SummaryPaths, ResultFileSizeLimit);
  // Written before the check for tables, so that when nothing usable was found the reasons already
  // stand above the error itself.
  for (const std::string& warning : summary.Warnings) std::cerr << "tolmerin-cli: warning: " << warning << '\n';
  if (summary.Tables.empty()) throw std::runtime_error("no whole result block in the files at the paths given");
  // Unlike in RunPass, a failed write is not held back here: the exception leaves before the JSON
  // and HTML files are written.
  WriteToStandardOutput(SummaryText(summary, commandLine.TabSeparated));
  // Each writer builds its whole text from the same Summary and is called only when its file was
  // named, JSON before HTML.
  const std::pair<const std::string*, std::string (*)(const Summary&)> writers[] = {
      {&commandLine.JsonFile, SummaryJson}, {&commandLine.HtmlFile, SummaryHtml}};
  for (const auto& [file, writer] : writers) {
    if (file->empty()) continue;
    WriteOutputFile(*file, writer(summary));
    std::cerr << "Wrote \"" << EscapeControlCharacters(*file) << "\".\n";
  }
}

// Tests the modes in a fixed order and returns at the first that is set. The first four end before
// a ResultFileSession exists, so they reach neither a pass nor the clearing of result files.
// Failures leave as exceptions, which main turns into the other exit codes.
int Run(const CommandLine& commandLine) {
  if (commandLine.ShowHelp) {
    std::cout << Usage;
    return 0;
  }
  if (commandLine.ShowVersion) {
    std::cout << "tolmerin-cli " << ProgramVersionText() << '\n';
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
  // Accuracy reads its options from the whole command line and does without the echoes and noise
  // warnings that RunPass sets up. The clearing branch below is reached only when -C came without
  // a pass.
  if (pass != nullptr && pass->Kind == PassKind::Accuracy)
    RunAccuracyPass(commandLine, session);
  else if (pass != nullptr)
    RunPass(pass->Kind, commandLine, session);
  else if (commandLine.ClearResultFiles)
    ClearResultFiles(session.Names);
  else
    std::cerr << Usage;
  return 0;
}

// Each line of the error under the program's name.
void WriteError(const std::exception& error) {
  for (const std::string& line : ShownErrorLines(error)) std::cerr << "tolmerin-cli: " << line << '\n';
}

// The console takes no parameter it does not know; it is shown escaped (as
// every error is), as whatever handed it over may have put terminal
// controls in it.
CommandLine ParseConsoleCommandLine(std::span<const char* const> parameters) {
  // Only the first unknown parameter is named. The exception is an invalid_argument, which main
  // answers with the usage text and status 2 rather than 1.
  CommandLine commandLine = ParseCommandLine(parameters);
  if (!commandLine.OtherParameters.empty())
    throw std::invalid_argument("unknown parameter \"" + commandLine.OtherParameters.front() + "\"");
  return commandLine;
}

}  // namespace

// Two try blocks keep the exit codes apart: an unusable command line ends in 2 with the usage
// text, a failure of the work itself in 1 with the error alone. commandLine is declared outside
// both because the second reads what the first parsed.
int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "");
  ReportWriteLimitsAsErrors();
  // Before anything else of the tool: the processor as the start-up probe finds it.
  IdentifyProcessor();
  CommandLine commandLine;
  try {
    const std::vector<std::string> parameters = ProgramParameters(argc, argv);
    // Holds pointers into the strings of parameters, which must therefore stay alive and unchanged
    // until the parse is done.
    std::vector<const char*> texts;
    for (const std::string& parameter : parameters) texts.push_back(parameter.c_str());
    commandLine = ParseConsoleCommandLine(texts);
  } catch (const std::invalid_argument& error) {
    WriteError(error);
    std::cerr << Usage;
    return 2;
  }
  try {
    const int status = Run(commandLine);
    // Done inside the try and before the status is returned, so that a write that fails only when
    // the buffer is emptied ends in 1 and not in 0.
    FlushStandardOutput();
    return status;
  } catch (const std::exception& error) {
    WriteError(error);
    return 1;
  }
}
