#pragma once

#include "AccuracyInputSets.h"
#include "TimingOptions.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The files the outputs written whole were asked into, each under the
// option that named it ("--json"): one value from the command line to the
// pass or the summary that writes them.
class OutputFiles {
 public:
  // A later file for the same option replaces the earlier one.
  void Name(std::string_view option, std::string file);
  // The file the option named, or "" when it was not given.
  const std::string& Of(std::string_view option) const;

 private:
  struct NamedFile {
    std::string Option, File;
  };
  std::vector<NamedFile> files_;
};

// The program's parameters. A switch is "-" or "/" and one letter, case
// ignored; any parameter at all starts the batch handling.
struct CommandLine {
  bool HasParameters = false;
  bool ClearResultFiles = false;  // C
  bool BenchmarkAll = false;      // B, wins over V
  bool ValidateAll = false;       // V
  bool CompareAll = false;        // --compare, alone
  bool ShowHelp = false;          // --help
  bool ShowVersion = false;       // --version
  bool Verbose = false;           // --verbose
  bool Describe = false;          // --describe
  bool Accuracy = false;          // --accuracy [SET]
  AccuracyInputSet AccuracyInputs = DefaultAccuracyInputSet;
  std::uint64_t AccuracyInputCount = DefaultRandomInputCount;  // --accuracy-inputs N, for random
  bool AccuracyCallsOnly = false;                              // --accuracy-calls-only
  std::vector<std::string> CpuidDumps;  // --cpuid-dump FILE, in the order given
  TimingOptions Timing;                 // --passes N, --repeat N, --seed S, --pin CPU, --chunk N, --placement P
  // --json FILE, --plot FILE (.png or .svg), --csv FILE; --html FILE, for --summary
  OutputFiles Outputs;
  bool Summary = false;  // --summary PATH..., alone
  std::vector<std::string> SummaryPaths;
  bool TabSeparated = false;  // --tsv, for --summary
  // Whatever is none of these, in the order given: the window ignores them,
  // the console refuses them.
  std::vector<std::string> OtherParameters;
};

bool CarriesSwitch(std::string_view parameter, char letter);

struct ProgramOption;

// An option as given, with the values that followed it.
struct GivenOption {
  const ProgramOption* Option;
  std::vector<std::string_view> Values;
};

struct SplitParameters {
  std::vector<GivenOption> Options;  // in the order given
  std::vector<std::string> Others;
};

// Which parameters are options and which their values; an option that
// lacks its value has none.
SplitParameters SplitCommandLine(std::span<const char* const> parameters);

// An option that lacks its value, has one it cannot take, or is given with
// options it cannot go with, is an error. Each front end decides what any
// other parameter means.
CommandLine ParseCommandLine(std::span<const char* const> parameters);

// What the console does, chosen by an option: a pass, the description, the
// summary, the help, the version, or -C alone, which deletes the result
// files and ends. The options each takes beside its own, by name, and for
// a pass, every pass output.
struct ConsoleRun {
  std::string_view Option;
  std::string_view Takes;  // space separated
  bool TakesPassOutputs = false;
};

// In the order the console chooses them: the first whose option is given.
std::span<const ConsoleRun> ConsoleRuns();
bool RunTakes(const ConsoleRun& run, const ProgramOption& option);

// As ParseCommandLine, and a parameter that is no option, or an option that
// would do nothing in what the console does, is an error too.
CommandLine ParseConsoleCommandLine(std::span<const char* const> parameters);

