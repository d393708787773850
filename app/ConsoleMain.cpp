// tolmerin-cli: the tool without a window. Runs one "All" pass as the
// window's batch mode would, appends it to its result file and writes the
// report to standard output.

#include "AllPasses.h"
#include "BuildTexts.h"
#include "CommandLine.h"
#include "ConsoleWindow.h"
#include "KestranoCPUID.h"
#include "SystemDescription.h"
#include "Terminal.h"
#include "TimedRun.h"
#include "Variants.h"

#include <clocale>
#include <exception>
#include <iostream>
#include <span>

namespace {

constexpr const char* Usage =
    "Usage: tolmerin-cli [-C] [-V | -B] [--verbose]\n"
    "       tolmerin-cli --describe [--cpuid-dump FILE]...\n"
    "       tolmerin-cli --help | --version\n"
    "Checks the accuracy and measures the speed of x87 arcsine routines.\n"
    "  -C, /C      first delete this processor's validation and benchmark result files\n"
    "  -V, /V      Validate All: the three checks of every variant in every precision\n"
    "  -B, /B      Benchmark All: time every variant in every precision (wins over -V)\n"
    "  --verbose   also show the runtime, result and maximum error of each run or check\n"
    "  --describe  show what the tool knows of the processor and the system\n"
    "  --cpuid-dump FILE\n"
    "              describe the processor whose CPUID answers FILE holds, as `cpuid -r`\n"
    "              prints them; once per file, each block headed \"File: FILE\"\n"
    "  --help      show this text and end\n"
    "  --version   show the version and end\n"
    "A pass appends its report, under two header lines, to its result file in the\n"
    "current directory (ArcSin_VERSION_Validation_PROCESSOR.txt, ..._Benchmark_...),\n"
    "then writes it to standard output; each line is echoed to standard error as it\n"
    "is made. Exit code 0 after an orderly end, 1 on an error.\n";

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

// The pass ends with its append; then the report and where it went.
void RunPass(BatchPass pass, bool verbose, ResultFileSession& session) {
  ResetCurrentVariants();
  ConsoleWindow window(std::cerr, StandardErrorIsTerminal(), verbose);
  const bool benchmark = pass == BatchPass::BenchmarkAll;
  if (benchmark)
    BenchmarkAllAndRecord(window, session, BenchmarkLoopCount);
  else
    ValidateAllAndRecord(window, session);
  window.WriteReport(std::cout);
  std::cerr << "Appended to \"" << (benchmark ? session.Names.Benchmark : session.Names.Validation) << "\".\n";
}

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
  ResultFileSession session{MachineResultFileNames(), {}};
  if (commandLine.ClearResultFiles) ClearResultFiles(session.Names);
  const BatchPass pass = ChosenBatchPass(commandLine);
  if (pass != BatchPass::None)
    RunPass(pass, commandLine.Verbose, session);
  else if (!commandLine.ClearResultFiles)
    std::cerr << Usage;
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "");
  // Before anything else of the tool: the processor as the start-up probe finds it.
  IdentifyProcessor();
  try {
    return Run(ParseCommandLine(std::span<const char* const>(argv + 1, static_cast<std::size_t>(argc - 1))));
  } catch (const std::exception& error) {
    std::cerr << "tolmerin-cli: " << error.what() << '\n';
    return 1;
  }
}
