/*
 * Keeps one constant table that says how an option is spelt, what values follow it, which program
 * takes it and what it does to a CommandLine. A row acts through Flag, a bool member to set,
 * through Apply, a function handed the option's values, or through both, Flag first. The Apply
 * functions write straight into the CommandLine they are given and throw std::invalid_argument,
 * naming the option, for a value they refuse. Except for --accuracy and --summary they read
 * values[0] unchecked, so the caller must have collected the value that Takes asks for before
 * calling them. The functions after the table find rows by parameter or by flag and supply the
 * tags and help the usage text is built from.
 */
#include "ProgramOptions.h"

#include "CommandLine.h"
#include "ComparisonStatistics.h"
#include "PlotFormat.h"
#include "ProcessorPin.h"

#include <charconv>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace {

// "a, b or c" of a table of words.
template <typename Row, std::size_t Count>
std::string WordsOr(const Row (&rows)[Count]) {
  std::string words;
  // The test for the first word comes before the one for the last, so a table of one row gives its
  // word alone, two give "a or b" and three "a, b or c".
  for (std::size_t at = 0; at < Count; ++at)
    words.append(at == 0 ? "" : at + 1 == Count ? " or " : ", ").append(rows[at].Word);
  return words;
}

// The row a word names; any other word is refused with the words the
// option takes.
template <typename Row, std::size_t Count>
auto RowNamed(std::string_view option, std::string_view word, const Row (&rows)[Count]) {
  // The match is exact, case included. The plain auto return type makes the result a copy of the
  // row, from which the callers take a single member.
  for (const Row& row : rows)
    if (word == row.Word) return row;
  // The message lists the words from the same table that was searched, so a row added there is
  // both accepted and named here.
  throw std::invalid_argument(std::string(option) + " takes " + WordsOr(rows) + ", not \"" + std::string(word) + "\"");
}

// Accepts a text only if all of it is one decimal number from least to most, both ends included.
// Number is the type parsed as well as the type returned, so 4294967296 for a std::uint32_t option
// is refused as out of range instead of wrapping to 0.
template <typename Number>
Number WholeNumberOf(std::string_view option, std::string_view text, Number least, Number most) {
  Number number = 0;
  const char* const end = text.data() + text.size();
  // std::from_chars skips no leading space and takes no plus sign, and it reads a minus only for a
  // signed Number. So "-1" fails to parse for --seed, while for --pin it parses as an int and is
  // then refused as below 0.
  const std::from_chars_result read = std::from_chars(text.data(), end, number);
  // The error code covers an empty text, one that does not start with a number and one too large
  // for Number. The pointer test covers what is left over, as in "12x", where reading stops at the
  // x. The limits come last: "0" for --repeat parses well but lies below 1.
  if (read.ec != std::errc() || read.ptr != end || number < least || number > most)
    throw std::invalid_argument(std::string(option) + " takes a whole number from " + std::to_string(least) + " to " +
                                std::to_string(most) + ", not \"" + std::string(text) + "\"");
  return number;
}

// Refuses an empty name while the command line is still being read, and otherwise returns a string
// of its own, independent of the parameter's memory. Whether the file can be written is not tested
// here.
std::string FileNameOf(std::string_view option, std::string_view name) {
  if (name.empty()) throw std::invalid_argument(std::string(option) + " needs a file name, not an empty one");
  return std::string(name);
}

using Values = std::span<const std::string_view>;

// An output written whole, under the option that names its file.
void NameOutputFile(CommandLine& commandLine, std::string_view option, Values values) {
  // The option's own name is the key, so --json, --csv and --html can share this function and
  // still keep separate files. A row that uses it must take one value, since values[0] is read
  // without a check.
  commandLine.Outputs.Name(option, FileNameOf(option, values[0]));
}

// A timing option's whole number, from least to most.
template <typename Number, auto Member, Number Least, Number Most>
void SetTimingNumber(CommandLine& commandLine, std::string_view option, Values values) {
  // Member and the limits are template arguments, so an instantiation is a plain function with the
  // signature Apply needs, and a row can state its field and range in one place.
  commandLine.Timing.*Member = WholeNumberOf<Number>(option, values[0], Least, Most);
}

// The defaults and limits the help texts state.
static_assert(MaximumRepeat == 1000 && DefaultShuffleSeed == 5489 && BenchmarkLoopCount == 5'000'000 &&
                  DefaultChunkPasses == 150 && ComparisonFloor == 0.003 &&
                  DefaultCodePlacement == CodePlacement::Random && CodeAlignment == 64 &&
                  PlacementArenaBytes == 64 * 1024 && DefaultRandomInputCount == 1'000'000,
              "the help texts state these");

