/*
 * Checks how a command line is split, read and refused, how errors and progress reach a console,
 * how a floating point fault ends an action, which routine the engines run, and how targets and
 * window platforms are named. Most tests walk a table whose rows pair an input with the exact text
 * or values expected. Command lines go through Parse, and the result is questioned directly or
 * through Chosen; lines that must be refused go through ExpectRefused, or through
 * ParseConsoleCommandLine for the console's stricter rules. The fault and engine tests change
 * shared pointers to the current routines, so a fixture or a guard object puts the baseline back
 * afterwards.
 */
#include "CommandLine.h"
#include "ConsoleWindow.h"
#include "ErrorText.h"
#include "ProgramOptions.h"
#include "FloatingPointFault.h"
#include "PassTable.h"
#include "PlainPassView.h"
#include "TargetLabel.h"
#include "TimedPassTestSupport.h"
#include "Validation.h"
#include "Variants.h"
#include "WindowPlatforms.h"
#include "X87.h"

#include <gtest/gtest.h>

#include <new>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Carries is the answer expected for this one Letter. "-cb" starts with a dash and a c and still
// expects false for C, because a second letter follows.
struct SwitchCase {
  const char* Parameter;
  char Letter;
  bool Carries;
};

class SwitchTest : public testing::TestWithParam<SwitchCase> {};

TEST_P(SwitchTest, DashOrSlashAndOneLetterInEitherCase) {
  // The parameter is added to the failure text because these cases are numbered, not named, in the
  // test list.
  EXPECT_EQ(CarriesSwitch(GetParam().Parameter, GetParam().Letter), GetParam().Carries) << GetParam().Parameter;
}

// The false rows hold the edges: a dash or slash with nothing after it, a letter with nothing
// before it, the empty string, a second dash in the letter's place, a backslash, and a byte above
// 127, which is a negative value where char is signed.
INSTANTIATE_TEST_SUITE_P(Cases, SwitchTest,
                         testing::Values(SwitchCase{"-c", 'C', true}, SwitchCase{"/C", 'C', true},
                                         SwitchCase{"-b", 'B', true}, SwitchCase{"/v", 'V', true},
                                         SwitchCase{"-V", 'V', true}, SwitchCase{"-cb", 'C', false},
                                         SwitchCase{"C", 'C', false}, SwitchCase{"-", 'C', false},
                                         SwitchCase{"/", 'C', false}, SwitchCase{"", 'C', false},
                                         SwitchCase{"--verbose", 'V', false}, SwitchCase{"\\V", 'V', false},
                                         SwitchCase{"-\xE9", 'V', false}));

// Takes a vector so that a test can write a braced list, {} included. The vector is gone once the
// caller has its result, so a CommandLine may hold nothing that refers to it.
CommandLine Parse(std::vector<const char*> parameters) { return ParseCommandLine(parameters); }

// Turns the null row that stands for no pass into std::nullopt, so that tests compare kinds and
// the pointer is read just when there is a row.
std::optional<PassKind> Chosen(const CommandLine& commandLine) {
  const PassRow* row = ChosenPass(commandLine);
  return row == nullptr ? std::nullopt : std::optional(row->Kind);
}

// Message is compared as a whole with the exception's text, so rewording it in the parser means
// changing its row as well.
struct RefusedCase {
  std::vector<const char*> Parameters;
  const char* Message;
};

// Passes when Parse throws std::invalid_argument with exactly this text. An exception of another
// type is not caught here; it leaves the test body, which GoogleTest by default reports as a
// failure.
void ExpectRefused(const RefusedCase& row) {
  try {
    Parse(row.Parameters);
    // Reached when nothing was thrown. ADD_FAILURE records that and goes on, so the remaining rows
    // of a table are still tried.
    ADD_FAILURE() << row.Message;
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ(error.what(), row.Message);
  }
}

// What the front ends show of an error: one line per message, whatever a
// file name in it holds, and a failed allocation in words.
TEST(ErrorText, ShowsEachMessageOnALineWithItsControlsEscaped) {
  // What bad_alloc says of itself is left to the standard library, so these words have to come
  // from the type of the error and not from its what().
  EXPECT_EQ(ShownErrorLines(std::bad_alloc()), std::vector<std::string>{"out of memory"});
  // A control character becomes a backslash, an x and two lower-case hex digits: the newline, 10,
  // shows as \x0a and the escape character, 27, as \x1b. The printable "[31m" behind it stays as
  // it is.
  EXPECT_EQ(ShownErrorLines(std::runtime_error("Cannot open file \"two\nlines\x1b[31m\". Has no reader")),
            std::vector<std::string>{"Cannot open file \"two\\x0alines\\x1b[31m\". Has no reader"});
  // Two messages give two lines, each escaped by itself, so the carriage return inside the first
  // cannot pass for a break between messages.
  const ErrorList list({"Cannot delete file \"a\rb\". Is a directory", "Cannot delete file \"c\". Busy"});
  EXPECT_EQ(ShownErrorLines(list), (std::vector<std::string>{"Cannot delete file \"a\\x0db\". Is a directory",
                                                             "Cannot delete file \"c\". Busy"}));
  // The text form puts a newline between the messages and none after the last.
  EXPECT_EQ(ShownErrorText(list), "Cannot delete file \"a\\x0db\". Is a directory\nCannot delete file \"c\". Busy");
}

