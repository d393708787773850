// The options of the timing and output, the JSON document, the plot's file
// kinds, the console's notices and the recorded pass either front end runs.

#include "AllPasses.h"
#include "CommandLine.h"
#include "ComparePassPlan.h"
#include "ComparisonEcho.h"
#include "FileTestSupport.h"
#include "PassCsv.h"
#include "PassJson.h"
#include "PassProgress.h"
#include "PassTable.h"
#include "PassWriters.h"
#include "PlotFormat.h"
#include "ProgramOptions.h"
#include "SpreadsheetText.h"
#include "RecordingWindow.h"
#include "RepetitionEcho.h"
#include "Validation.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

// Takes the vector by value so that a test can hand over a braced list of literals. What
// ParseCommandLine throws passes straight through, which the test of the refused values relies on.
CommandLine Parse(std::vector<const char*> parameters) { return ParseCommandLine(parameters); }

// A lone switch leaves the timing options untouched. The pin has no number as its default, because
// 0 is itself a processor that --pin accepts.
TEST(TimingOptions, DefaultsAreThePlainPass) {
  const CommandLine none = Parse({"-B"});
  EXPECT_EQ(none.Timing.Passes, BenchmarkLoopCount);
  EXPECT_EQ(none.Timing.Repeat, 1u);
  EXPECT_EQ(none.Timing.Seed, DefaultShuffleSeed);
  EXPECT_FALSE(none.Timing.Pin.has_value());
  EXPECT_TRUE(none.Outputs.Of("--json").empty() && none.Outputs.Of("--plot").empty());
}

// An option that takes a value consumes the next parameter whatever it looks like. Here "-V"
// becomes the name of the JSON file, so ValidateAll stays false, while the "-B" after the plot's
// file name stands where a switch is expected and is read as one.
TEST(TimingOptions, EachTakesItsValueWhichIsNeverASwitch) {
  const CommandLine all = Parse({"--repeat", "11", "--seed", "18446744073709551615", "--passes", "1000", "--pin", "1",
                                 "--json", "-V", "--plot", "pass.SVG", "-B"});
  EXPECT_EQ(all.Timing.Repeat, 11u);
  // The largest 64-bit unsigned value, 2^64 - 1: a seed read through a signed or a floating-point
  // type would not come back exactly.
  EXPECT_EQ(all.Timing.Seed, 18446744073709551615u);
  EXPECT_EQ(all.Timing.Passes, 1000u);
  EXPECT_EQ(all.Timing.Pin, 1);
  EXPECT_EQ(all.Outputs.Of("--json"), "-V");
  EXPECT_FALSE(all.ValidateAll);
  // The extension is matched without regard to case, but the name is kept as typed; a lowered name
  // could be another file where the file system tells case apart.
  EXPECT_EQ(all.Outputs.Of("--plot"), "pass.SVG");
  EXPECT_TRUE(all.BenchmarkAll);
}

// One command line that must be refused, with the whole text of the error. The text is compared in
// full, so a changed limit or wording in the parser has to be changed here too.
struct RefusedCase {
  std::vector<const char*> Parameters;
  const char* Message;
};

TEST(TimingOptions, AValueOutOfRangeOrMissingIsRefusedByName) {
  // The numbers lie just outside the limits or are not numbers throughout. 4294967296 is 2^32, one
  // above the largest pass count, and would wrap to 0 if it were narrowed to 32 bits before the
  // check; "3x" must not be read as 3. An option at the end of the line has its own message, since
  // there is no value to quote.
  const RefusedCase cases[] = {
      {{"--repeat", "0"}, "--repeat takes a whole number from 1 to 1000, not \"0\""},
      {{"--repeat", "1001"}, "--repeat takes a whole number from 1 to 1000, not \"1001\""},
      {{"--repeat", "3x"}, "--repeat takes a whole number from 1 to 1000, not \"3x\""},
      {{"--passes", "0"}, "--passes takes a whole number from 1 to 4294967295, not \"0\""},
      {{"--passes", "4294967296"}, "--passes takes a whole number from 1 to 4294967295, not \"4294967296\""},
      {{"--seed", "-1"}, "--seed takes a whole number from 0 to 18446744073709551615, not \"-1\""},
      {{"--pin", "-1"}, "--pin takes a whole number from 0 to 8191, not \"-1\""},
      {{"--pin"}, "--pin needs a processor number"},
      {{"--repeat"}, "--repeat needs a number"},
      {{"--json"}, "--json needs a file name"},
      {{"--plot"}, "--plot needs a file name"},
      {{"--plot", "pass.jpg"}, "--plot draws a .png or an .svg file, not \"pass.jpg\""},
  };
  for (const RefusedCase& row : cases) {
    try {
      Parse(row.Parameters);
      // Reached when Parse returned without an error. The failure does not end the loop, so the
      // remaining rows are still tried; an exception of another type would leave the loop and end
      // the test.
      ADD_FAILURE() << row.Message;
    } catch (const std::invalid_argument& error) {
      EXPECT_EQ(std::string(error.what()), row.Message);
    }
  }
}

// What follows the last dot of the name decides. The dot in the folder "dir.v1" does not count,
// "a.png.txt" is a text file, and a name with no dot or with nothing after it has no format and
// throws rather than falling back to one.
TEST(PlotFormat, ByTheExtensionInEitherCase) {
  EXPECT_EQ(PlotFormatOf("a.png"), PlotFormat::Png);
  EXPECT_EQ(PlotFormatOf("dir.v1/A.PNG"), PlotFormat::Png);
  EXPECT_EQ(PlotFormatOf("a.Svg"), PlotFormat::Svg);
  for (const char* refused : {"a.svgz", "png", "a.", "a.png.txt"})
    EXPECT_THROW(PlotFormatOf(refused), std::invalid_argument) << refused;
}

