#include "CommandLine.h"

#include "ComparePassPlan.h"
#include "ProgramOptions.h"
#include "SystemMemory.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

// A parameter that starts another option rather than giving a value.
bool StartsOption(std::string_view parameter) {
  return parameter.starts_with('-') || (parameter.size() == 2 && parameter[0] == '/');
}

void ApplyOption(CommandLine& commandLine, const GivenOption& given) {
  const ProgramOption& option = *given.Option;
  if (option.Takes == OptionValue::One && given.Values.empty())
    throw std::invalid_argument(std::string(option.Name) + " needs " + std::string(option.Missing));
  if (option.Flag != nullptr) commandLine.*option.Flag = true;
  if (option.Apply != nullptr) option.Apply(commandLine, option.Name, given.Values);
}

// The command line and which options were given on it, as the rules
// between the options read them.
struct ParsedOptions {
  const CommandLine& Line;
  std::span<const GivenOption> Given;

  bool Has(std::string_view name) const {
    const ProgramOption* const option = OptionNamed(name);
    if (option == nullptr) throw std::logic_error("a rule names " + std::string(name) + ", which is no option");
    return std::ranges::any_of(Given, [option](const GivenOption& given) { return given.Option == option; });
  }
  bool HasAny(std::initializer_list<std::string_view> names) const {
    return std::ranges::any_of(names, [this](std::string_view name) { return Has(name); });
  }
  // The first pass output given, or none.
  const ProgramOption* PassOutput() const {
    const auto given = std::ranges::find_if(Given, [](const GivenOption& option) { return option.Option->PassOutput; });
    return given == Given.end() ? nullptr : given->Option;
  }
};

struct OptionRule {
  const char* Message;
  bool (*Broken)(const ParsedOptions& options);
  // For a rule any of a group of options breaks: the one given, whose name
  // leads the message.
  std::string_view (*Subject)(const ParsedOptions& options) = nullptr;
};

// Which options run alone and which need which; the first rule broken is
// the error.
constexpr OptionRule Rules[] = {
    {"--cpuid-dump is for --describe",
     [](const ParsedOptions& options) { return options.Has("--cpuid-dump") && !options.Has("--describe"); }},
    {"--accuracy-inputs and --accuracy-calls-only are for --accuracy",
     [](const ParsedOptions& options) {
       return options.HasAny({"--accuracy-inputs", "--accuracy-calls-only"}) && !options.Has("--accuracy");
     }},
    {"--json and --plot show what a pass measured, and --accuracy-calls-only measures nothing",
     [](const ParsedOptions& options) {
       return options.Has("--accuracy-calls-only") && options.HasAny({"--json", "--plot"});
     }},
    {" shows what a pass measured, and --accuracy-calls-only measures nothing",
     [](const ParsedOptions& options) {
       return options.Has("--accuracy-calls-only") && options.PassOutput() != nullptr;
     },
     [](const ParsedOptions& options) { return options.PassOutput()->Name; }},
    {"--accuracy-inputs is for --accuracy random",
     [](const ParsedOptions& options) {
       return options.Has("--accuracy-inputs") && options.Line.AccuracyInputs != AccuracyInputSet::Random;
     }},
    {"--accuracy runs alone, without -V or -B",
     [](const ParsedOptions& options) { return options.Has("--accuracy") && options.HasAny({"-V", "-B"}); }},
    {"--summary needs a result file or a folder",
     [](const ParsedOptions& options) { return options.Has("--summary") && options.Line.SummaryPaths.empty(); }},
    {"--summary runs alone, without -C, -V, -B, --compare, --accuracy or --plot",
     [](const ParsedOptions& options) {
       return options.Has("--summary") && options.HasAny({"-C", "-V", "-B", "--compare", "--accuracy", "--plot"});
     }},
    {"--tsv and --html are for --summary",
     [](const ParsedOptions& options) { return options.HasAny({"--tsv", "--html"}) && !options.Has("--summary"); }},
    {"--compare runs alone, without -V, -B or --accuracy",
     [](const ParsedOptions& options) {
       return options.Has("--compare") && options.HasAny({"-V", "-B", "--accuracy"});
     }},
    {"--repeat is for -B: --compare times every routine in rounds of chunks (--chunk)",
     [](const ParsedOptions& options) { return options.Has("--compare") && options.Line.Timing.Repeat != 1; }},
};