// In the order the usages list them.
constexpr ProgramOption Options[] = {
    {.Name = "-C",
     .Help = "first delete this processor's validation, benchmark and comparison result files",
     .WindowHelp = "delete the validation, benchmark and comparison result files first",
     .Flag = &CommandLine::ClearResultFiles},
    {.Name = "-V",
     .Help = "Validate All: the three checks of every variant in every precision",
     .WindowHelp = "run Validate All, append the report to the validation result file, end",
     .Flag = &CommandLine::ValidateAll},
    {.Name = "-B",
     .Help = "Benchmark All: time every variant in every precision (wins over -V)",
     .WindowHelp = "run Benchmark All, append the report to the benchmark result file, end (wins over -V)",
     .Flag = &CommandLine::BenchmarkAll},
    {.Name = "--compare",
     .Help = "Compare All: time every variant against the baseline, side by side, precision by precision, in "
             "rounds: each round times every routine for a chunk of passes in a shuffled order, then again in the "
             "mirror of that order; one line per variant with the median of the rounds' ratios (routine over "
             "baseline), its interval within the pass and the interval between ten blocks of the pass, and a "
             "verdict: faster or slower only for a ratio more than 0.3 % from 1 and beyond both the between-blocks "
             "interval and the identical-code control (a variant with the baseline's form, and a second copy of the "
             "baseline), otherwise not resolved; appended to ArcSin_VERSION_Comparison_PROCESSOR.txt. Runs alone",
     .WindowHelp = "run Compare All, append the report to the comparison result file, end: every variant timed "
                   "against the baseline in rounds of chunks, each line with the median ratio, its interval within "
                   "the pass and between blocks, and a verdict; runs alone, without -V or -B",
     .Flag = &CommandLine::CompareAll},
    {.Name = "--chunk",
     .Takes = OptionValue::One,
     .ValueName = "N",
     .Missing = "a number",
     .Help = "passes of one chunk of --compare (150 unless given)",
     .WindowHelp = "passes of one chunk of Compare All (150)",
     .Apply = SetTimingNumber<std::uint32_t, &TimingOptions::Chunk, 1, UINT32_MAX>},
    {.Name = "--placement",
     .Takes = OptionValue::One,
     .ValueName = "fixed | random",
     .Missing = "a placement",
     .Help = "where --compare runs the routines from: random (unless given) copies every routine to a fresh random "
             "64-byte-aligned place of a 64 KiB arena for every block of rounds; fixed times them as linked",
     .WindowHelp = "where Compare All runs the routines from: random, copies at a fresh random place for every "
                   "block of rounds; fixed, as linked (random)",
     .Apply = [](CommandLine& line, std::string_view option, Values values) {
       // A word that CodePlacementNames lacks throws before the assignment, so Placement keeps
       // what it had.
       line.Timing.Placement = RowNamed(option, values[0], CodePlacementNames).Placement;
     }},
    {.Name = "--verbose",
     .Programs = TakenBy::Console,
     .Help = "also show the runtime, result and maximum error of each run or check",
     .Flag = &CommandLine::Verbose},
    {.Name = "--repeat",
     .Takes = OptionValue::One,
     .ValueName = "N",
     .Missing = "a number",
     .Help = "make every timed run of -B N times (1 to 1000, 1 unless given), interleaved: each repetition takes "
             "all the runs in an order shuffled from the seed; each line shows the median, and --verbose adds the "
             "minimum, median, maximum and median absolute deviation of the repetitions",
     .WindowHelp = "make every timed run (of Benchmark All and the Run buttons) N times, 1 to 1000; the line shows "
                   "the median runtime",
     .Apply = SetTimingNumber<std::uint32_t, &TimingOptions::Repeat, 1, MaximumRepeat>},
    {.Name = "--seed",
     .Takes = OptionValue::One,
     .ValueName = "S",
     .Missing = "a number",
     .Help = "the seed of the shuffled orders (5489 unless given)",
     .WindowHelp = "the seed of the shuffled orders of Benchmark All's repetitions and of Compare All's rounds "
                   "(5489)",
     .Apply = SetTimingNumber<std::uint64_t, &TimingOptions::Seed, 0, UINT64_MAX>},
    {.Name = "--passes",
     .Takes = OptionValue::One,
     .ValueName = "N",
     .Missing = "a number",
     .Help = "passes of the timed loop, of each routine for --compare (5000000 unless given)",
     .WindowHelp = "passes of the timed loop, of each routine in Compare All (5000000)",
     .Apply = SetTimingNumber<std::uint32_t, &TimingOptions::Passes, 1, UINT32_MAX>},
    {.Name = "--pin",
     .Takes = OptionValue::One,
     .ValueName = "CPU",
     .Missing = "a processor number",
     .Help = "keep the timed runs on logical processor CPU",
     .Apply = SetTimingNumber<int, &TimingOptions::Pin, 0, LargestProcessorNumber>},
    {.Name = "--json",
     .Takes = OptionValue::One,
     .ValueName = "FILE",
     .Missing = "a file name",
     .PassOutput = true,
     .Help = "write everything the pass produced to FILE as one JSON document",
     .WindowHelp = "after each Validate All, Benchmark All or Compare All, write what it produced to FILE as one "
                   "JSON document",
     .Apply = NameOutputFile},
    {.Name = "--plot",
     .Takes = OptionValue::One,
     .ValueName = "FILE",
     .Missing = "a file name",
     .PassOutput = true,
     .Help = "draw the pass into FILE, .png or .svg (in builds with Qt)",
     .WindowHelp = "after each Validate All, Benchmark All or Compare All, draw it into FILE, .png or .svg",
     .Apply = [](CommandLine& line, std::string_view option, Values values) {
       // The format returned is dropped, as only the exception matters here. An empty name has no
       // extension and is refused by the same call, so this row does without FileNameOf.
       PlotFormatOf(std::string(values[0]));  // refused now rather than after the pass
       line.Outputs.Name(option, std::string(values[0]));
     }},
    {.Name = "--csv",
     .Takes = OptionValue::One,
     .ValueName = "FILE",
     .Missing = "a file name",
     .PassOutput = true,
     .Help = "write the pass's results to FILE as comma-separated values, a row each, under a header row",
     .WindowHelp = "after each Validate All, Benchmark All or Compare All, write its results to FILE as "
                   "comma-separated values",
     .Apply = NameOutputFile},
    {.Name = "--describe",
     .Programs = TakenBy::Console,
     .Help = "show what the tool knows of the processor and the system, and how many variants, timed runs and "
             "checks its passes hold",
     .Flag = &CommandLine::Describe},
    {.Name = "--cpuid-dump",
     .Takes = OptionValue::One,
     .ValueName = "FILE",
     .Missing = "a file name",
     .Programs = TakenBy::Console,
     .Help = "describe the processor whose CPUID answers FILE holds, as `cpuid -r` prints them; once per file, "
             "each block headed \"File: FILE\"",
     .Apply = [](CommandLine& line, std::string_view, Values values) { line.CpuidDumps.emplace_back(values[0]); }},
    {.Name = "--accuracy",
     .Takes = OptionValue::Optional,
     .ValueName = "[SET]",
     .Programs = TakenBy::Console,
     .Help = "the error in ULPs of every routine and the platform's asinf, asin and asinl against the correctly "
             "rounded arcsine, over SET: grid (the validation sweeps), random (the default), edges (towards -1, 0, "
             "1), exhaustive (every float in [-1, 1], Single only) or worst (every float, every double near +-1 "
             "where an error over one ULP can arise, and a search of the Extended inputs near +-1); with the "
             "errors' spread, monotonicity and symmetry, and what each routine does outside [-1, 1]; appended to "
             "ArcSin_VERSION_Accuracy_PROCESSOR.txt",
     .Flag = &CommandLine::Accuracy,
     .Apply = [](CommandLine& line, std::string_view option, Values values) {
       // The value is optional, and values[0] may be read only when there is one. A bare
       // --accuracy sets just the flag and leaves AccuracyInputs as it was, at first
       // DefaultAccuracyInputSet.
       if (!values.empty()) line.AccuracyInputs = RowNamed(option, values[0], AccuracyInputSetWords).Set;
     }},
    {.Name = "--accuracy-inputs",
     .Takes = OptionValue::One,
     .ValueName = "N",
     .Missing = "a number of inputs",
     .Programs = TakenBy::Console,
     .Help = "how many random inputs (1000000 unless given)",
     .Apply = [](CommandLine& line, std::string_view option, Values values) {
       // The lower limit of 1 refuses a count of zero. The count is stored whichever input set is
       // chosen, as this function does not look at AccuracyInputs.
       line.AccuracyInputCount = WholeNumberOf<std::uint64_t>(option, values[0], 1, LargestRandomInputCount);
     }},
    {.Name = "--accuracy-calls-only",
     .Programs = TakenBy::Console,
     .Help = "time the same calls alone, without the reference, for the cost the measure adds",
     .Flag = &CommandLine::AccuracyCallsOnly},
    {.Name = "--summary",
     .Takes = OptionValue::UpToNextOption,
     .ValueName = "PATH...",
     .Programs = TakenBy::Console,
     .Help = "read the result files at PATH (files, or folders searched for "
             "ArcSin_*_{Validation,Benchmark,Comparison,Accuracy}_*.txt) and show a table per precision: a row per "
             "variant, a column per processor class, and under it the fastest variant that passes every check the "
             "baseline passes there; only reads them",
     .Apply = [](CommandLine& line, std::string_view, Values values) {
       // This row has no Flag, so the option's bool has to be set here.
       line.Summary = true;
       // Paths are appended, so a further call adds to those already held. Each view becomes a
       // std::string of its own, and with no values nothing is added and no error is raised here.
       line.SummaryPaths.insert(line.SummaryPaths.end(), values.begin(), values.end());
     }},
    {.Name = "--tsv",
     .Programs = TakenBy::Console,
     .Help = "the summary's tables TAB separated",
     .Flag = &CommandLine::TabSeparated},
    {.Name = "--html",
     .Takes = OptionValue::One,
     .ValueName = "FILE",
     .Missing = "a file name",
     .Programs = TakenBy::Console,
     .Help = "the summary as one page with its tables and charts",
     .Apply = NameOutputFile},
    {.Name = "--help", .Help = "show this text and end", .Flag = &CommandLine::ShowHelp},
    {.Name = "--version", .Help = "show the version and end", .Flag = &CommandLine::ShowVersion},
};

}  // namespace