// A record made by hand, with one timed run and one failed check, so that the document can be
// compared with known numbers. The median and the MAD are given, not computed, but they fit the
// runtimes: 2.0, 2.5 and 2.25 have the median 2.25, their distances from it are 0.25, 0.25 and 0,
// and the median of those is 0.25.
PassRecord SampleRecord() {
  PassRecord record{.Pass = PassKind::BenchmarkAll};
  record.TimedRuns.push_back(
      {"ArcSin_QX_IA32_1", Precision::Double, 1000, {2.0, 2.5, 2.25}, 2.25, 0.25, "0.249685175871791", "225"});
  record.Checks.push_back({"ArcSin_RTL_IA32_1", Precision::Extended, CheckKind::RoundTrip, false, 1.5E-19L, {}});
  return record;
}

TEST(PassJson, HoldsTheOptionsTheSystemTheWarningsTheRunsAndTheChecks) {
  // The four timing numbers are positional: passes 1000, repeat 3, seed 17, pin 2. They all
  // differ, so two options swapped in the document would show.
  PassContext context{"tolmerin-cli", "benchmark", {1000, 3, 17, 2}, {{"VendorString", "GenuineTest"}}, {"Noisy."}};
  const nlohmann::json document = nlohmann::json::parse(PassJsonText(context, SampleRecord()));
  EXPECT_EQ(document["program"], "tolmerin-cli");
  EXPECT_EQ(document["pass"], "benchmark");
  EXPECT_EQ(document["options"], (nlohmann::json{{"repeat", 3}, {"seed", 17}, {"passes", 1000}, {"pin", 2}}));
  EXPECT_EQ(document["system"]["VendorString"], "GenuineTest");
  EXPECT_EQ(document["noiseWarnings"], nlohmann::json::array({"Noisy."}));
  const nlohmann::json& run = document["timedRuns"].at(0);
  EXPECT_EQ(run["variant"], "ArcSin_QX_IA32_1");
  EXPECT_EQ(run["precision"], "Double");
  EXPECT_EQ(run["passes"], 1000);
  EXPECT_EQ(run["runtimes"], nlohmann::json::array({2.0, 2.5, 2.25}));
  EXPECT_EQ(run["median"], 2.25);
  // The record is given no minimum or maximum; the document's values have to come from the
  // runtimes, which are not sorted.
  EXPECT_EQ(run["minimum"], 2.0);
  EXPECT_EQ(run["maximum"], 2.5);
  EXPECT_EQ(run["mad"], 0.25);
  // About 11.11, the MAD as a percentage of the median. It is a computed quotient, so the
  // comparison allows for a few units in the last place where the stored figures above must match
  // exactly.
  EXPECT_DOUBLE_EQ(run["madPercent"].get<double>(), 100 * 0.25 / 2.25);
  EXPECT_EQ(run["result"], "0.249685175871791");
  EXPECT_EQ(run["runtime"], "225");
  const nlohmann::json& check = document["checks"].at(0);
  // The object is compared as a whole, so a field added to a check or left out of it fails here,
  // not just a wrong value.
  EXPECT_EQ(check, (nlohmann::json{{"variant", "ArcSin_RTL_IA32_1"},
                                   {"precision", "Extended"},
                                   {"kind", "round trip"},
                                   {"verdict", "Failed"},
                                   {"maximum", 1.5E-19}}));
}

// JSON has no number for infinity. A check whose maximum is infinite must still give a document
// that parses, with null in that place, and an unset pin is null rather than a missing key, so a
// reader finds the same keys in either case.
TEST(PassJson, NoPinIsNullAndAnInfiniteMaximumToo) {
  PassRecord record{.Pass = PassKind::ValidateAll};
  record.Checks.push_back({"v", Precision::Single, CheckKind::Sweep, false, HUGE_VALL, {}});
  const nlohmann::json document = nlohmann::json::parse(PassJsonText({"tolmerin", "validation", {}, {}, {}}, record));
  EXPECT_TRUE(document["options"]["pin"].is_null());
  EXPECT_TRUE(document["checks"][0]["maximum"].is_null());
  EXPECT_TRUE(document["timedRuns"].empty() && document["noiseWarnings"].empty());
}

// The warnings come first, one line each and in the order given. The line about the timed loop
// appears when the pass count differs from the default, so the first call, with default options,
// writes nothing after its warnings.
TEST(ConsoleNotices, WarningsThenPassesWhenNotTheDefault) {
  std::ostringstream plain, quick;
  WriteTimingNotices(plain, {"First.", "Second."}, TimingOptions{}, PassKind::BenchmarkAll);
  EXPECT_EQ(plain.str(), "Warning: First.\nWarning: Second.\n");
  TimingOptions fewPasses;
  fewPasses.Passes = 1000;
  WriteTimingNotices(quick, {}, fewPasses, PassKind::BenchmarkAll);
  EXPECT_EQ(quick.str(), "Timed loop: 1000 passes, not the default 5000000.\n");
  std::ostringstream comparison;
  WriteTimingNotices(comparison, {"First."}, TimingOptions{}, PassKind::CompareAll);
  // The number of rounds follows from the defaults: a round times a routine for two chunks of 150
  // passes, 300 in all, and 5000000 / 300 is 16666 with the remainder dropped. A change of the
  // default passes or chunk changes this text.
  EXPECT_EQ(comparison.str(),
            "Warning: First.\nCompare All: 16666 rounds for each precision, each timing every routine for two chunks "
            "of 150 passes; placement random: each routine copied to a fresh 64-byte-aligned place of a 64 KiB arena "
            "for every block of rounds; faster or slower only for a ratio more than 0.30 % from 1 and beyond its "
            "identical-code control and its between-blocks interval.\n");
  std::ostringstream fixed;
  TimingOptions fixedPlacement;
  fixedPlacement.Placement = CodePlacement::Fixed;
  WriteTimingNotices(fixed, {}, fixedPlacement, PassKind::CompareAll);
  // Looks for the placement's part alone, with the semicolons on both sides, so that the rest of
  // the notice is tied down in one place, the random case above.
  EXPECT_NE(fixed.str().find("; placement fixed: the routines as linked, the baseline's copy at one place; "),
            std::string::npos)
      << fixed.str();
}