// -B wins over -V; -C alone deletes the result files and ends. A pass's
// run (true) takes every pass output too. An option that none of these
// takes does nothing where it is given.
constexpr ConsoleRun Runs[] = {
    {"--help", ""},
    {"--version", ""},
    {"--describe", "--cpuid-dump"},
    {"--summary", "--tsv --json --html"},
    {"--accuracy", "-C --accuracy-inputs --accuracy-calls-only", true},
    {"--compare", "-C --chunk --placement --passes --seed --pin --verbose", true},
    {"-B", "-C -V --verbose --repeat --seed --passes --pin", true},
    {"-V", "-C --verbose", true},
    {"-C", ""},
};

bool IsRunsOption(std::string_view name) {
  return std::ranges::any_of(Runs, [name](const ConsoleRun& run) { return run.Option == name; });
}

// "--compare or -B": the options of the runs that take the option.
std::string RunsTaking(const ProgramOption& option) {
  std::vector<std::string_view> options;
  for (const ConsoleRun& run : Runs)
    if (RunTakes(run, option)) options.push_back(run.Option);
  std::string words;
  for (std::size_t at = 0; at < options.size(); ++at)
    words.append(at == 0 ? "" : at + 1 == options.size() ? " or " : ", ").append(options[at]);
  return words;
}

// An option given where it would do nothing is refused by name, with what
// it is for when it is no run's own option.
void CheckEachOptionDoesSomething(const ParsedOptions& options) {
  const auto chosen = std::ranges::find_if(Runs, [&](const ConsoleRun& run) { return options.Has(run.Option); });
  for (const GivenOption& option : options.Given) {
    const std::string_view name = option.Option->Name;
    if (chosen != std::end(Runs) && (name == chosen->Option || RunTakes(*chosen, *option.Option))) continue;
    std::string message = std::string(name) + " does nothing ";
    if (chosen != std::end(Runs))
      message.append("with ").append(chosen->Option);
    else
      message.append("alone");
    if (!IsRunsOption(name)) message.append(": it is for ").append(RunsTaking(*option.Option));
    throw std::invalid_argument(message);
  }
}

// About how much memory the options make a pass hold at once, against what
// the machine (or a 32-bit program) can have: refused before the pass, with
// the options named, rather than failing or swapping in it.
void CheckMemoryNeed(const char* options, std::uint64_t bytes) {
  const std::uint64_t available = std::min<std::uint64_t>(PhysicalMemoryBytes(), SIZE_MAX);
  if (available == 0 || bytes <= available) return;
  constexpr int MebibyteShift = 20;
  throw std::invalid_argument(std::string(options) + " would need about " + std::to_string(bytes >> MebibyteShift) +
                              " MiB of memory, more than the " + std::to_string(available >> MebibyteShift) +
                              " MiB this machine has");
}

// Compare All holds, for each round of each precision, its order (every
// item twice) and the seconds of its chunks, once as measured and once in
// the pass's record.
std::uint64_t CompareAllBytes(const TimingOptions& timing) {
  constexpr std::uint64_t RoutineChunks = 2 * ComparedItemCount;
  constexpr std::uint64_t RoundBytes =
      sizeof(std::vector<int>) + RoutineChunks * sizeof(int) + 2 * RoutineChunks * sizeof(double);
  return std::uint64_t{CompareRoundCount(timing.Passes, timing.Chunk)} * std::size(AllPassPrecisions) * RoundBytes;
}

