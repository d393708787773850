/*
 * Checks the result files that passes leave behind, from their names and header lines to the exact
 * bytes on disk. A block is two header lines, the lines of the pane and an empty line, each ended
 * by CR LF; FixedBlock builds the expected bytes, which are compared with the whole file. Date,
 * time and texts mostly come from a ResultHeaderSource made of fixed functions, so the result
 * depends on neither clock nor machine. The last group runs whole passes on a RecordingWindow and
 * compares the file with the lines that window reports.
 */
#include "AllPasses.h"
#if !defined(_WIN32)
#include "FileSizeLimit.h"
#endif
#include "FileTestSupport.h"
#include "RecordingWindow.h"
#include "ReportOrdering.h"
#include "ResultFiles.h"
#include "TimedPassPlan.h"
#include "Validation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <regex>
#include <string>
#include <vector>

namespace {

using namespace std::string_literals;
namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// ---- Names and header lines

struct FileNameCase {
  const char* Version;
  const char* Label;
  // Filled by position in the order Validation, Benchmark, Results, Comparison, Accuracy, so a
  // reordering of the struct's fields would mix up the rows.
  ResultFileNames Names;
};

// The rows cover a label with spaces and parentheses and a version with two-digit parts; both go
// into the name unchanged.
TEST(ResultFileNames, CarryVersionAndLabelAsTheyAre) {
  const FileNameCase cases[] = {
      {"2.5.1", "Blended_SSE2_Intel_F6_M13",
       {"ArcSin_2.5.1_Validation_Blended_SSE2_Intel_F6_M13.txt", "ArcSin_2.5.1_Benchmark_Blended_SSE2_Intel_F6_M13.txt",
        "ArcSin_2.5.1_Results_Blended_SSE2_Intel_F6_M13.txt", "ArcSin_2.5.1_Comparison_Blended_SSE2_Intel_F6_M13.txt",
        "ArcSin_2.5.1_Accuracy_Blended_SSE2_Intel_F6_M13.txt"}},
      {"2.5.1", "Dothan",
       {"ArcSin_2.5.1_Validation_Dothan.txt", "ArcSin_2.5.1_Benchmark_Dothan.txt", "ArcSin_2.5.1_Results_Dothan.txt",
        "ArcSin_2.5.1_Comparison_Dothan.txt", "ArcSin_2.5.1_Accuracy_Dothan.txt"}},
      {"10.0.12", "Blended_IA32_Centaur (VIA)_F6_M10",
       {"ArcSin_10.0.12_Validation_Blended_IA32_Centaur (VIA)_F6_M10.txt",
        "ArcSin_10.0.12_Benchmark_Blended_IA32_Centaur (VIA)_F6_M10.txt",
        "ArcSin_10.0.12_Results_Blended_IA32_Centaur (VIA)_F6_M10.txt",
        "ArcSin_10.0.12_Comparison_Blended_IA32_Centaur (VIA)_F6_M10.txt",
        "ArcSin_10.0.12_Accuracy_Blended_IA32_Centaur (VIA)_F6_M10.txt"}},
  };
  for (const FileNameCase& row : cases) {
    // Compared field by field, so a failure shows which of the names is wrong.
    const ResultFileNames names = FormatResultFileNames(row.Version, row.Label);
    EXPECT_EQ(names.Validation, row.Names.Validation);
    EXPECT_EQ(names.Benchmark, row.Names.Benchmark);
    EXPECT_EQ(names.Results, row.Names.Results);
    EXPECT_EQ(names.Comparison, row.Names.Comparison);
    EXPECT_EQ(names.Accuracy, row.Names.Accuracy);
  }
}

// Texts with a percent sign and quotes of their own, which go in unchanged.
const ResultHeaderTexts FixedTexts{"tolmerin-cli",
                                   "2.5.1",
                                   "R- Q- O+",
                                   "Debian GNU/Linux 12 (bookworm) (Linux.6.1.0) x86_64",
                                   "Intel(R) Core(TM)2 CPU \"T7200\" 100% @ 2.00GHz, 1995 MHz",
                                   "Intel MMX SSE SSE2 SSE3"};

// The expected lines are written out in full and not built from FixedTexts, so a change to those
// texts has to be made here as well.
const std::string FixedValidationLine =
    "[31/12/24 23:59:58] Running \"tolmerin-cli\" validation version 2.5.1 with compiler settings: \"R- Q- O+\".";
const std::string FixedBenchmarkLine =
    "[31/12/24 23:59:58] Running \"tolmerin-cli\" benchmark version 2.5.1 with compiler settings: \"R- Q- O+\".";
// Processor and features share one pair of quotes with a slash between them. The quotes around
// T7200 are neither escaped nor doubled, so the line cannot be split at its quotes.
const std::string FixedSystemLine =
    "OS: \"Debian GNU/Linux 12 (bookworm) (Linux.6.1.0) x86_64\". "
    "CPU :\"Intel(R) Core(TM)2 CPU \"T7200\" 100% @ 2.00GHz, 1995 MHz / Intel MMX SSE SSE2 SSE3\".";

TEST(ResultHeaderLines, FillTheFormatsInOrder) {
  EXPECT_EQ(RunningHeaderLine(ResultHeader::Validation, "31/12/24", "23:59:58", FixedTexts), FixedValidationLine);
  EXPECT_EQ(RunningHeaderLine(ResultHeader::Benchmark, "31/12/24", "23:59:58", FixedTexts), FixedBenchmarkLine);
  EXPECT_EQ(RunningHeaderLine(ResultHeader::Accuracy, "31/12/24", "23:59:58", FixedTexts),
            "[31/12/24 23:59:58] Running \"tolmerin-cli\" accuracy version 2.5.1 with compiler settings: \"R- Q- O+\".");
  // Of the four kinds, the comparison header alone goes on after the settings, with the rule for
  // its verdicts. The 0.30 % is part of the expected text, so a change to that sentence must be
  // made here too.
  EXPECT_EQ(RunningHeaderLine(ResultHeader::Comparison, "31/12/24", "23:59:58", FixedTexts),
            "[31/12/24 23:59:58] Running \"tolmerin-cli\" comparison version 2.5.1 with compiler settings: \"R- Q- O+\". "
            "Faster or slower only for a ratio more than 0.30 % from 1 and beyond its identical-code control and its "
            "between-blocks interval.");
  EXPECT_EQ(SystemHeaderLine(FixedTexts), FixedSystemLine);
  // Four quotes of the formats' own in each line, around empty texts.
  const ResultHeaderTexts empty{};
  // The formats' own spaces remain around empty texts: one between date and time, and two in a row
  // where the version would stand.
  EXPECT_EQ(RunningHeaderLine(ResultHeader::Validation, "", "", empty),
            "[ ] Running \"\" validation version  with compiler settings: \"\".");
  EXPECT_EQ(SystemHeaderLine(empty), "OS: \"\". CPU :\" / \".");
}

// A CR in the system's name would split the block when the file is read as
// lines; a terminal control would act when the file is shown.
TEST(ResultHeaderLines, ShowControlCharactersOfTheirTextsEscaped) {
  ResultHeaderTexts texts = FixedTexts;
  texts.OperatingSystem = "Debian\r GNU/Linux\n12";
  texts.Processor = "\x1b[31mred\x1b[0m";
  texts.ProgramFileName = "tolmerin\tcli";
  // A control character becomes \x and two lower-case hex digits: CR gives \x0d, LF \x0a and
  // escape \x1b. The printable rest of a terminal sequence, such as [31m, stays as it is.
  EXPECT_EQ(SystemHeaderLine(texts),
            "OS: \"Debian\\x0d GNU/Linux\\x0a12\". CPU :\"\\x1b[31mred\\x1b[0m / Intel MMX SSE SSE2 SSE3\".");
  // The program's name goes through the same escaping in the other header line, where its tab
  // becomes \x09.
  EXPECT_EQ(RunningHeaderLine(ResultHeader::Validation, "31/12/24", "23:59:58", texts),
            "[31/12/24 23:59:58] Running \"tolmerin\\x09cli\" validation version 2.5.1 with compiler settings: "
            "\"R- Q- O+\".");
}

// ---- Appending

// Every byte value, line breaks of each kind and zeros among them.
std::string AnyBytes(std::size_t size) {
  // The fixed seed gives the same bytes in each run and with each library, since the standard lays
  // down the sequence of mt19937. Taking the low byte keeps that, whereas a library's distribution
  // may differ.
  std::mt19937 generator(7);
  std::string bytes(size, '\0');
  for (char& byte : bytes) byte = static_cast<char>(generator() & 0xFF);
  return bytes;
}

// The block a fixed header gives: header lines, pane lines, an empty line,
// each ending with CR LF.
std::string FixedBlock(const std::string& runningLine, const Lines& paneLines) {
  // The second line is FixedSystemLine in each case, so this fits only headers made from
  // FixedTexts.
  std::string block = runningLine + "\r\n" + FixedSystemLine + "\r\n";
  for (const std::string& line : paneLines) block += line + "\r\n";
  return block + "\r\n";
}

// Gives each test a new directory, a path for the result file in it and a header source that notes
// what is read from it. GoogleTest builds a new fixture for each test, so neither files nor the
// list of reads carry over.
class ResultFileAppend : public testing::Test {
 protected:
  void Append(ResultHeader header, const Lines& paneLines) {
    AppendResultBlock(file, ResultBlockHeader(header, fixedSource), paneLines);
  }