// One number fills all five figures, so what a test expects does not depend on which of them the
// echo reads. The verdict "v" is a mere filler.
ComparedRoutine RoutineWithRatio(const char* variant, const char* role, double ratio) {
  return {variant, role, {}, {}, {}, {ratio, ratio, ratio, ratio, ratio}, "v"};
}

// A precision's comparison as the pass tells it: a row per routine.
PassStep StepOf(const ComparisonOutcome& outcome) {
  // The step keeps a pointer to the outcome and not a copy, so the outcome must outlive the step.
  // A caller may pass a temporary as long as the step is used within the same statement.
  PassStep step{{}, &outcome};
  for (const ComparedRoutine& routine : outcome.Routines)
    step.Rows.push_back({routine.Variant, outcome.Kind, routine.Role, {{"ratio", routine.Figures.Ratio}},
                         routine.Verdict, ""});
  return step;
}

// Two kinds of output are told apart: warnings go to the stream as soon as their precision is
// finished, while the controls' ratios are gathered and handed out by ClosingLine, which is empty
// until a step has been told.
TEST(ConsoleNotices, AComparisonsWarningsFollowItsPrecisionAndItsControlsCloseThePass) {
  std::ostringstream progress;
  ComparisonEcho echo(progress, CodePlacement::Random);
  EXPECT_EQ(echo.ClosingLine(), "");
  const ComparisonOutcome single{
      Precision::Single,
      150,
      {RoutineWithRatio("base", "baseline", 1), RoutineWithRatio("same", "control", 1.000012),
       RoutineWithRatio("other", "candidate", 0.99), RoutineWithRatio("base copy", "control", 0.9999)},
      {"Drifted.", "Again."}};
  echo.StepFinished(StepOf(single));
  EXPECT_EQ(progress.str(), "Warning: Drifted.\nWarning: Again.\n");
  // This outcome is a temporary that is gone when the statement ends, so the closing line below
  // has to come from what the echo copied during the call. It has no warnings, and nothing is
  // written for it.
  echo.StepFinished(
      StepOf({Precision::Double, 150, {RoutineWithRatio("base copy", "control", 1.00049)}, {}}));
  // Routines with the role "control" are listed, in the order of their precision's routines; the
  // baseline and the candidate are left out. Ratios are rounded to five decimals, so 1.000012
  // reads 1.00001 and 0.9999 reads 0.99990.
  EXPECT_EQ(echo.ClosingLine(),
            "Controls (placement random): Single same 1.00001, base copy 0.99990; Double base copy 1.00049.");
}

TEST(ConsoleNotices, RepetitionsAreEchoedUnderTheirLine) {
  std::ostringstream progress;
  RepetitionEcho echo(progress);
  const std::vector<double> runtimes{2.0, 2.5, 2.25};
  const TimedRunOutcome run{"v", Precision::Double, 1000, runtimes, 2.25, 0.25, "0", "225"};
  echo.StepFinished({{}, &run});
  EXPECT_EQ(progress.str(),
            "    Repetitions: 3; minimum 2.000 s, median 2.250 s, maximum 2.500 s, MAD 11.11 % of the median\n");
}

// Writes down, in order, what a recorded pass asks of its front end and
// what the front end's observer is told.
class FrontEndLog final : public PassObserver {
 public:
  // The callbacks and the observer all point back to this log, so it must outlive the front end it
  // returns and must not be moved meanwhile. CheckTargets is left unset here; the test that needs
  // one adds it to its copy.
  RecordedPassFrontEnd FrontEnd() {
    return {.NoiseWarningsOnce =
                [this] {
                  Steps.push_back("warnings");
                  return std::vector<std::string>{"Noisy."};
                },
            .WritePlot =
                [this](const PassRecord& record, const std::string& fileName) {
                  Steps.push_back("plot " + fileName);
                  // No plot is drawn and no file made; the number of runs shows that the writer
                  // was given the filled record, not an empty one.
                  PlottedRuns = record.TimedRuns.size();
                },
            .Observer = this,
            .Appended = [this](const AppendedBlock& block) { Steps.push_back("appended " + block.ResultFile); },
            .Wrote = [this](const std::string& fileName) { Steps.push_back("wrote " + fileName); }};
  }
  // A step's detail may be of several types, and DetailAs gives null for those it does not hold. A
  // comparison's step matches neither type and adds nothing, which is why the steps expected of
  // Compare All hold no entry between the warnings and the append.
  void StepFinished(const PassStep& step) override {
    if (step.DetailAs<CheckOutcome>() != nullptr) Steps.push_back("check");
    if (step.DetailAs<TimedRunOutcome>() != nullptr) Steps.push_back("run");
  }

  // One list for callbacks and observer together: the order across the two is what the tests
  // compare.
  std::vector<std::string> Steps;
  std::size_t PlottedRuns = 0;
};