// The table is constant and lives as long as the program, so the pointers and references to its
// rows handed out below stay valid and may be stored. Its order is the order of the option lines
// in the usage.
std::span<const ProgramOption> ProgramOptions() { return Options; }

// Past the test for Both, two yes-or-no answers must agree: is the option the console's, and is
// the console asking. For --verbose, a console option, the window gives true == false, so it is
// not taken; a window option asked for by the window gives false == false, so it is.
bool IsTakenBy(const ProgramOption& option, Program program) {
  return option.Programs == TakenBy::Both || (option.Programs == TakenBy::Console) == (program == Program::Console);
}

// The length is tested first, so Name[0] is not read from an empty name. -C, -V and -B qualify and
// "--tsv" does not; for those that do, OptionNamed and OptionTag use the letter at Name[1].
bool IsSwitch(const ProgramOption& option) { return option.Name.size() == 2 && option.Name[0] == '-'; }

// Lets a caller find an option by the CommandLine member it sets instead of by its spelling. The
// flag must not be null: rows without a Flag hold a null one, so a null argument would match the
// first of them, --chunk.
const ProgramOption& OptionSetting(bool CommandLine::*flag) {
  for (const ProgramOption& option : Options)
    if (option.Flag == flag) return option;
  // Reached for a member that no row holds as its Flag, such as HasParameters, or Summary, which
  // its row sets through Apply.
  throw std::invalid_argument("No option sets that flag");
}