TEST(CommandLine, BenchmarkWinsOverValidate) {
  // The order given does not decide: -V stands first and the benchmark is still chosen.
  EXPECT_EQ(Chosen(Parse({"-V", "/b"})), PassKind::BenchmarkAll);
  EXPECT_EQ(Chosen(Parse({"/v"})), PassKind::ValidateAll);
  EXPECT_EQ(Chosen(Parse({"results.txt"})), std::nullopt);
}

// Each pass's switch, given alone, asks for that pass.
TEST(CommandLine, EachPassRowsSwitchChoosesItsPass) {
  for (const PassRow& row : PassRows()) {
    // The copy into a std::string guarantees the terminating zero that Parse needs in a const
    // char*.
    const std::string name(OptionSetting(row.Chosen).Name);
    EXPECT_EQ(Chosen(Parse({name.c_str()})), row.Kind) << name;
  }
}

TEST(CommandLine, AnyParameterStartsTheBatchHandling) {
  EXPECT_FALSE(Parse({}).HasParameters);
  // HasParameters tells that something was given, not that it was understood: a lone file name
  // sets it and sets no switch.
  const CommandLine fileName = Parse({"results.txt"});
  EXPECT_TRUE(fileName.HasParameters);
  EXPECT_FALSE(fileName.ClearResultFiles || fileName.BenchmarkAll || fileName.ValidateAll);
  // Parse lets --help and --version stand together. Refusing such a pair is the business of
  // ParseConsoleCommandLine, tested further down.
  const CommandLine all = Parse({"x", "-C", "--verbose", "--help", "--version"});
  EXPECT_TRUE(all.ClearResultFiles && all.Verbose && all.ShowHelp && all.ShowVersion);
  EXPECT_EQ(all.OtherParameters, std::vector<std::string>{"x"});
  // A long option needs both dashes and its exact case, unlike the one-letter switches.
  EXPECT_FALSE(Parse({"--Verbose", "-verbose"}).Verbose);
}

// Parameter owns its text because the longest ones are built at run time, 100,000 characters each,
// the second as a dash and 99,999 letters. Name becomes part of a test name, so it must keep to
// letters, digits and underscores and be unique in the table.
struct OddParameterCase {
  const char* Name;
  std::string Parameter;
};