// Runs whole passes against a recording window, with result files and outputs in a temporary
// folder. The members are initialised in the order they are declared, so the folder has to stay
// above the session and the file names built from it.
class RecordedPassTest : public RecordingWindowTest {
 protected:
  nlohmann::json Document() const { return nlohmann::json::parse(ReadBytes(jsonFile)); }
  // Each told run or check, one per line of the report.
  std::vector<std::string> OnePerLine(const char* step) const {
    // Counts the lines the window has at the moment of the call, so it gives a useful answer only
    // after the pass has run.
    return std::vector<std::string>(window.ReportLines().size(), step);
  }

  TemporaryDirectory directory;
  // The names are positional: validation, benchmark, saved report, comparison, accuracy.
  ResultFileSession session{
      {directory.File("v.txt"), directory.File("b.txt"), directory.File("r.txt"), directory.File("c.txt"),
       directory.File("a.txt")}};
  const std::string jsonFile = directory.File("pass.json"), plotFile = directory.File("pass.png");
  // The JSON document, and the plot when named.
  static OutputFiles Outputs(const std::string& json, const std::string& plot = "") {
    // An empty plot name means that the option is not given at all, which differs from naming an
    // output with an empty file name.
    OutputFiles outputs;
    outputs.Name("--json", json);
    if (!plot.empty()) outputs.Name("--plot", plot);
    return outputs;
  }
  // The clock rate is not measured for the header.
  const ResultHeaderSource fixedSource{[] { return std::string("31/12/24"); }, [] { return std::string("23:59:58"); },
                                       [] { return ResultHeaderTexts{}; }};
  FrontEndLog log;
};

// The order matters to the user: warnings have to be seen before a long pass, and the result file
// is appended before the optional outputs are tried. "plot" is logged when the drawing is asked
// for and "wrote" when it has returned.
TEST_F(RecordedPassTest, BenchmarkAllWarnsBeforeItsRunsAndWritesTheDocumentAndThePlotAfterTheAppend) {
  const TimingOptions timing{1000, 2, 17, {}};
  RunAndRecordPass(window, session, {PassKind::BenchmarkAll, "tolmerin-cli", timing, Outputs(jsonFile, plotFile)},
                   log.FrontEnd(), fixedSource);
  std::vector<std::string> expected = {"warnings"};
  // One step per line of the report and not per repetition: with a repeat of 2, a run is still
  // told once, and its two runtimes appear inside the document.
  for (const std::string& run : OnePerLine("run")) expected.push_back(run);
  for (const std::string& step : {"appended " + session.Names.Benchmark, "wrote " + jsonFile, "plot " + plotFile,
                                  "wrote " + plotFile})
    expected.push_back(step);
  EXPECT_EQ(log.Steps, expected);
  EXPECT_EQ(log.PlottedRuns, window.ReportLines().size());
  EXPECT_FALSE(ReadBytes(session.Names.Benchmark).empty());

  const nlohmann::json document = Document();
  EXPECT_EQ(document["program"], "tolmerin-cli");
  EXPECT_EQ(document["pass"], "benchmark");
  EXPECT_EQ(document["options"], (nlohmann::json{{"repeat", 2}, {"seed", 17}, {"passes", 1000}, {"pin", nullptr}}));
  EXPECT_EQ(document["noiseWarnings"], nlohmann::json::array({"Noisy."}));
  ASSERT_EQ(document["timedRuns"].size(), window.ReportLines().size());
  for (const nlohmann::json& run : document["timedRuns"]) EXPECT_EQ(run["runtimes"].size(), 2u) << run["variant"];
  EXPECT_TRUE(document["checks"].empty());
  // Compare All's parts are its own.
  EXPECT_FALSE(document.contains("comparisons") || document["options"].contains("chunk"));
}

