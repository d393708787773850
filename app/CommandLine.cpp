/*
 * Turns the parameters into a CommandLine in one pass from left to right, then refuses
 * combinations that make no sense. Each parameter is offered first to the options with timing or
 * output values, then to those with rules of their own, then to the plain flags; what none of them
 * takes is kept in OtherParameters. The combinations are checked only after the loop, so the
 * options may come in either order. Refusals are raised as std::invalid_argument with a message
 * that names the option.
 */
#include "CommandLine.h"

#include "ComparePassPlan.h"
#include "PassPlot.h"
#include "ProcessorPin.h"
#include "SystemMemory.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <vector>
#include <stdexcept>
#include <string>

namespace {

// A parameter that starts another option rather than giving a value.
bool IsOption(std::string_view parameter) {
  // A slash counts only in front of a single character: "/C" is an option, while "/tmp" is a path
  // and can be a value. An empty parameter is not an option.
  return parameter.starts_with('-') || (parameter.size() == 2 && parameter[0] == '/');
}

AccuracyInputSet AccuracyInputSetOf(std::string_view word) {
  if (const std::optional<AccuracyInputSet> set = AccuracyInputSetNamed(word)) return *set;
  std::string words;
  const std::size_t count = std::size(AccuracyInputSetWords);
  // The first word gets no separator, the last " or " and those between a comma, so three words
  // read "a, b or c".
  for (std::size_t at = 0; at < count; ++at)
    words.append(at == 0 ? "" : at + 1 == count ? " or " : ", ").append(AccuracyInputSetWords[at].Word);
  throw std::invalid_argument("--accuracy takes " + words + ", not \"" + std::string(word) + "\"");
}

// from_chars skips no spaces and takes no sign for an unsigned type, so " 5", "+5" and "-5" are
// refused. "12x" stops short of the end, and a number too large for 64 bits sets the error code;
// both are refused too.
std::uint64_t RandomInputCountOf(std::string_view text) {
  std::uint64_t count = 0;
  const char* const end = text.data() + text.size();
  const std::from_chars_result read = std::from_chars(text.data(), end, count);
  if (read.ec != std::errc() || read.ptr != end || count == 0 || count > LargestRandomInputCount)
    throw std::invalid_argument("--accuracy-inputs takes a whole number from 1 to " +
                                std::to_string(LargestRandomInputCount) + ", not \"" + std::string(text) + "\"");
  return count;
}

CodePlacement CodePlacementOf(std::string_view word) {
  if (const std::optional<CodePlacement> placement = CodePlacementNamed(word)) return *placement;
  std::string words;
  for (const CodePlacementName& name : CodePlacementNames) words.append(words.empty() ? "" : " or ").append(name.Word);
  throw std::invalid_argument("--placement takes " + words + ", not \"" + std::string(word) + "\"");
}

// The parameter after option i, which then counts as read.
std::string_view ValueAfter(std::span<const char* const> parameters, std::size_t& i, const char* what) {
  // Kept before i moves on, so that the message names the option and not its value.
  const std::string_view option = parameters[i];
  // Moves i onto the value, which the caller's loop then steps past. The value is taken whatever
  // it looks like: after "--json", "-B" is a file name.
  if (++i == parameters.size()) throw std::invalid_argument(std::string(option) + " needs " + what);
  return parameters[i];
}

// The type is part of the check: from_chars reports a number that does not fit Number, so
// 4294967296 fails as a std::uint32_t before the bounds are looked at. "-1" does not parse for an
// unsigned type; for int it parses and is refused when it is below least.
template <typename Number>
Number WholeNumberOf(std::string_view option, std::string_view text, Number least, Number most) {
  Number number = 0;
  const char* const end = text.data() + text.size();
  const std::from_chars_result read = std::from_chars(text.data(), end, number);
  if (read.ec != std::errc() || read.ptr != end || number < least || number > most)
    throw std::invalid_argument(std::string(option) + " takes a whole number from " + std::to_string(least) + " to " +
                                std::to_string(most) + ", not \"" + std::string(text) + "\"");
  return number;
}

// The timing and output options with their values; false for any other parameter.
bool TakeTimingOrOutputOption(std::span<const char* const> parameters, std::size_t& i, CommandLine& commandLine) {
  // Read before ValueAfter moves i. In the calls below both are arguments, whose order of
  // evaluation is not fixed, so using parameters[i] there could name the value instead.
  const std::string_view option = parameters[i];
  TimingOptions& timing = commandLine.Timing;
  if (option == "--passes") {
    timing.Passes = WholeNumberOf<std::uint32_t>(option, ValueAfter(parameters, i, "a number"), 1, UINT32_MAX);
  } else if (option == "--repeat") {
    timing.Repeat = WholeNumberOf<std::uint32_t>(option, ValueAfter(parameters, i, "a number"), 1, MaximumRepeat);
  } else if (option == "--seed") {
    timing.Seed = WholeNumberOf<std::uint64_t>(option, ValueAfter(parameters, i, "a number"), 0, UINT64_MAX);
  } else if (option == "--chunk") {
    timing.Chunk = WholeNumberOf<std::uint32_t>(option, ValueAfter(parameters, i, "a number"), 1, UINT32_MAX);
  } else if (option == "--placement") {
    timing.Placement = CodePlacementOf(ValueAfter(parameters, i, "a placement"));
  } else if (option == "--pin") {
    timing.Pin = WholeNumberOf<int>(option, ValueAfter(parameters, i, "a processor number"), 0, LargestProcessorNumber);
  } else if (option == "--json") {
    commandLine.JsonFile = ValueAfter(parameters, i, "a file name");
    // An empty name means elsewhere that no JSON was asked for, so accepting one would drop the
    // document without a word.
    if (commandLine.JsonFile.empty()) throw std::invalid_argument("--json needs a file name, not an empty one");
  } else if (option == "--html") {
    commandLine.HtmlFile = ValueAfter(parameters, i, "a file name");
  } else if (option == "--plot") {
    commandLine.PlotFile = ValueAfter(parameters, i, "a file name");
    PlotFormatOf(commandLine.PlotFile);  // refused now rather than after the pass
  } else {
    // i has not moved here, so the caller can go on to try the same parameter as something else.
    return false;
  }
  return true;
}

// The flag a switch or a plain option sets; none for any other parameter.
bool* FlagNamed(std::string_view parameter, CommandLine& commandLine) {
  // The rows hold pointers to members, so one constant table serves whichever CommandLine is
  // passed in.
  struct Switch {
    char Letter;
    bool CommandLine::*Flag;
  };
  static constexpr Switch Switches[] = {
      {'C', &CommandLine::ClearResultFiles}, {'B', &CommandLine::BenchmarkAll}, {'V', &CommandLine::ValidateAll}};
  struct Option {
    std::string_view Name;
    bool CommandLine::*Flag;
  };
  static constexpr Option Options[] = {
      {"--help", &CommandLine::ShowHelp},        {"--version", &CommandLine::ShowVersion},
      {"--verbose", &CommandLine::Verbose},      {"--describe", &CommandLine::Describe},
      {"--accuracy-calls-only", &CommandLine::AccuracyCallsOnly}, {"--compare", &CommandLine::CompareAll},
      {"--tsv", &CommandLine::TabSeparated},
  };
  // Switches match in either letter case and with a dash or a slash, so "-b" and "/B" are the
  // same. The long options below must match exactly.
  for (const Switch& row : Switches)
    if (CarriesSwitch(parameter, row.Letter)) return &(commandLine.*row.Flag);
  for (const Option& row : Options)
    if (parameter == row.Name) return &(commandLine.*row.Flag);
  // The null pointer is what sends the parameter on to OtherParameters; otherwise the pointer
  // leads into the caller's commandLine, which sets the flag through it.
  return nullptr;
}

// About how much memory the options make a pass hold at once, against what
// the machine (or a 32-bit program) can have: refused before the pass, with
// the options named, rather than failing or swapping in it.
void CheckMemoryNeed(const char* options, std::uint64_t bytes) {
  // SIZE_MAX caps the figure at what the program can address: a 32-bit build on a machine with 16
  // GiB is held to just under 4 GiB.
  const std::uint64_t available = std::min<std::uint64_t>(PhysicalMemoryBytes(), SIZE_MAX);
  // A memory size of 0 gives nothing to compare with, so nothing is refused then.
  if (available == 0 || bytes <= available) return;
  constexpr int MebibyteShift = 20;
  // The shift rounds down, so the two figures in the message can be equal although the need is the
  // larger by less than 1 MiB.
  throw std::invalid_argument(std::string(options) + " would need about " + std::to_string(bytes >> MebibyteShift) +
                              " MiB of memory, more than the " + std::to_string(available >> MebibyteShift) +
                              " MiB this machine has");
}

// Compare All holds, for each round of each precision, its order (every
// item twice) and the seconds of its chunks, once as measured and once in
// the pass's record.
std::uint64_t CompareAllBytes(const TimingOptions& timing) {
  // Were there 10 items, a round would have 20 chunks: with 4-byte int and 8-byte double that is
  // 80 bytes of order and 2 * 160 bytes of seconds, 400 in all, besides the vector object that
  // holds the order.
  constexpr std::uint64_t RoutineChunks = 2 * ComparedItemCount;
  constexpr std::uint64_t RoundBytes =
      sizeof(std::vector<int>) + RoutineChunks * sizeof(int) + 2 * RoutineChunks * sizeof(double);
  // The round count is widened first, so the product is formed in 64 bits even where std::size_t
  // has 32.
  return std::uint64_t{CompareRoundCount(timing.Passes, timing.Chunk)} * std::size(AllPassPrecisions) * RoundBytes;
}

}  // namespace