  // Must be declared before file, whose initialiser calls it; members are initialised in the order
  // of declaration.
  TemporaryDirectory directory;
  const std::string file = directory.File("ArcSin_2.5.1_Validation_Dothan.txt");
  std::vector<std::string> reads;  // which texts the header read, in order
  // The functions capture this and write to reads, so the source must not be used after the
  // fixture is gone.
  const ResultHeaderSource fixedSource{[this] { reads.push_back("date"); return "31/12/24"s; },
                                       [this] { reads.push_back("time"); return "23:59:58"s; },
                                       [this] { reads.push_back("texts"); return FixedTexts; }};
  // The tabs and the decimal comma have to reach the file unchanged.
  const Lines pane{"ArcSin_RTL_IA32_1\tSingle\tPassed\tMaxError : 1,500E-0008", "second\tline"};
};

TEST_F(ResultFileAppend, AFreshFileGetsOneBlock) {
  Append(ResultHeader::Validation, pane);
  EXPECT_EQ(ReadBytes(file), FixedBlock(FixedValidationLine, pane));
  // Equality with the full list shows that each of the three is read exactly once, and the date
  // before the time.
  EXPECT_EQ(reads, (std::vector<std::string>{"date", "time", "texts"}));
  // The folder holds the result file alone, so the append leaves no helper file behind.
  EXPECT_EQ(FolderEntries(directory.Path()), Lines{"ArcSin_2.5.1_Validation_Dothan.txt"});
}

TEST_F(ResultFileAppend, ASecondBlockFollowsTheFirst) {
  Append(ResultHeader::Validation, pane);
  // Another kind of header in the same file shows that each block carries its own, and that
  // nothing stands between blocks but the empty line that ends the first.
  Append(ResultHeader::Benchmark, {"third"});
  EXPECT_EQ(ReadBytes(file), FixedBlock(FixedValidationLine, pane) + FixedBlock(FixedBenchmarkLine, {"third"}));
}

TEST_F(ResultFileAppend, AnEmptyPaneGivesTheHeaderAndTheEmptyLine) {
  Append(ResultHeader::Validation, {});
  // The first of the two closing CR LF pairs ends the system line, the second is the empty line.
  EXPECT_EQ(ReadBytes(file), FixedValidationLine + "\r\n" + FixedSystemLine + "\r\n\r\n");
}

// The old bytes are never rewritten: whatever their line breaks, they are
// a byte-for-byte prefix of the file after the append.
TEST_F(ResultFileAppend, OldBytesOfAnyKindStayAsTheyAre) {
  struct Case {
    std::string Old;
    // True where the old bytes end in neither CR nor LF: the append then writes a CR LF first, so
    // the header does not continue an unfinished old line.
    bool BreakFirst;
  };
  // The s suffix is needed for the text that starts with a zero byte, which would be empty as a
  // plain C string. The last row is 3,000,001 bytes long and ends in LF, so it gets no extra
  // break.
  const Case cases[] = {{"old\nlines\n", false},  {"old\rlines\r", false}, {"old\n\rlines\n\r", false},
                        {"old\r\nlines", true},   {"\0\xff\x1b[K"s, true}, {AnyBytes(3'000'000) + "\n", false}};
  for (const Case& row : cases) {
    // Shows only the first 20 bytes, so the large row does not flood the output.
    SCOPED_TRACE(testing::PrintToString(row.Old.substr(0, 20)));
    // Each row puts its own old bytes in place, so no row builds on the block appended for the one
    // before.
    WriteBytes(file, row.Old);
    Append(ResultHeader::Validation, pane);
    EXPECT_EQ(ReadBytes(file), row.Old + (row.BreakFirst ? "\r\n" : "") + FixedBlock(FixedValidationLine, pane));
  }
}

// Windows has no file-size limit to make a write fail.
#if !defined(_WIN32)
TEST_F(ResultFileAppend, AWriteThatFailsLeavesTheOldFile) {
  const std::string old = FixedBlock(FixedValidationLine, pane);
  WriteBytes(file, old);
  // 2000 lines of 100 characters and a CR LF make 204,000 bytes, far over the limit of 50,000,
  // while the old block is well under it. The append therefore fails on the new bytes.
  const Lines longPane(2000, std::string(100, 'x'));
  try {
    // Destroyed before the handler runs, so the checks in the handler and after it are made
    // outside its scope.
    ScopedFileSizeLimit limit(50'000);
    Append(ResultHeader::Validation, longPane);
    FAIL() << "wrote past the size limit";
  } catch (const FileError& error) {
    EXPECT_EQ(error.what(), "Cannot write file \"" + file + "\". File too large");
  }
  // Whatever part of the new block was written must be gone again: the old bytes are compared in
  // full, and no second file may remain.
  EXPECT_EQ(ReadBytes(file), old);
  EXPECT_EQ(FolderEntries(directory.Path()), Lines{"ArcSin_2.5.1_Validation_Dothan.txt"});
}
#endif

TEST_F(ResultFileAppend, AFolderGoneSinceTheLastRunIsAnErrorAndIsNotMadeAgain) {
  // A folder of its own inside the temporary one can be removed without touching the fixture's
  // directory.
  const fs::path folder = directory.Path() / "results";
  fs::create_directory(folder);
  const std::string inFolder = (folder / "ArcSin_2.5.1_Validation_Dothan.txt").string();
  // This append has to succeed, so that the later failure is due to the missing folder and not to
  // the path.
  AppendResultBlock(inFolder, ResultBlockHeader(ResultHeader::Validation, fixedSource), pane);
  fs::remove_all(folder);
  try {
    AppendResultBlock(inFolder, ResultBlockHeader(ResultHeader::Validation, fixedSource), pane);
    FAIL() << "appended to a file in a folder that is gone";
  } catch (const FileError& error) {
    EXPECT_EQ(error.what(), "Cannot append to file \"" + inFolder + "\". " + MissingFolderReason());
  }
  // The failed append must not have created the folder on its way to the error.
  EXPECT_FALSE(fs::exists(folder));
}

// Windows writes the user's regional settings whatever the C locale is.
#if !defined(_WIN32)
struct LocaleHeaderCase {
  const char* Locale;
  // A regular expression for the text between the square brackets, without the brackets. The C
  // locale expects the form 31/12/24, de_DE the form 31.12.2024.
  const char* DateAndTimePattern;
};

class ResultHeaderClock : public testing::TestWithParam<LocaleHeaderCase> {};

TEST_P(ResultHeaderClock, WritesDateAndTimeAsTheLocaleDoes) {
  // Has to stand before the header is built, and lasts to the end of the test.
  const ScopedLocale locale(GetParam().Locale);
  // A machine without this locale skips the row, since the form to be tested cannot be produced
  // there.
  if (!locale.Installed()) GTEST_SKIP() << GetParam().Locale << " is not installed";
  TemporaryDirectory directory;
  // Only the texts are replaced. Date and time stay as the source provides them by default, so the
  // check is for their form and not for a value.
  ResultHeaderSource source;
  source.Texts = [] { return FixedTexts; };
  AppendResultBlock(directory.File("result.txt"), ResultBlockHeader(ResultHeader::Validation, source), {});
  const std::string written = ReadBytes(directory.File("result.txt"));
  // The line is cut before its CR LF because regex_match must cover the whole text and the dot
  // does not match CR or LF.
  const std::string firstLine = written.substr(0, written.find("\r\n"));
  const std::string pattern = "\\[" + std::string(GetParam().DateAndTimePattern) + "\\] Running .*";
  EXPECT_TRUE(std::regex_match(firstLine, std::regex(pattern))) << firstLine;
}

INSTANTIATE_TEST_SUITE_P(Locales, ResultHeaderClock,
                         testing::Values(LocaleHeaderCase{"C", R"(\d\d/\d\d/\d\d \d\d:\d\d:\d\d)"},
                                         LocaleHeaderCase{"de_DE.UTF-8", R"(\d\d\.\d\d\.\d{4} \d\d:\d\d:\d\d)"}),
                         [](const auto& row) { return std::string(row.index == 0 ? "C" : "de_DE"); });
#endif

TEST(SaveReport, WritesThePaneAloneInPlaceOfTheFile) {
  TemporaryDirectory directory;
  const std::string file = directory.File("report.txt");
  // The old text has 25 bytes and the new one 17, so a file that was overwritten but not shortened
  // would show the rest of the old one.
  WriteBytes(file, "an older and longer text\n");
  SaveReport(file, {"one\tline", "", "two"});
  // No header and no closing empty line here: the empty line in the middle is the pane's own
  // second line.
  EXPECT_EQ(ReadBytes(file), "one\tline\r\n\r\ntwo\r\n");
}

// ---- The passes that end with the file

class AllPassesRecord : public RecordingWindowTest {
 protected:
  // The passes write real files, so each test gets a folder of its own for them.
  TemporaryDirectory directory;
  ResultHeaderSource fixedSource{[] { return "31/12/24"s; }, [] { return "23:59:58"s; }, [] { return FixedTexts; }};
  // Warns of nothing; no plot is asked of it.
  const RecordedPassFrontEnd quiet{.NoiseWarningsOnce = [] { return Lines{}; }, .WritePlot = {}};
};

TEST_F(AllPassesRecord, ValidateAllAppendsItsReportToTheValidationFileHere) {
  ResultFileSession session{FormatResultFileNames("2.5.1", "Dothan")};
  {
    // The session's names are bare file names, so the block lands in the current folder, which is
    // the temporary one only within this scope.
    const ScopedWorkingDirectory here(directory.Path());
    RunAndRecordPass(window, session, {PassKind::ValidateAll, "tolmerin", {}, {}}, quiet, fixedSource);
  }
  // Checked before the file is compared, because file and report would also agree if the pass had
  // stopped early and both were short.
  ASSERT_EQ(window.ReportLines().size(), static_cast<std::size_t>(ValidateAllCheckCount));
  EXPECT_EQ(ReadBytes(directory.File("ArcSin_2.5.1_Validation_Dothan.txt")),
            FixedBlock(FixedValidationLine, window.ReportLines()));
  // A validation pass must not touch the benchmark's file.
  EXPECT_FALSE(fs::exists(directory.File("ArcSin_2.5.1_Benchmark_Dothan.txt")));
}

// The block holds the whole report the window shows: a line shown before
// the pass too, ordered with the pass's own.
TEST_F(AllPassesRecord, BenchmarkAllAppendsTheWholeReportToTheBenchmarkFile) {
  // Few passes: only what reaches the file counts here.
  ResultFileSession session{
      {directory.File("validation.txt"), directory.File("benchmark.txt"), "", directory.File("comparison.txt"), ""}};
  const TimingOptions fewPasses{1000, 1, DefaultShuffleSeed, {}};
  const std::string earlier = "ArcSin_RTL_IA32_1\tSingle\t250";
  // Added as a structured line with its precision and value, so the report can order it among the
  // pass's own. It must read exactly like the text in earlier, which is looked for below.
  LiveReport(window).Add(TimedRunReportLine("ArcSin_RTL_IA32_1", Precision::Single, 250, "250"));
  RunAndRecordPass(window, session, {PassKind::BenchmarkAll, "tolmerin", fewPasses, {}}, quiet, fixedSource);
  // One line for each run and the one added before. The stop matters, since back() on an empty
  // report would be undefined.
  ASSERT_EQ(window.ReportLines().size(), BenchmarkAllRunCount + 1u);
  // The slowest of the Single lines: the last of the report.
  EXPECT_EQ(window.ReportLines().back(), earlier);
  EXPECT_EQ(ReadBytes(session.Names.Benchmark), FixedBlock(FixedBenchmarkLine, window.ReportLines()));
  EXPECT_FALSE(fs::exists(session.Names.Validation));
}

TEST_F(AllPassesRecord, ClearingDeletesThePassFilesOnly) {
  const ResultFileNames names{directory.File("v.txt"), directory.File("b.txt"), directory.File("r.txt"),
                              directory.File("c.txt"), directory.File("a.txt")};
  // The results file is written too, to show that clearing leaves it alone. The accuracy file is
  // not made, so the test says nothing about its deletion.
  for (const std::string* name : {&names.Validation, &names.Benchmark, &names.Results, &names.Comparison})
    WriteBytes(*name, "x");
  ClearResultFiles(names);
  EXPECT_FALSE(fs::exists(names.Validation));
  EXPECT_FALSE(fs::exists(names.Benchmark));
  EXPECT_FALSE(fs::exists(names.Comparison));
  EXPECT_TRUE(fs::exists(names.Results));
  // Nothing to delete is no error; what cannot be deleted is, after the
  // others were deleted.
  ClearResultFiles(names);
  // A folder under the validation file's name cannot be deleted as a file. The other two are
  // written again, so their absence afterwards shows that clearing went on past the failure and
  // reported it at the end.
  fs::create_directory(names.Validation);
  WriteBytes(names.Benchmark, "x");
  WriteBytes(names.Comparison, "x");
  try {
    ClearResultFiles(names);
    // Unlike FAIL, this does not leave the test, so the checks after the handler still run.
    ADD_FAILURE() << "a folder in a result file's place was no error";
  } catch (const std::runtime_error& error) {
    EXPECT_EQ(error.what(), "Cannot delete file \"" + names.Validation + "\". Is a directory");
  }
  EXPECT_TRUE(fs::is_directory(names.Validation));
  EXPECT_FALSE(fs::exists(names.Benchmark));
  EXPECT_FALSE(fs::exists(names.Comparison));
}

}  // namespace