// The default pass count would take far too long here; 200 passes in chunks of 10 give few enough
// rounds to check the size of each list.
TEST_F(RecordedPassTest, CompareAllAppendsItsOwnFileAndItsDocumentHoldsEveryRoundAndChunk) {
  TimingOptions timing;
  timing.Passes = 200;
  timing.Chunk = 10;
  timing.Seed = 17;
  RunAndRecordPass(window, session, {PassKind::CompareAll, "tolmerin-cli", timing, Outputs(jsonFile, plotFile)},
                   log.FrontEnd(), fixedSource);
  EXPECT_EQ(log.Steps, (std::vector<std::string>{"warnings", "appended " + session.Names.Comparison,
                                                 "wrote " + jsonFile, "plot " + plotFile, "wrote " + plotFile}));
  const std::vector<std::string> lines = CrLfLines(ReadBytes(session.Names.Comparison));
  // A block in a result file is two header lines, the report's lines and an empty line that closes
  // it. The comparison with the report further down skips the same two lines in front and the one
  // at the end.
  ASSERT_EQ(lines.size(), 2 + window.ReportLines().size() + 1);
  // The first header line goes on with the rule for faster and slower, which starts at " Faster";
  // the part before it is compared exactly because the date and time come from the fixed source.
  EXPECT_EQ(lines[0].substr(0, lines[0].find(" Faster")),
            "[31/12/24 23:59:58] Running \"\" comparison version  with compiler settings: \"\".");
  EXPECT_TRUE(lines[0].ends_with(" interval. Placement random: each routine copied to a fresh 64-byte-aligned place "
                                 "of a 64 KiB arena for every block of rounds."))
      << lines[0];
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 2, lines.end() - 1), window.ReportLines());
  EXPECT_FALSE(std::filesystem::exists(session.Names.Benchmark));

  const nlohmann::json document = Document();
  EXPECT_EQ(document["pass"], "comparison");
  EXPECT_EQ(document["options"],
            (nlohmann::json{{"repeat", 1},
                             {"seed", 17},
                             {"passes", 200},
                             {"pin", nullptr},
                             {"chunk", 10},
                             {"placement", "random"}}));
  EXPECT_TRUE(document["timedRuns"].empty() && document["checks"].empty());
  const nlohmann::json& comparisons = document["comparisons"];
  ASSERT_EQ(comparisons.size(), std::size(AllPassPrecisions));
  EXPECT_EQ(comparisons[0]["precision"], "Single");
  for (const nlohmann::json& comparison : comparisons) {
    EXPECT_EQ(comparison["chunkPasses"], 10);
    ASSERT_EQ(comparison["routines"].size(), static_cast<std::size_t>(ComparedItemCount));
    // The baseline's copy comes last. It is the same code at another place, so its ratio shows the
    // noise of the method and its verdict is "identical code" rather than faster or slower.
    const nlohmann::json& copy = comparison["routines"].back();
    EXPECT_EQ(copy["variant"], std::string(BaselineVariant.Name) + " copy");
    EXPECT_EQ(copy["role"], "control");
    EXPECT_EQ(copy["verdict"], "identical code");
    // The baseline comes first and is measured against itself, hence a ratio of exactly 1.
    const nlohmann::json& baseline = comparison["routines"][0];
    EXPECT_EQ(baseline["role"], "baseline");
    EXPECT_EQ(baseline["ratio"], 1.0);
    EXPECT_EQ(baseline["verdict"], "reference");
    for (const nlohmann::json& routine : comparison["routines"]) {
      // 200 passes / (2 chunks * 10 passes) make 10 rounds. Each round adds one ratio and two
      // chunk times, so there are 10 ratios and 20 times; so short a pass also has 10 block
      // medians.
      EXPECT_EQ(routine["roundRatios"].size(), 10u) << routine["variant"];
      EXPECT_EQ(routine["chunkSeconds"].size(), 20u) << routine["variant"];
      EXPECT_EQ(routine["blockMedians"].size(), 10u) << routine["variant"];
      EXPECT_LE(routine["withinPass"]["low"], routine["ratio"]);
      EXPECT_LE(routine["ratio"], routine["withinPass"]["high"]);
    }
  }
}

// A validation measures no time, so the noise warnings are not even asked for: the steps start
// with the checks, and the document's list of warnings is empty.
TEST_F(RecordedPassTest, ValidateAllAsksForNoWarningsAndItsDocumentHoldsEveryCheck) {
  RunAndRecordPass(window, session, {PassKind::ValidateAll, "tolmerin", {}, Outputs(jsonFile)}, log.FrontEnd(),
                   fixedSource);
  std::vector<std::string> expected = OnePerLine("check");
  expected.push_back("appended " + session.Names.Validation);
  expected.push_back("wrote " + jsonFile);
  EXPECT_EQ(log.Steps, expected);
  const nlohmann::json document = Document();
  EXPECT_EQ(document["program"], "tolmerin");
  EXPECT_EQ(document["pass"], "validation");
  EXPECT_TRUE(document["noiseWarnings"].empty() && document["timedRuns"].empty());
  EXPECT_EQ(document["checks"].size(), window.ReportLines().size());
}

// Asked to stop during its last check, the pass keeps its lines and
// records nothing: no append, no document, no plot.
TEST_F(RecordedPassTest, APassStoppedDuringItsLastCheckRecordsNothing) {
  // One more than the number of checks, so the stop comes when the last check has already given
  // its line and been told to the observer. That is the latest moment before the append, where a
  // half-recorded pass would be easiest to cause.
  window.CancelAtQuestion = ValidateAllCheckCount + 1;
  EXPECT_THROW(RunAndRecordPass(window, session, {PassKind::ValidateAll, "tolmerin", {}, Outputs(jsonFile, plotFile)},
                                log.FrontEnd(), fixedSource),
               PassCancelled);
  EXPECT_EQ(window.ReportLines().size(), static_cast<std::size_t>(ValidateAllCheckCount));
  EXPECT_EQ(log.Steps, OnePerLine("check"));
  for (const std::string& file : {session.Names.Validation, jsonFile, plotFile})
    EXPECT_FALSE(std::filesystem::exists(file)) << file;
}

// The JSON document is aimed at the very file the pass would append to. The refusal must come
// before the first callback, so not even the warnings are asked for.
TEST_F(RecordedPassTest, AnOutputThatCannotBeWrittenStopsThePassBeforeItStarts) {
  try {
    RunAndRecordPass(window, session, {PassKind::BenchmarkAll, "tolmerin-cli", {}, Outputs(session.Names.Benchmark)},
                     log.FrontEnd(), fixedSource);
    ADD_FAILURE() << "a JSON document in the result file's place was no error";
  } catch (const std::invalid_argument& error) {
    EXPECT_EQ(error.what(), "--json \"" + session.Names.Benchmark +
                                "\" names a result file of the tool, whose history it would replace");
  }
  EXPECT_TRUE(log.Steps.empty());
  EXPECT_TRUE(window.ReportLines().empty());
  EXPECT_FALSE(std::filesystem::exists(session.Names.Benchmark));
}