CommandLine ParsedCommandLine(const SplitParameters& split, bool hasParameters) {
  CommandLine commandLine;
  commandLine.HasParameters = hasParameters;
  for (const GivenOption& given : split.Options) ApplyOption(commandLine, given);
  commandLine.OtherParameters = split.Others;
  const ParsedOptions options{commandLine, split.Options};
  for (const OptionRule& rule : Rules)
    if (rule.Broken(options))
      throw std::invalid_argument(rule.Subject == nullptr ? std::string(rule.Message)
                                                          : std::string(rule.Subject(options)) + rule.Message);
  // Refused now rather than once the pass starts.
  if (commandLine.CompareAll)
    CheckMemoryNeed("--passes and --chunk", CompareAllBytes(commandLine.Timing));
  // The random inputs of one precision at a time, the widest the largest.
  if (commandLine.Accuracy && commandLine.AccuracyInputs == AccuracyInputSet::Random)
    CheckMemoryNeed("--accuracy-inputs", commandLine.AccuracyInputCount * sizeof(long double));
  return commandLine;
}

}  // namespace

void OutputFiles::Name(std::string_view option, std::string file) {
  for (NamedFile& named : files_)
    if (named.Option == option) {
      named.File = std::move(file);
      return;
    }
  files_.push_back({std::string(option), std::move(file)});
}

const std::string& OutputFiles::Of(std::string_view option) const {
  static const std::string none;
  for (const NamedFile& named : files_)
    if (named.Option == option) return named.File;
  return none;
}

bool CarriesSwitch(std::string_view parameter, char letter) {
  // Letter case under the user's locale.
  return parameter.size() == 2 && (parameter[0] == '-' || parameter[0] == '/') &&
         std::toupper(static_cast<unsigned char>(parameter[1])) ==
             std::toupper(static_cast<unsigned char>(letter));
}

SplitParameters SplitCommandLine(std::span<const char* const> parameters) {
  SplitParameters split;
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    const ProgramOption* const option = OptionNamed(parameters[i]);
    if (option == nullptr) {
      split.Others.emplace_back(parameters[i]);
      continue;
    }
    std::vector<std::string_view>& values = split.Options.emplace_back(GivenOption{option, {}}).Values;
    const auto valueFollows = [&] { return i + 1 < parameters.size(); };
    switch (option->Takes) {
      case OptionValue::None: break;
      case OptionValue::One:
        if (valueFollows()) values.emplace_back(parameters[++i]);
        break;
      case OptionValue::Optional:
        if (valueFollows() && !StartsOption(parameters[i + 1])) values.emplace_back(parameters[++i]);
        break;
      case OptionValue::UpToNextOption:
        while (valueFollows() && !StartsOption(parameters[i + 1])) values.emplace_back(parameters[++i]);
        break;
    }
  }
  return split;
}

CommandLine ParseCommandLine(std::span<const char* const> parameters) {
  return ParsedCommandLine(SplitCommandLine(parameters), !parameters.empty());
}

std::span<const ConsoleRun> ConsoleRuns() { return Runs; }

bool RunTakes(const ConsoleRun& run, const ProgramOption& option) {
  if (run.TakesPassOutputs && option.PassOutput) return true;
  for (std::size_t at = 0; at < run.Takes.size();) {
    const std::size_t end = std::min(run.Takes.find(' ', at), run.Takes.size());
    if (run.Takes.substr(at, end - at) == option.Name) return true;
    at = end + 1;
  }
  return false;
}

CommandLine ParseConsoleCommandLine(std::span<const char* const> parameters) {
  const SplitParameters split = SplitCommandLine(parameters);
  CommandLine commandLine = ParsedCommandLine(split, !parameters.empty());
  // Shown escaped, as every error is: whatever handed it over may have put
  // terminal controls in it.
  if (!commandLine.OtherParameters.empty())
    throw std::invalid_argument("unknown parameter \"" + commandLine.OtherParameters.front() + "\"");
  CheckEachOptionDoesSomething({commandLine, split.Options});
  return commandLine;
}