// The length must be exactly two, so "-Cx" is no switch. The casts to unsigned char are needed
// because toupper is undefined for negative values other than EOF, which a plain char can hold.
bool CarriesSwitch(std::string_view parameter, char letter) {
  // Letter case under the user's locale.
  return parameter.size() == 2 && (parameter[0] == '-' || parameter[0] == '/') &&
         std::toupper(static_cast<unsigned char>(parameter[1])) ==
             std::toupper(static_cast<unsigned char>(letter));
}

// For an option with a single value, a later use replaces an earlier one; the dump files and the
// summary paths add up instead. Nothing is opened or written here, so a refusal leaves no trace on
// disk.
CommandLine ParseCommandLine(std::span<const char* const> parameters) {
  CommandLine commandLine;
  commandLine.HasParameters = !parameters.empty();
  // Kept beside the count because the count alone cannot tell a number that was given from the
  // default it already held.
  bool inputCountGiven = false;
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    const std::string_view parameter = parameters[i];
    // A value these options take is never a switch.
    if (TakeTimingOrOutputOption(parameters, i, commandLine)) continue;
    if (parameter == "--cpuid-dump") {
      // Its value is a file name, never a switch.
      if (++i == parameters.size()) throw std::invalid_argument("--cpuid-dump needs a file name");
      commandLine.CpuidDumps.emplace_back(parameters[i]);
    } else if (parameter == "--accuracy") {
      // A following word that is not an option is taken as the set, so an unknown word there is
      // refused and does not end up in OtherParameters.
      commandLine.Accuracy = true;
      // The set may be left out.
      if (i + 1 < parameters.size() && !IsOption(parameters[i + 1]))
        commandLine.AccuracyInputs = AccuracyInputSetOf(parameters[++i]);
    } else if (parameter == "--summary") {
      // With "--summary a b --tsv" the paths are a and b; the loop stops in front of --tsv, which
      // the next round reads as a flag.
      commandLine.Summary = true;
      // Its paths, up to the next option.
      while (i + 1 < parameters.size() && !IsOption(parameters[i + 1])) commandLine.SummaryPaths.emplace_back(parameters[++i]);
    } else if (parameter == "--accuracy-inputs") {
      if (++i == parameters.size()) throw std::invalid_argument("--accuracy-inputs needs a number of inputs");
      commandLine.AccuracyInputCount = RandomInputCountOf(parameters[i]);
      inputCountGiven = true;
    } else if (bool* flag = FlagNamed(parameter, commandLine)) {
      *flag = true;
    } else {
      // Kept and not refused, so the caller decides what an unknown parameter means.
      commandLine.OtherParameters.emplace_back(parameter);
    }
  }
  // From here on the whole line has been read, so "--cpuid-dump f --describe" passes just as the
  // reverse order does.
  if (!commandLine.CpuidDumps.empty() && !commandLine.Describe)
    throw std::invalid_argument("--cpuid-dump is for --describe");
  if ((inputCountGiven || commandLine.AccuracyCallsOnly) && !commandLine.Accuracy)
    throw std::invalid_argument("--accuracy-inputs and --accuracy-calls-only are for --accuracy");
  // Also what lets the calls-only path of the accuracy pass return without looking at either file
  // name.
  if (commandLine.AccuracyCallsOnly && (!commandLine.JsonFile.empty() || !commandLine.PlotFile.empty()))
    throw std::invalid_argument("--json and --plot show what a pass measured, and --accuracy-calls-only measures nothing");
  if (inputCountGiven && commandLine.AccuracyInputs != AccuracyInputSet::Random)
    throw std::invalid_argument("--accuracy-inputs is for --accuracy random");
  if (commandLine.Accuracy && (commandLine.BenchmarkAll || commandLine.ValidateAll))
    throw std::invalid_argument("--accuracy runs alone, without -V or -B");
  if (commandLine.Summary) {
    // Reached when --summary is the last parameter or is followed directly by another option.
    // --json is absent from the list of refusals below, so it may go with --summary.
    if (commandLine.SummaryPaths.empty()) throw std::invalid_argument("--summary needs a result file or a folder");
    if (commandLine.Accuracy || commandLine.BenchmarkAll || commandLine.ValidateAll || commandLine.CompareAll ||
        commandLine.ClearResultFiles || !commandLine.PlotFile.empty())
      throw std::invalid_argument("--summary runs alone, without -C, -V, -B, --compare, --accuracy or --plot");
  } else if (commandLine.TabSeparated || !commandLine.HtmlFile.empty()) {
    throw std::invalid_argument("--tsv and --html are for --summary");
  }
  // --summary with --compare has already been refused above, so only the other passes are left to
  // rule out here.
  if (commandLine.CompareAll) {
    if (commandLine.Accuracy || commandLine.BenchmarkAll || commandLine.ValidateAll)
      throw std::invalid_argument("--compare runs alone, without -V, -B or --accuracy");
    // The value is tested, not whether the option was given, so "--repeat 1" is accepted with
    // --compare.
    if (commandLine.Timing.Repeat != 1)
      throw std::invalid_argument("--repeat is for -B: --compare times every routine in rounds of chunks (--chunk)");
    // Refused now rather than once the pass starts.
    CheckMemoryNeed("--passes and --chunk", CompareAllBytes(commandLine.Timing));
  }
  // The random inputs of one precision at a time, the widest the largest.
  if (commandLine.Accuracy && commandLine.AccuracyInputs == AccuracyInputSet::Random)
    CheckMemoryNeed("--accuracy-inputs", commandLine.AccuracyInputCount * sizeof(long double));
  return commandLine;
}