// Any name of the result files' form is refused, whatever processor and
// version it names, before the pass: it would replace that file's history.
TEST_F(RecordedPassTest, AnOutputNamedAsAnyResultFileIsRefusedAndTheFileKept) {
  // Names with other versions and processors than the session's, whose own files are called v.txt,
  // b.txt and so on. The refusal can therefore come only from the form of the name, not from a
  // comparison with the session's files.
  const char* const resultFiles[] = {"ArcSin_2.5.1_Comparison_Dothan.txt", "ArcSin_2.4_Validation_Blended_SSE2.txt",
                                     "ArcSin_9.0_Benchmark_X.txt", "ArcSin_2.5.1_Accuracy_Pentium_M.txt"};
  // Goes through the table of writers, so an output added there is covered without a change here.
  for (const OutputWriterRow& output : OutputWriterRows()) {
    for (const char* name : resultFiles) {
      SCOPED_TRACE(std::string(output.Option) + " " + name);
      const std::string file = directory.File(name);
      WriteBytes(file, "kept");
      // A new pass for each name, with no other output, so the error can only be about the option
      // under test.
      RecordedPass pass{PassKind::ValidateAll, "tolmerin-cli", {}, {}};
      pass.Outputs.Name(output.Option, file);
      try {
        RunAndRecordPass(window, session, pass, log.FrontEnd(), fixedSource);
        ADD_FAILURE() << "no error";
      } catch (const std::invalid_argument& error) {
        EXPECT_EQ(error.what(), std::string(output.Option) + " \"" + file +
                                    "\" names a result file of the tool, whose history it would replace");
      }
      EXPECT_TRUE(window.ReportLines().empty());
      EXPECT_EQ(ReadBytes(file), "kept");
    }
  }
  // Names near the form are outputs like any other.
  for (const char* name : {"ArcSin_2.5.1_Comparison_Dothan.json", "ArcSin_Comparison.txt", "arcsin_1_Validation_X.txt"})
    EXPECT_NO_THROW(CheckOutputTarget({"--json", directory.File(name)}, {}, session.Names)) << name;
}

// The CSV of a record made by hand: the rows' own texts where a spreadsheet
// or a reader of RFC 4180 could misread them.
TEST(PassCsv, ARowPerResultRowUnderAHeaderOfEveryFigureQuotedWhereItMustBe) {
  // The rows have different figures, and their texts hold what needs care: a comma, quotes, a line
  // break, a tab, and first characters that a spreadsheet reads as a formula.
  PassRecord record{.Pass = PassKind::BenchmarkAll};
  record.Rows = {
      {"plain", Precision::Single, "timed run", {{"passes", std::uint64_t{5000000}}, {"median", 0.25}}, "", "a\tb"},
      {"=cmd", Precision::Double, "sweep", {{"maximum", 1e-300}}, "Passed", "1,5 \"quoted\"\r\nnext"},
      {"-x", Precision::Extended, "+k", {}, "@v", "-1"},
  };
  // The columns are the figures of all rows together, and a row leaves those it lacks empty:
  // "plain" has no maximum and no verdict, hence the three commas after 0.25. Quotes are doubled
  // inside a quoted field, and a tab alone needs no quoting. Kind and verdict get the apostrophe
  // just as variant and text do.
  EXPECT_EQ(PassCsvText(record),
            "variant,precision,kind,passes,median,maximum,verdict,text\r\n"
            "plain,Single,timed run,5000000,0.25,,,a\tb\r\n"
            "'=cmd,Double,sweep,,,1e-300,Passed,\"1,5 \"\"quoted\"\"\r\nnext\"\r\n"
            "'-x,Extended,'+k,,,,'@v,'-1\r\n");
  // Without rows there are no figures to name, but the header with the fixed columns is still
  // written.
  EXPECT_EQ(PassCsvText({.Pass = PassKind::ValidateAll}), "variant,precision,kind,verdict,text\r\n");
}

// The summary's TSV and the pass's CSV guard their texts alike.
TEST(PassCsv, OnlyATextThatStartsAsAFormulaIsMadeText) {
  // Only the first character counts. A sign further on or after a space is left alone, and a text
  // that already begins with an apostrophe does not get a second one.
  for (const char* formula : {"=1", "+1", "-1", "@A1"}) EXPECT_EQ(SpreadsheetText(formula), std::string("'") + formula);
  for (const char* text : {"", "1", "a=1", " =1", "'=1"}) EXPECT_EQ(SpreadsheetText(text), text);
}

// Each writer's option is a row of the options' table that both programs'
// passes take.
TEST(OutputTargets, EveryOutputWriterIsNamedByAnOptionOfBothPrograms) {
  for (const OutputWriterRow& output : OutputWriterRows()) {
    const ProgramOption* option = OptionNamed(output.Option);
    // Must end the test on null, since the lines below read through the pointer.
    ASSERT_NE(option, nullptr) << output.Option;
    EXPECT_EQ(option->Name, output.Option);
    EXPECT_EQ(option->Programs, TakenBy::Both) << output.Option;
  }
}

TEST(OutputTargets, TwoOutputsNamingOneFileAreRefusedByBothOptions) {
  TemporaryDirectory directory;
  const std::string file = directory.File("s.out");
  // The second name is spelled differently, with "/./" in the middle, but leads to the same file.
  // Neither file exists yet, so the check cannot depend on opening them and has to compare where
  // the paths lead.
  const OutputTarget outputs[] = {{"--json", file}, {"--html", directory.File(".") + "/s.out"}};
  // An output is compared with those before it in the list. The first has none, so it passes, and
  // the clash is reported once, at the later output.
  EXPECT_NO_THROW(CheckOutputIsNoEarlierOne(outputs[0], outputs));
  try {
    CheckOutputIsNoEarlierOne(outputs[1], outputs);
    ADD_FAILURE() << "no error";
  } catch (const std::invalid_argument& error) {
    // The earlier option is named first, and the file is quoted as that option spelled it.
    EXPECT_EQ(error.what(), "--json and --html name the same file \"" + file + "\"");
  }
  const OutputTarget other[] = {{"--json", file}, {"--html", directory.File("s.html")}};
  EXPECT_NO_THROW(CheckOutputIsNoEarlierOne(other[1], other));
}