// A switch is matched by its letter, so "/v" finds -V, while a long name must match exactly:
// "--JSON" and "--json=x" find nothing and give null. As several spellings lead to one switch, a
// caller that needs the exact one must compare Name itself, as ExpandedForm does.
const ProgramOption* OptionNamed(std::string_view parameter) {
  for (const ProgramOption& option : Options)
    if (IsSwitch(option) ? CarriesSwitch(parameter, option.Name[1]) : parameter == option.Name) return &option;
  return nullptr;
}

// Gives "-V, /V" for a switch and "--chunk N" for an option with a value name. The length decides
// the usage layout: AppendOptionLine starts the help beside a tag that fits before its help
// column, as both of these do, and below a longer one such as "--placement fixed | random".
std::string OptionTag(const ProgramOption& option) {
  std::string tag(option.Name);
  if (IsSwitch(option)) tag.append(", /").push_back(option.Name[1]);
  if (!option.ValueName.empty()) tag.append(" ").append(option.ValueName);
  return tag;
}

// The window's wording is used only when the window asks and the row has one. Rows without it,
// such as --pin and --help, show the same Help in both programs, so a change to that text reaches
// both.
std::string_view HelpFor(const ProgramOption& option, Program program) {
  return program == Program::Window && !option.WindowHelp.empty() ? option.WindowHelp : option.Help;
}