// Nothing the user might mistype or the shell might hand over is a switch:
// each is kept, as it is, for the front end to ignore or refuse.
const OddParameterCase OddParameters[] = {
    {"Empty", ""},
    {"DashAlone", "-"},
    {"SlashAlone", "/"},
    {"TwoDashes", "--"},
    {"UnknownOption", "--frobnicate"},
    {"UnknownLetter", "-X"},
    {"QuestionMark", "/?"},
    {"OptionInCapitals", "--HELP"},
    {"OptionWithAValue", "--describe=yes"},
    {"TwoSwitchLetters", "-vb"},
    {"VeryLong", std::string(100'000, 'V')},
    {"VeryLongAfterADash", "-" + std::string(99'999, 'b')},
    {"Utf8Letter", "-\xC3\x89"},
    {"Latin1Letter", "/\xC9"},
    {"NotUtf8", "\xFF\xFE\x80"},
    {"ControlCharacters", "-\t\x1b[K"},
};

class OddParameterTest : public testing::TestWithParam<OddParameterCase> {};

// Alone, the parameter must set no flag and choose no pass, yet count as given and come back byte
// for byte in OtherParameters. The second parse puts -V behind it to show that an odd parameter
// neither swallows its neighbour nor stops the reading.
TEST_P(OddParameterTest, MeansNoSwitch) {
  const CommandLine parsed = Parse({GetParam().Parameter.c_str()});
  EXPECT_TRUE(parsed.HasParameters);
  EXPECT_FALSE(parsed.ClearResultFiles || parsed.BenchmarkAll || parsed.ValidateAll || parsed.ShowHelp ||
               parsed.ShowVersion || parsed.Verbose || parsed.Describe);
  EXPECT_TRUE(parsed.CpuidDumps.empty());
  EXPECT_EQ(Chosen(parsed), std::nullopt);
  EXPECT_EQ(parsed.OtherParameters, std::vector<std::string>{GetParam().Parameter});
  // Beside a real switch it changes nothing.
  const CommandLine beside = Parse({GetParam().Parameter.c_str(), "-V"});
  EXPECT_EQ(Chosen(beside), PassKind::ValidateAll);
  EXPECT_EQ(beside.OtherParameters, std::vector<std::string>{GetParam().Parameter});
}

INSTANTIATE_TEST_SUITE_P(Cases, OddParameterTest, testing::ValuesIn(OddParameters),
                         [](const auto& row) { return std::string(row.param.Name); });

TEST(CommandLine, CpuidDumpsTakeTheirFileNames) {
  // --cpuid-dump may be repeated, and it takes the parameter after it whatever that looks like;
  // the names keep the order given.
  const CommandLine dumps = Parse({"--describe", "--cpuid-dump", "a.cpuid", "--cpuid-dump", "-V"});
  EXPECT_TRUE(dumps.Describe);
  EXPECT_EQ(dumps.CpuidDumps, (std::vector<std::string>{"a.cpuid", "-V"}));
  EXPECT_FALSE(dumps.ValidateAll);  // a file name, not a switch
  // Two separate refusals: a file name missing at the end of the line, and a dump without the
  // --describe it belongs to.
  EXPECT_THROW(Parse({"--describe", "--cpuid-dump"}), std::invalid_argument);
  EXPECT_THROW(Parse({"--cpuid-dump", "a.cpuid"}), std::invalid_argument);
}

TEST(CommandLine, AccuracyTakesAnOptionalSetAndACountOfRandomInputs) {
  const CommandLine plain = Parse({"--accuracy"});
  // With no set named, the inputs are random and there are a million of them.
  EXPECT_TRUE(plain.Accuracy);
  EXPECT_EQ(plain.AccuracyInputs, AccuracyInputSet::Random);
  EXPECT_EQ(plain.AccuracyInputCount, 1000000u);
  const CommandLine edges = Parse({"--accuracy", "edges", "-C"});
  EXPECT_EQ(edges.AccuracyInputs, AccuracyInputSet::Edges);
  EXPECT_TRUE(edges.ClearResultFiles);  // the set is followed by a switch, not one
  // The count of 250 stands before the --accuracy it needs, so whether it is allowed can be judged
  // only after the whole line has been read.
  const CommandLine counted = Parse({"--accuracy-inputs", "250", "--accuracy", "random", "--accuracy-calls-only"});
  EXPECT_EQ(counted.AccuracyInputCount, 250u);
  EXPECT_TRUE(counted.AccuracyCallsOnly);
  EXPECT_EQ(Parse({"--accuracy", "exhaustive"}).AccuracyInputs, AccuracyInputSet::Exhaustive);
  const CommandLine worst = Parse({"--accuracy", "worst", "--json", "worst.json", "--plot", "worst.png"});
  EXPECT_EQ(worst.AccuracyInputs, AccuracyInputSet::Worst);
  EXPECT_EQ(worst.Outputs.Of("--json"), "worst.json");
  EXPECT_EQ(worst.Outputs.Of("--plot"), "worst.png");
}

TEST(CommandLine, AccuracyRefusesWhatItCannotTake) {
  // The rows mix unknown set names, a known one in the wrong case, options without --accuracy, a
  // missing count and options that exclude each other. Here the type of the exception is enough;
  // the messages have their own table below.
  const std::vector<std::vector<const char*>> refused = {
      {"--accuracy", "all"},       {"--accuracy", "Grid"},
      {"--accuracy-inputs", "10"}, {"--accuracy-calls-only"},
      {"--accuracy", "-V"},        {"--accuracy", "edges", "--accuracy-inputs", "10"},
      {"--accuracy", "--accuracy-inputs"},
      {"--accuracy", "--accuracy-calls-only", "--json", "calls.json"},
      {"--accuracy", "--accuracy-calls-only", "--plot", "calls.png"},
  };
  for (const auto& parameters : refused) EXPECT_THROW(Parse(parameters), std::invalid_argument) << parameters[0];
  // A bad count is refused, not cut down to the part that can be read. 1000000001 would fit in 32
  // bits, so it meets a limit on the count itself, while the twenty nines lie above 2^64 and would
  // overflow a 64-bit number.
  for (const char* count : {"0", "-5", "+5", "12x", "", "1000000001", "99999999999999999999"})
    EXPECT_THROW(Parse({"--accuracy", "--accuracy-inputs", count}), std::invalid_argument) << count;
  // Nothing is recorded here if no exception comes, since the first loop has already required this
  // same line to throw.
  try {
    Parse({"--accuracy", "all"});
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ(error.what(), "--accuracy takes grid, random, edges, exhaustive or worst, not \"all\"");
  }
}

TEST(CommandLine, CompareTakesItsChunkAndTheTimingOptions) {
  // The defaults of a comparison: chunks of 150 passes and 5,000,000 passes. At two chunks a round
  // that makes 16,666 rounds, far above the ten that are required.
  const CommandLine plain = Parse({"--compare"});
  EXPECT_EQ(Chosen(plain), PassKind::CompareAll);
  EXPECT_EQ(plain.Timing.Chunk, 150u);
  EXPECT_EQ(plain.Timing.Passes, 5'000'000u);
  const CommandLine given = Parse({"--chunk", "20", "--compare", "--passes", "400", "--seed", "3", "--pin", "1", "-C"});
  EXPECT_EQ(Chosen(given), PassKind::CompareAll);
  EXPECT_EQ(given.Timing.Chunk, 20u);
  EXPECT_EQ(given.Timing.Passes, 400u);
  EXPECT_TRUE(given.ClearResultFiles);
  // The window's Compare All button takes a chunk without --compare.
  EXPECT_EQ(Parse({"--chunk", "30"}).Timing.Chunk, 30u);
  EXPECT_EQ(plain.Timing.Placement, CodePlacement::Random);
  EXPECT_EQ(Parse({"--compare", "--placement", "fixed"}).Timing.Placement, CodePlacement::Fixed);
  EXPECT_EQ(Parse({"--placement", "random", "--compare"}).Timing.Placement, CodePlacement::Random);
}

TEST(CommandLine, CompareRefusesWhatItCannotTake) {
  // The row with 2999 passes sits right below the limit of ten rounds: a round is two chunks of
  // 150, and 2999 / 300 gives 9 whole rounds, where 3000 would give 10. The upper bound of --chunk
  // is the largest 32-bit unsigned number.
  const RefusedCase refused[] = {
      {{"--compare", "-B"}, "--compare runs alone, without -V, -B or --accuracy"},
      {{"-v", "--compare"}, "--compare runs alone, without -V, -B or --accuracy"},
      {{"--compare", "--accuracy"}, "--compare runs alone, without -V, -B or --accuracy"},
      {{"--compare", "--repeat", "3"}, "--repeat is for -B: --compare times every routine in rounds of chunks (--chunk)"},
      {{"--compare", "--passes", "2999"},
       "--passes 2999 makes 9 rounds of two chunks of --chunk 150 passes; a comparison needs at least 10, one for each "
       "block"},
      {{"--compare", "--chunk", "0"}, "--chunk takes a whole number from 1 to 4294967295, not \"0\""},
      {{"--compare", "--chunk"}, "--chunk needs a number"},
      {{"--compare", "--placement", "Random"}, "--placement takes fixed or random, not \"Random\""},
      {{"--compare", "--placement"}, "--placement needs a placement"},
  };
  for (const RefusedCase& row : refused) ExpectRefused(row);
}

TEST(CommandLine, SplitsEachOptionFromTheValuesItTakes) {
  // The line is built so that neighbours compete. --summary gathers a and b and stops at -V; the
  // first --accuracy finds /c, a switch, and takes nothing; --json must have a value and so takes
  // -B; x then belongs to no option.
  const std::vector<const char*> parameters = {"--summary", "a", "b", "-V",   "--accuracy", "/c",
                                               "--json",    "-B", "x", "--accuracy", "edges", "--pin"};
  // The split decides which values go with which option, not whether there are enough of them:
  // --pin at the end comes back with no value and no exception.
  const SplitParameters split = SplitCommandLine(parameters);
  // Names and values are copied into pairs so that one comparison covers order and repeats too. /c
  // comes back under the option's own name, -C, and --accuracy appears twice, first without and
  // then with a value.
  std::vector<std::pair<std::string, std::vector<std::string_view>>> options;
  for (const GivenOption& given : split.Options) options.emplace_back(given.Option->Name, given.Values);
  const std::vector<std::pair<std::string, std::vector<std::string_view>>> expected = {
      {"--summary", {"a", "b"}}, {"-V", {}},  {"--accuracy", {}},         {"-C", {}},
      {"--json", {"-B"}},        {"--accuracy", {"edges"}}, {"--pin", {}},
  };
  EXPECT_EQ(options, expected);
  EXPECT_EQ(split.Others, std::vector<std::string>{"x"});
}

TEST(CommandLine, SummaryTakesItsPathsUpToTheNextOption) {
  // --summary takes paths until an option follows, so --tsv ends its list; --html and --json then
  // take one file name each.
  const CommandLine summary = Parse({"--summary", "a", "dir/b", "--tsv", "--html", "s.html", "--json", "s.json"});
  EXPECT_TRUE(summary.Summary && summary.TabSeparated);
  EXPECT_EQ(summary.SummaryPaths, (std::vector<std::string>{"a", "dir/b"}));
  EXPECT_EQ(summary.Outputs.Of("--html"), "s.html");
  EXPECT_EQ(summary.Outputs.Of("--json"), "s.json");
}

// Each rule between options, by the message that names it.
TEST(CommandLine, OptionsThatCannotGoTogetherAreRefusedByName) {
  // A message names the rule, not always the option that broke it: --plot with calls only is
  // answered by a text on --json and --plot, while --csv has a text of its own. The last row shows
  // that an empty file name counts as given and is still refused.
  const RefusedCase refused[] = {
      {{"--cpuid-dump", "a.cpuid"}, "--cpuid-dump is for --describe"},
      {{"--accuracy-inputs", "10"}, "--accuracy-inputs and --accuracy-calls-only are for --accuracy"},
      {{"--accuracy-calls-only", "-V"}, "--accuracy-inputs and --accuracy-calls-only are for --accuracy"},
      {{"--accuracy", "--accuracy-calls-only", "--plot", "a.png"},
       "--json and --plot show what a pass measured, and --accuracy-calls-only measures nothing"},
      {{"--accuracy", "--accuracy-calls-only", "--csv", "a.csv"},
       "--csv shows what a pass measured, and --accuracy-calls-only measures nothing"},
      {{"--accuracy", "worst", "--accuracy-inputs", "10"}, "--accuracy-inputs is for --accuracy random"},
      {{"--accuracy", "-V"}, "--accuracy runs alone, without -V or -B"},
      {{"/b", "--accuracy", "grid"}, "--accuracy runs alone, without -V or -B"},
      {{"--summary", "--tsv"}, "--summary needs a result file or a folder"},
      {{"--summary", "results", "-c"}, "--summary runs alone, without -C, -V, -B, --compare, --accuracy or --plot"},
      {{"--summary", "results", "--plot", "a.svg"},
       "--summary runs alone, without -C, -V, -B, --compare, --accuracy or --plot"},
      {{"--compare", "--summary", "results"},
       "--summary runs alone, without -C, -V, -B, --compare, --accuracy or --plot"},
      {{"-V", "--tsv"}, "--tsv and --html are for --summary"},
      {{"--html", "a.html"}, "--tsv and --html are for --summary"},
      {{"--summary", "results", "--html", ""}, "--html needs a file name, not an empty one"},
  };
  for (const RefusedCase& row : refused) ExpectRefused(row);
}

// What the console does is chosen by one option; any other it is given
// must do something there.
TEST(ConsoleCommandLine, AnOptionThatWouldDoNothingIsRefusedByName) {
  // The rows settle which option counts as the console's action: --describe wins over a -V in
  // front of it, --help over --version, and -C counts when no other action is there. Where the
  // idle option has a use elsewhere, the message lists those uses, so giving it a new use changes
  // several rows.
  const RefusedCase refused[] = {
      {{"--describe", "-C"}, "-C does nothing with --describe"},
      {{"-V", "--describe"}, "-V does nothing with --describe"},
      {{"--describe", "--summary", "results"}, "--summary does nothing with --describe"},
      {{"--describe", "--json", "d.json"},
       "--json does nothing with --describe: it is for --summary, --accuracy, --compare, -B or -V"},
      {{"--describe", "--plot", "d.png"},
       "--plot does nothing with --describe: it is for --accuracy, --compare, -B or -V"},
      {{"--describe", "--repeat", "5"}, "--repeat does nothing with --describe: it is for -B"},
      {{"-C", "--json", "j.json"},
       "--json does nothing with -C: it is for --summary, --accuracy, --compare, -B or -V"},
      {{"-V", "--chunk", "5"}, "--chunk does nothing with -V: it is for --compare"},
      {{"-V", "--placement", "fixed"}, "--placement does nothing with -V: it is for --compare"},
      {{"-V", "--passes", "1000"}, "--passes does nothing with -V: it is for --compare or -B"},
      {{"-B", "--chunk", "5"}, "--chunk does nothing with -B: it is for --compare"},
      {{"--summary", "results", "--seed", "3"}, "--seed does nothing with --summary: it is for --compare or -B"},
      {{"--summary", "results", "--pin", "0"}, "--pin does nothing with --summary: it is for --compare or -B"},
      {{"--summary", "results", "--verbose"}, "--verbose does nothing with --summary: it is for --compare, -B or -V"},
      {{"--accuracy", "--passes", "1000"}, "--passes does nothing with --accuracy: it is for --compare or -B"},
      {{"--version", "--json", "v.json"},
       "--json does nothing with --version: it is for --summary, --accuracy, --compare, -B or -V"},
      {{"--help", "-V"}, "-V does nothing with --help"},
      {{"--version", "--help"}, "--version does nothing with --help"},
      {{"--seed", "3"}, "--seed does nothing alone: it is for --compare or -B"},
      // The rules between options come first, with their own messages.
      {{"--summary", "results", "-C"}, "--summary runs alone, without -C, -V, -B, --compare, --accuracy or --plot"},
      {{"--compare", "--repeat", "3"}, "--repeat is for -B: --compare times every routine in rounds of chunks (--chunk)"},
  };
  // ExpectRefused cannot serve here: it calls Parse, which accepts rows such as -V --chunk 5. The
  // loop takes the same steps with the console's parser.
  for (const RefusedCase& row : refused) {
    try {
      ParseConsoleCommandLine(row.Parameters);
      ADD_FAILURE() << row.Message;
    } catch (const std::invalid_argument& error) {
      EXPECT_STREQ(error.what(), row.Message);
    }
  }
  // These must keep passing, so that the rule does not grow too strict. Beside -V, options such as
  // --repeat and --seed are idle, but here -B is what runs, and it uses them.
  const std::vector<std::vector<const char*>> accepted = {
      {},
      {"-C"},
      {"-C", "-V", "--verbose", "--json", "v.json"},
      {"-V", "-B", "--repeat", "3", "--seed", "4", "--passes", "1000", "--pin", "0"},  // -B wins over -V
      {"-C", "--compare", "--chunk", "10", "--placement", "fixed", "--passes", "3000", "--verbose"},
      {"-C", "--accuracy", "edges", "--json", "a.json", "--plot", "a.png"},
      {"--describe", "--cpuid-dump", "a.cpuid"},
      {"--summary", "results", "--tsv", "--json", "s.json", "--html", "s.html"},
      {"--help"},
  };
  // The first row is empty, so parameters[0] must not be read for it.
  for (const auto& parameters : accepted)
    EXPECT_NO_THROW(ParseConsoleCommandLine(parameters)) << (parameters.empty() ? "" : parameters[0]);
  // The window keeps its options for the passes its buttons start.
  EXPECT_EQ(Parse({"-V", "--chunk", "5"}).Timing.Chunk, 5u);
}

// Each line is echoed as it is made; the report written is in its order,
// each line placed before the lines it is shown before.
TEST(ConsoleWindow, EchoesEachLineAndWritesTheFinalOrder) {
  // Two streams, because their orders differ: the Extended line comes second in progress, where
  // lines appear as they are made, and first in the report.
  std::ostringstream progress, report;
  ConsoleWindow window(progress, ProgressTerminal::None, true);
  // An edit's text waits for the next report line and is written, indented, below it. Runtime is
  // set twice before that, so 254 replaces Running, which is not shown at all.
  window.SetEditText(Edit::Runtime, "Running");
  window.SetEditText(Edit::Result, "0.249685175871791");
  window.SetEditText(Edit::Runtime, "254");
  window.ShowReportLine("ArcSin_QX_IA32_1\tDouble\t254", 0);
  // The texts echoed with the first line are used up by now; the second line brings Max Abs Error
  // alone.
  window.SetEditText(Edit::MaxError, "1.5E-19");
  // The second argument is the number of lines already held that go below the new one: 1 puts this
  // line above the Double line, where 0 would put it at the end.
  window.ShowReportLine("ArcSin_QX_IA32_1\tExtended\t120", 1);
  // Two lines are held, so three cannot follow. The refused line must be neither echoed nor kept,
  // which both texts below confirm.
  EXPECT_THROW(window.ShowReportLine("line", 3), std::out_of_range);
  window.WriteReport(report);
  EXPECT_EQ(progress.str(),
            "ArcSin_QX_IA32_1\tDouble\t254\n    Runtime: 254\n    Result: 0.249685175871791\n"
            "ArcSin_QX_IA32_1\tExtended\t120\n    Max Abs Error: 1.5E-19\n");
  EXPECT_EQ(report.str(), "ArcSin_QX_IA32_1\tExtended\t120\nArcSin_QX_IA32_1\tDouble\t254\n");
}

TEST(ConsoleWindow, IndicatorOnlyOnATerminalAndClearedBeforeALine) {
  struct {
    ProgressTerminal Terminal;
    const char* Expected;
  } const cases[] = {
      {ProgressTerminal::None, "line\n"},
      {ProgressTerminal::Escapes, "\r\x1b[Ksweep Error*1E19: point 64, x = +0.500\r\x1b[Kline\n"},
      // A console without escape codes: the line overwritten with blanks, the cursor back at its start.
      {ProgressTerminal::Plain, "\rsweep Error*1E19: point 64, x = +0.500\r                                      \rline\n"},
  };
  for (const auto& row : cases) {
    std::ostringstream progress;
    ConsoleWindow window(progress, row.Terminal, false);
    window.SetAxisLabelText("Error*1E19");
    // The 64 points bring out the indicator once, with the number and the x of the last; the 63
    // before it write nothing.
    for (int point = 0; point < 64; ++point) window.AddErrorPoint(0.5, 0);
    // The indicator has to go before the line is written, or its tail would show behind the
    // shorter text. An escape code erases it, or blanks cover its 38 characters between two
    // carriage returns.
    window.ShowReportLine("line", 0);
    EXPECT_EQ(progress.str(), row.Expected);
  }
}

// Without escape codes, a shorter line leaves no characters of a longer one
// before it, and the clearing covers the longest.
TEST(ProgressLine, OverwritesWithBlanksWhereTheConsoleTakesNoEscapeCodes) {
  std::ostringstream out;
  ProgressLine line(out, ProgressTerminal::Plain);
  // "point 128" sets the width at 9 characters. "run" is then padded with 6 blanks and "point 9"
  // with 2, and Clear writes 9 blanks before it takes the cursor back.
  line.Show("point 128");
  line.Show("run");
  line.Show("point 9");
  line.Clear();
  line.Clear();  // nothing shown: nothing written
  EXPECT_EQ(out.str(), "\rpoint 128\rrun      \rpoint 9  \r         \r");
}

// Routes each precision into an unmasked x87 fault: the square root of
// 1 - 4 is an invalid operation.
long double ARCSIN_CALL FaultingArcSinExtended(long double) { return ArcSinVAPExtended(2.0L); }
// The argument is dropped and 2 passed on in its place, so the call faults whatever input the
// action begins with.
long double ARCSIN_CALL FaultingArcSinDouble(double) { return ArcSinVAPDouble(2.0); }
long double ARCSIN_CALL FaultingArcSinSingle(float) { return ArcSinVAPSingle(2.0f); }

// Action is a plain function pointer, which the rows fill with lambdas that capture nothing. The
// item is an argument, so one row can run first on item 1, made to fault, and then on item 2.
struct FaultingActionCase {
  const char* Name;
  Precision ActionPrecision;
  void (*Action)(PassView&, int item);
  // The line the action appends for item 2; a timed run's goes on with its
  // runtime.
  const char* NextLine;
  bool Timed;
};

// "Failed" in the round trip row is the verdict that item 2 gets with its error of 3.993E-0005.
// The test wants this line to appear; it does not ask for a pass.
const FaultingActionCase FaultingActions[] = {
    {"DoubleSweep", Precision::Double, [](PassView& view, int item) { ValidateSweep<double>(view, item, nullptr); },
     "ArcSin_VAP_IA32_1\tDouble\tPassed\tMaxError : 1.107E-0016", false},
    {"SingleRoundTrip", Precision::Single,
     [](PassView& view, int item) { ValidateRoundTrip<float>(view, item, nullptr); },
     "ArcSin_VAP_IA32_1\tSingle\tFailed\tMaxError : 3.993E-0005", false},
    {"ExtendedSpecialValues", Precision::Extended,
     [](PassView& view, int item) { ValidateSpecialValues<long double>(view, item, nullptr); },
     "ArcSin_VAP_IA32_1\tExtended\tPassed\tMaxError : 0.000E+0000", false},
    {"DoubleTimedRun", Precision::Double,
     [](PassView& view, int item) { RunButtonOnce(view, Precision::Double, item, 100); },
     "ArcSin_VAP_IA32_1\tDouble\t", true},
    {"ExtendedTimedRun", Precision::Extended,
     [](PassView& view, int item) { RunButtonOnce(view, Precision::Extended, item, 100); },
     "ArcSin_VAP_IA32_1\tExtended\t", true},
};

// The current routines are shared pointers, and an action cut short by an exception may leave them
// moved. Resetting before and after keeps one row from depending on another.
class ConsoleFaultTest : public testing::TestWithParam<FaultingActionCase> {
 protected:
  void SetUp() override { ResetCurrentVariants(); }
  void TearDown() override { ResetCurrentVariants(); }
};

// A fault ends the action with its message and leaves the x87 unit as the
// tool keeps it; the next action, on another item, runs as any other.
TEST_P(ConsoleFaultTest, EndsTheActionAndTheNextOneRuns) {
  const FaultingActionCase& row = GetParam();
  std::ostringstream progress;
  ConsoleWindow window(progress, ProgressTerminal::None, false);
  // Turns a precision known at run time into a type: the lambda is called with Real as float,
  // double or long double, and the templates inside it follow.
  WithPrecisionType(row.ActionPrecision, [&]<typename Real>(PrecisionTag<Real>) {
    // The guard lives as long as the lambda's body, so the checks after the lambda, and the second
    // action, run once it has been destroyed.
    const ScopedStandInRoutine<Real> faulting(
        1, PickForPrecision<Real>(FaultingArcSinSingle, FaultingArcSinDouble, FaultingArcSinExtended));
    try {
      row.Action(window, 1);
      // FAIL returns from the lambda, not from the test, so the checks of the x87 state below are
      // still made.
      FAIL() << "the faulting routine raised nothing";
    } catch (const FloatingPointError& error) {
      EXPECT_STREQ(error.what(), "Invalid floating point operation");
    }
  });
  // A fault could leave a changed control word, values on the register stack or a raised exception
  // flag. Such a flag, with its exception unmasked, would raise the fault again at a later x87
  // instruction that did nothing wrong.
  EXPECT_TRUE(ToolX87ControlWordInForce());
  EXPECT_TRUE(X87StackIsEmpty());
  EXPECT_EQ(X87ExceptionFlags(), 0);
  // The action was cut short before its line, so none may have been added.
  EXPECT_TRUE(window.ReportLines().empty());

  row.Action(window, 2);
  ASSERT_EQ(window.ReportLines().size(), 1u);
  const std::string& line = window.ReportLines().front();
  if (row.Timed) {
    ASSERT_TRUE(line.starts_with(row.NextLine)) << line;
    const std::string runtime = line.substr(std::string(row.NextLine).size());
    // Needed beside the check for digits, which an empty runtime would pass, since
    // find_first_not_of gives npos for an empty string.
    EXPECT_FALSE(runtime.empty());
    EXPECT_EQ(runtime.find_first_not_of("0123456789"), std::string::npos) << line;
  } else {
    EXPECT_EQ(line, row.NextLine);
  }
  // The window was made with false as its last argument, so no edit texts follow the line; the
  // action that faulted has written nothing either.
  EXPECT_EQ(progress.str(), line + "\n");
}

INSTANTIATE_TEST_SUITE_P(Actions, ConsoleFaultTest, testing::ValuesIn(FaultingActions),
                         [](const auto& row) { return std::string(row.param.Name); });

// Answers wrongly without raising anything, so a run that reaches one of these ends normally and
// is known by its result.
long double ARCSIN_CALL ZeroArcSinExtended(long double) { return 0; }
long double ARCSIN_CALL ZeroArcSinDouble(double) { return 0; }
long double ARCSIN_CALL ZeroArcSinSingle(float) { return 0; }

// A view that shows nothing, the selection least of all: no handler of its
// moves a pointer.
class BlankView final : public PlainPassView {
 public:
  void SetEditText(Edit, std::string_view) override {}
  void SetAxisLabelText(std::string_view) override {}
  void ClearErrorSeries() override {}
  void AddErrorPoint(double, double) override {}
  // PlainPassView's version is deliberately not called, so an engine that left the choice of
  // routine to the view would go on running the Zero routines.
  void ShowSelectedVariant(Precision, int) override {}
};

// The current variants at a routine of no item, one that answers 0, as a
// view's handler that never ran would leave them; the baseline again after.
class PointersAtZero {
 public:
  PointersAtZero() {
    ArcSinExtendedFunc = ZeroArcSinExtended;
    ArcSinDoubleFunc = ZeroArcSinDouble;
    ArcSinSingleFunc = ZeroArcSinSingle;
  }
  // Runs also when an ASSERT leaves the test early, so the zero routines do not reach the next
  // test.
  ~PointersAtZero() { ResetCurrentVariants(); }
  // A copy's destructor would restore the baseline while the first object is still in use.
  PointersAtZero(const PointersAtZero&) = delete;
  PointersAtZero& operator=(const PointersAtZero&) = delete;
};

// The averages the timed runs show, in the order of their lines.
class TimedResults final : public PassObserver {
 public:
  void StepFinished(const PassStep& step) override {
    // DetailAs gives null for a step that is not a timed run, and such steps are passed over.
    if (const TimedRunOutcome* run = step.DetailAs<TimedRunOutcome>())
      Texts.push_back(run->Variant + " " + run->ResultText);
  }
  std::vector<std::string> Texts;
};

// Each engine points the current variant at the item it is given itself:
// through a view that does nothing with the selection, every run and check
// is the item's own.
TEST(EnginesChooseTheRoutine, ChecksRunTheItemTheyAreGiven) {
  const PointersAtZero zero;
  BlankView view;
  const Report run = ValidatePrecision(view, Precision::Double, 2, nullptr);
  ASSERT_EQ(run.size(), 3u);
  EXPECT_EQ(run[0].Text, "ArcSin_VAP_IA32_1\tDouble\tPassed\tMaxError : 1.107E-0016");
  // std::get throws when an outcome is not a CheckVerdict, so this also makes sure of the kind of
  // each line.
  for (const ReportLine& line : run) EXPECT_TRUE(std::get<CheckVerdict>(line.Outcome).Passed) << line.Text;

  // The view still holds the lines of the run above and they are part of this report, hence
  // run.size() in the count. The limit below is on the error and not on passing, since a routine
  // may miss its check by itself, as item 2 does with 3.993E-0005 in the Single round trip.
  const Report all = ValidateAll(view, nullptr);
  ASSERT_EQ(all.size(), run.size() + ValidateAllCheckCount);
  // A routine answering 0 misses by as much as pi/2.
  for (const ReportLine& line : all) EXPECT_LT(std::get<CheckVerdict>(line.Outcome).Maximum, 1E-3L) << line.Text;
}

TEST(EnginesChooseTheRoutine, TimedRunsRunTheItemTheyAreGiven) {
  const PointersAtZero zero;
  BlankView view;
  TimedResults results;
  RunButtonOnce(view, Precision::Double, 2, 100, &results);
  EXPECT_EQ(results.Texts, (std::vector<std::string>{"ArcSin_VAP_IA32_1 0.249685175871791"}));

  // The observer only appends, so the text of the single run has to go before the lines of the
  // full pass are counted.
  results.Texts.clear();
  BenchmarkAllOnce(view, 100, &results);
  ASSERT_EQ(results.Texts.size(), static_cast<std::size_t>(BenchmarkAllRunCount));
  // The blank counts: a result such as 0.250 also ends in 0, but not in a blank and a 0.
  for (const std::string& text : results.Texts) EXPECT_FALSE(text.ends_with(" 0")) << text;
}

struct LabelCase {
  std::uint8_t Vendor, Family, Model, Target;
  const char* Label;
};

// The first two rows share vendor, family 6 and model 13 and differ in the target alone, so it is
// the target that decides whether the processor is added to the label. The vendor's text goes in
// unchanged, blank and brackets included.
TEST(TargetLabel, NamedGenerationsAloneOthersWithVendorFamilyAndModel) {
  const LabelCase cases[] = {
      {VendorIntel, 6, 13, TargetBlendedSSE2, "Blended_SSE2_Intel_F6_M13"},
      {VendorIntel, 6, 13, TargetDothan, "Dothan"},
      {VendorCentaur, 6, 10, TargetBlendedIA32, "Blended_IA32_Centaur (VIA)_F6_M10"},
      {VendorUnknown, 0, 0, TargetRTLReplacement, "RTLReplacement_Unknown_F0_M0"},
      {VendorAMD, 15, 43, TargetAMD64X2, "AMD_64X2"},
  };
  for (const LabelCase& row : cases) {
    ProcessorIdentity record;
    record.VendorIndex = row.Vendor;
    record.FamilyNumber = row.Family;
    record.ModelNumber = row.Model;
    EXPECT_EQ(TargetLabel(record, row.Target), row.Label);
  }
}

// A null pointer is a variable that is not set, "" one that is set but empty. An empty
// PlatformVariable counts as no choice, while an empty X11Display still asks for xcb.
struct PlatformCase {
  const char* PlatformVariable;
  const char* X11Display;
  const char* WaylandDisplay;
  const char* Requested;
  const char* Tried;  // with the offscreen platform as the last resort
};

TEST(WindowPlatforms, AnExplicitChoiceOrTheNamedDisplaysThenOffscreen) {
  // offscreen is added at the end unless an entry names it already. Entries are compared whole, up
  // to a colon: offscreen:fontconfig counts, while myoffscreen and offscreens do not. With both
  // displays named, wayland comes before xcb.
  const PlatformCase cases[] = {
      {nullptr, nullptr, nullptr, "", "offscreen"},
      {"", nullptr, nullptr, "", "offscreen"},
      {nullptr, ":0", nullptr, "xcb", "xcb;offscreen"},
      {nullptr, "", nullptr, "xcb", "xcb;offscreen"},
      {nullptr, ":0", "wayland-0", "wayland;xcb", "wayland;xcb;offscreen"},
      {nullptr, nullptr, "wayland-0", "wayland", "wayland;offscreen"},
      {"xcb", nullptr, "wayland-0", "xcb", "xcb;offscreen"},
      {"offscreen", ":0", nullptr, "offscreen", "offscreen"},
      {"xcb;offscreen:fontconfig", nullptr, nullptr, "xcb;offscreen:fontconfig", "xcb;offscreen:fontconfig"},
      {"vnc:size=800x600", nullptr, nullptr, "vnc:size=800x600", "vnc:size=800x600;offscreen"},
      {"myoffscreen;offscreens", nullptr, nullptr, "myoffscreen;offscreens", "myoffscreen;offscreens;offscreen"},
  };
  for (const PlatformCase& row : cases) {
    const std::string requested = RequestedPlatforms(row.PlatformVariable, row.X11Display, row.WaylandDisplay);
    EXPECT_EQ(requested, row.Requested);
    EXPECT_EQ(WithOffscreenLast(requested), row.Tried) << requested;
  }
}

}  // namespace