// The names are UTF-8 texts: on Windows, read in the system's code page,
// "../Résultats/..." leads nowhere and passes for another file than the one
// the working folder holds. The saved report's name is not of the result
// files' form: only the path tells that it is the tool's.
TEST(OutputTargets, AResultFileReachedThroughAFolderOfAnyNameIsRefused) {
  TemporaryDirectory directory;
  const std::string folder = directory.File("Résultats");
  std::filesystem::create_directory(PathFromUtf8(folder));
  // Declared after the temporary folder, so it is destroyed before the folder that contains the
  // working folder.
  const ScopedWorkingDirectory inside(PathFromUtf8(folder));
  // The names are relative and count from the working folder, while the outputs below reach the
  // same files through the parent folder or by a full path.
  const ResultFileNames names{"v.txt", "b.txt", "Saved report.txt", "c.txt", "a.txt"};
  WriteBytes("v.txt", "kept");
  for (const std::string& output : {std::string("../Résultats/v.txt"), folder + "/v.txt",
                                    std::string("../Résultats/Saved report.txt")})
    EXPECT_THROW(CheckOutputTarget({"--json", output}, {}, names), std::invalid_argument) << output;
  // The folder itself is no reason to refuse: another file beside the result files is accepted.
  EXPECT_NO_THROW(CheckOutputTarget({"--json", "../Résultats/pass.json"}, {}, names));
  EXPECT_EQ(ReadBytes("v.txt"), "kept");
}

// The front end's own check of the targets comes after the writers' and
// before anything is cleared or run.
TEST_F(RecordedPassTest, TheFrontEndsCheckOfTheTargetsStopsThePassBeforeAFileIsCleared) {
  // The benchmark's file belongs to another pass than the one asked for, so a change to it could
  // come only from clearing and not from this pass's own append.
  WriteBytes(session.Names.Benchmark, "kept");
  RecordedPassFrontEnd frontEnd = log.FrontEnd();
  PassTargets checked;
  // Keeps a copy of the targets for the checks below and then refuses. The exception has to reach
  // the caller with its own type, so it is no invalid_argument, which the writers' own checks
  // throw.
  frontEnd.CheckTargets = [&checked](const PassTargets& targets) {
    checked = targets;
    throw std::runtime_error("refused");
  };
  EXPECT_THROW(RunAndRecordPass(window, session, {PassKind::ValidateAll, "tolmerin-cli", {}, Outputs(jsonFile, plotFile), true},
                                frontEnd, fixedSource),
               std::runtime_error);
  EXPECT_EQ(checked.ResultFile, session.Names.Validation);
  ASSERT_EQ(checked.Outputs.size(), 2u);
  // The outputs arrive in the order they were named, the document before the plot.
  EXPECT_EQ(checked.Outputs[0].File, jsonFile);
  EXPECT_EQ(checked.Outputs[1].File, plotFile);
  EXPECT_TRUE(log.Steps.empty() && window.ReportLines().empty());
  EXPECT_EQ(ReadBytes(session.Names.Benchmark), "kept");
}

// Whatever a pass's row and whichever of its writers' targets cannot be
// written: the pass does not start, and no result file is cleared.
TEST_F(RecordedPassTest, EveryPassChecksEveryWritersTargetBeforeItStartsOrClearsAFile) {
  // The folder "missing" is not created, so no file can be opened there.
  const std::string unwritable = directory.File("missing/output");
  const std::string* const clearable[] = {&session.Names.Validation, &session.Names.Benchmark,
                                          &session.Names.Comparison};
  for (const PassRow& row : PassRows()) {
    // Pairs each target's name, for the failure message, with a step that makes just that target
    // unwritable. The result file is reached through the row's pointer to a member of the names,
    // so the same step serves whichever file the pass appends to.
    std::vector<std::pair<std::string, std::function<void(ResultFileSession&, RecordedPass&)>>> targets = {
        {"result file", [&](ResultFileSession& files, RecordedPass&) { files.Names.*row.ResultFile = unwritable; }}};
    for (const OutputWriterRow& output : OutputWriterRows())
      targets.emplace_back(output.Option,
                           [&](ResultFileSession&, RecordedPass& pass) { pass.Outputs.Name(output.Option, unwritable); });
    for (const auto& [target, makeUnwritable] : targets) {
      SCOPED_TRACE(std::string(OptionSetting(row.Chosen).Name) + ", " + target);
      // Written anew for each case, so that a file cleared in one case cannot hide or cause a
      // failure in the next.
      for (const std::string* file : clearable) WriteBytes(*file, "kept");
      // The step changes the names in a copy; the session keeps the good ones for the cases that
      // follow.
      ResultFileSession asked = session;
      RecordedPass pass{row.Kind, "tolmerin-cli", {}, Outputs(jsonFile, plotFile), true};
      makeUnwritable(asked, pass);
      bool ran = false;
      // Takes the place of the real pass and just notes that it was started, which keeps the many
      // combinations quick.
      const PassEngine engine = [&](PassObserver*, PassRecord&) {
        ran = true;
        return PassRun{};
      };
      try {
        RecordPass(asked, pass, log.FrontEnd(), engine, fixedSource);
        ADD_FAILURE() << "an output in a missing folder was no error";
      } catch (const std::exception& error) {
        // The type and wording of the error may differ between targets, but it has to name the
        // path, or the user could not tell which output is at fault.
        EXPECT_NE(std::string(error.what()).find(unwritable), std::string::npos) << error.what();
      }
      EXPECT_FALSE(ran);
      EXPECT_TRUE(log.Steps.empty());
      for (const std::string* file : clearable) EXPECT_EQ(ReadBytes(*file), "kept") << *file;
    }
  }
}

// The CSV holds a row per line of the report, its figures those of the
// JSON document.
TEST_F(RecordedPassTest, CompareAllsCsvHoldsARowPerLineWithTheDocumentsFigures) {
  TimingOptions timing;
  timing.Passes = 200;
  timing.Chunk = 10;
  OutputFiles outputs = Outputs(jsonFile);
  const std::string csvFile = directory.File("pass.csv");
  outputs.Name("--csv", csvFile);
  RunAndRecordPass(window, session, {PassKind::CompareAll, "tolmerin-cli", timing, outputs}, log.FrontEnd(),
                   fixedSource);
  // The CSV is written after the document, so it is the last step told.
  EXPECT_EQ(log.Steps.back(), "wrote " + csvFile);
  const std::vector<std::string> lines = CrLfLines(ReadBytes(csvFile));
  ASSERT_EQ(lines.size(), 1 + window.ReportLines().size());
  EXPECT_EQ(lines.front(),
            "variant,precision,kind,ratio,withinPass.low,withinPass.high,betweenBlocks.low,betweenBlocks.high,verdict,"
            "text");
  std::vector<std::string> expected;
  const nlohmann::json document = Document();
  for (const nlohmann::json& comparison : document["comparisons"])
    for (const nlohmann::json& routine : comparison["routines"]) {
      // Builds the start of each CSV row from the document. dump() gives a number's text as JSON
      // writes it, so the CSV must print the same digits, not merely a close value.
      std::string row = routine["variant"].get<std::string>() + "," + comparison["precision"].get<std::string>() +
                        "," + routine["role"].get<std::string>() + "," + routine["ratio"].dump();
      for (const char* interval : {"withinPass", "betweenBlocks"})
        row += "," + routine[interval]["low"].dump() + "," + routine[interval]["high"].dump();
      // The comma ends the verdict's field, so what remains of the line after this start is the
      // text column alone.
      expected.push_back(row + "," + routine["verdict"].get<std::string>() + ",");
    }
  // Together with the count of lines above, this keeps the index into the CSV's lines within range
  // in the loop below.
  ASSERT_EQ(expected.size(), window.ReportLines().size());
  // In the order the pass made them; the report keeps its own order.
  std::vector<std::string> texts;
  for (std::size_t at = 0; at < expected.size(); ++at) {
    // Has to end the test when it fails: the next line cuts the text off at the length of the
    // expected start, which makes sense only if the line begins with it.
    ASSERT_TRUE(lines[1 + at].starts_with(expected[at])) << lines[1 + at] << "\n" << expected[at];
    texts.push_back(lines[1 + at].substr(expected[at].size()));
  }
  std::vector<std::string> reportLines = window.ReportLines();
  std::ranges::sort(texts);
  std::ranges::sort(reportLines);
  // Compared as sorted lists, a line that is missing, doubled or changed still shows. It also
  // means that these report lines go into the CSV without quotes or an added apostrophe.
  EXPECT_EQ(texts, reportLines);
}

// Without the check the later writer would replace the earlier one's file without a word. It comes
// before the pass, so no time is spent on results that would be lost.
TEST_F(RecordedPassTest, TheCsvAndAnotherOutputNamingOneFileAreRefusedBeforeThePass) {
  OutputFiles outputs = Outputs(jsonFile);
  outputs.Name("--csv", jsonFile);
  try {
    RunAndRecordPass(window, session, {PassKind::ValidateAll, "tolmerin-cli", {}, outputs}, log.FrontEnd(),
                     fixedSource);
    ADD_FAILURE() << "no error";
  } catch (const std::invalid_argument& error) {
    EXPECT_EQ(error.what(), "--json and --csv name the same file \"" + jsonFile + "\"");
  }
  EXPECT_TRUE(log.Steps.empty() && window.ReportLines().empty());
}

// The accuracy pass's record comes from its engine, not from an observer:
// its writers get the report the engine returned and the record it filled.
TEST_F(RecordedPassTest, APassEngineFillsTheRecordItsWritersGet) {
  // Does not touch the observer, so the log gets no step between start and append, and what the
  // document holds can come only from the record filled here.
  const PassEngine engine = [](PassObserver*, PassRecord& record) {
    record.Accuracy = {"grid", 0, {}};
    return PassRun{{"first line", "second line"}, {}};
  };
  // Calls RecordPass directly, with the engine in place of a window's pass. No "warnings" step is
  // expected below: this pass does not ask for them.
  RecordPass(session, {PassKind::Accuracy, "tolmerin-cli", {}, Outputs(jsonFile)}, log.FrontEnd(), engine, fixedSource);
  EXPECT_EQ(log.Steps, (std::vector<std::string>{"appended " + session.Names.Accuracy, "wrote " + jsonFile}));
  // The two header lines have empty quotes where the fixed source gives no texts; then come the
  // engine's lines, unchanged and in order, and the empty line that closes a block.
  const std::vector<std::string> block = {
      "[31/12/24 23:59:58] Running \"\" accuracy version  with compiler settings: \"\".", "OS: \"\". CPU :\" / \".",
      "first line", "second line", ""};
  EXPECT_EQ(CrLfLines(ReadBytes(session.Names.Accuracy)), block);
  const nlohmann::json document = Document();
  EXPECT_EQ(document["pass"], "accuracy");
  EXPECT_EQ(document["accuracy"]["inputSet"], "grid");
}

}  // namespace
