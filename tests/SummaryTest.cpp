/*
 * Tests the way of ArcSin result files from writing to summary: Block and Text join lines made by
 * the tool's own writer functions into a file text, ReadResultFileText turns it into blocks and
 * warnings, Summarise merges the blocks into tables with a choice, and the summary writers print
 * them. The reader, summary and writer tests stay in memory; the SummaryFiles tests put the same
 * texts into a temporary directory and enter through FindResultFiles or SummariseResultFiles.
 * Expected warnings name line numbers, so they depend on how many lines Block writes. The tests
 * that need links, modes or a second user are built outside Windows only.
 */
#include "ControlCharacters.h"
#include "FileTestSupport.h"
#include "FormatMatch.h"
#include "ReportText.h"
#include "ResultFileReader.h"
#include "ResultFiles.h"
#include "SummaryFiles.h"
#include "SummaryModel.h"
#include "SummaryWriters.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// The header texts of a block unless a test passes its own. The version here equals the one Named
// puts in the file name; a copy with another ProgramVersion gives a block of another version.
const ResultHeaderTexts Texts{"tolmerin-cli", "2.5.1", "R- Q- O+", "Debian GNU/Linux 12 (bookworm) (Linux.6.1.0) x86_64",
                              "Test processor (GenuineIntel, type 0, family 06, model 0D, stepping 8), 1729.0 MHz",
                              "GenuineIntel MMX SSE SSE2"};

// A block as the tool writes it: the writer's own header and lines.
Lines Block(ResultHeader kind, const Lines& lines, const std::string& time = "10:00:00",
            const ResultHeaderTexts& texts = Texts) {
  Lines block{RunningHeaderLine(kind, "12/24/26", time, texts), SystemHeaderLine(texts)};
  block.insert(block.end(), lines.begin(), lines.end());
  // The empty line is what ends a block. Without it the reader takes the next header, or the end
  // of the text, as a block cut off.
  block.emplace_back();
  return block;
}

// Puts the line end after every line, the last one too, so the empty string that closes a block
// becomes a bare line end.
std::string Text(const std::vector<Lines>& blocks, const std::string& lineEnd = "\r\n") {
  std::string text;
  for (const Lines& block : blocks)
    for (const std::string& line : block) text += line + lineEnd;
  return text;
}

// Gives low and high twice, as the within-pass and as the between-blocks interval. A test that
// needs the two to differ has to call ComparisonLine itself.
std::string Comparison(const char* variant, Precision precision, double ratio, double low, double high,
                       const char* verdict, const char* separator = ".") {
  return ComparisonLine(variant, precision, {ratio, low, high, low, high}, verdict, separator);
}

// The name says version 2.5.1 whatever the header lines of the text say. The kind given here
// decides which form of lines the reader expects.
const ResultFileName Named(ResultHeader kind, const std::string& label = "Dothan") { return {kind, "2.5.1", label}; }

// The name holds an X where the kind would stand: the kind reaches the reader through Named, and
// the name itself turns up in the warnings.
FileReading Read(ResultHeader kind, const std::string& text, const std::string& label = "Dothan") {
  return ReadResultFileText("ArcSin_2.5.1_X_" + label + ".txt", Named(kind, label), text);
}

// For texts that must read without a warning. The message after the expectation is evaluated only
// when it fails, so front() is not called on an empty list. A failure does not stop the test: the
// blocks that were read are still returned.
std::vector<ResultBlock> Blocks(ResultHeader kind, const std::vector<Lines>& blocks, const std::string& label = "Dothan") {
  FileReading reading = Read(kind, Text(blocks), label);
  EXPECT_TRUE(reading.Warnings.empty()) << reading.Warnings.front();
  return reading.Blocks;
}

// Takes the second list by value, so its blocks can be moved out without touching a list the
// caller still holds.
void Append(std::vector<ResultBlock>& to, std::vector<ResultBlock> more) {
  for (ResultBlock& block : more) to.push_back(std::move(block));
}

// Returns a reference into the summary, which must outlive it. A precision without a table throws,
// and GoogleTest reports that as a failure of the running test.
const SummaryTable& TableOf(const Summary& summary, Precision precision) {
  for (const SummaryTable& table : summary.Tables)
    if (table.Kind == precision) return table;
  throw std::runtime_error("no table");
}

// The column is an index into the cells of the row, in the order of Summary::Columns. A missing
// row throws, and so does a column past the end, through at().
const SummaryCell& CellOf(const SummaryTable& table, const std::string& variant, std::size_t column = 0) {
  for (const SummaryRow& row : table.Rows)
    if (row.Variant == variant) return row.Cells.at(column);
  throw std::runtime_error("no row " + variant);
}

constexpr const char* Baseline = "ArcSin_RTL_IA32_1";
constexpr const char* Qx = "ArcSin_QX_IA32_1";
constexpr const char* Vap = "ArcSin_VAP_IA32_1";
constexpr const char* Zeb = "ArcSin_ZEB_IA32_1";

// Three checks of each variant, check 1 failed by those listed.
Lines Validation(Precision precision, const std::vector<std::string>& failingCheck1) {
  // A validation line is given no check number here, so a check is known by its place among the
  // lines of its variant. The middle line of the three is check 1, counted from 0.
  Lines lines;
  for (const char* variant : {Baseline, Qx, Vap, Zeb}) {
    // The list holds std::string, so find compares the characters of the names and not the
    // pointers.
    const bool fails = std::find(failingCheck1.begin(), failingCheck1.end(), variant) != failingCheck1.end();
    lines.push_back(ValidationLine(variant, precision, true, 1e-16L, "."));
    // Only this line depends on the list: a listed variant gets a failed check with an error of
    // 4e-5, the others a passed one with 1e-16.
    lines.push_back(ValidationLine(variant, precision, !fails, fails ? 4e-5L : 1e-16L, "."));
    lines.push_back(ValidationLine(variant, precision, true, 1e-16L, "."));
  }
  return lines;
}

}  // namespace

TEST(FormatMatch, TakesTheTextsOfEachPlaceholder) {
  struct Case {
    const char* Format;
    const char* Text;
    bool Matches;
    Lines Texts;
  };
  // The first row shows where a placeholder ends: the first two stop at the underscore that
  // follows them in the format, while the last runs on to ".txt" and so keeps the underscores of
  // the label. Without a third argument the whole text has to match, which is why "plainer" and
  // the name ending in ".bak" fail. A placeholder may take an empty text, as in "[]".
  const Case cases[] = {
      {"%s_%s_Comparison_%s.txt", "ArcSin_2.5.1_Comparison_Blended_SSE2_AMD_F25_M1.txt", true,
       {"ArcSin", "2.5.1", "Blended_SSE2_AMD_F25_M1"}},
      {"%s_%s_Comparison_%s.txt", "ArcSin_2.5.1_Validation_Dothan.txt", false, {}},
      {"%s_%s_Comparison_%s.txt", "ArcSin_2.5.1_Comparison_Dothan.txt.bak", false, {}},
      {"OS: \"%s\". CPU :\"%s / %s\".", "OS: \"A\". CPU :\"B / C\".", true, {"A", "B", "C"}},
      {"OS: \"%s\". CPU :\"%s / %s\".", "OS: \"A\". CPU :\"B\".", false, {}},
      {"plain", "plain", true, {}},
      {"plain", "plainer", false, {}},
      {"[%s]", "[]", true, {""}},
  };
  for (const Case& c : cases) {
    const auto texts = MatchFormat(c.Format, c.Text);
    EXPECT_EQ(texts.has_value(), c.Matches) << c.Text;
    // The texts are compared only when there was a match; a row that expects none leaves its list
    // empty.
    if (texts) {
      EXPECT_EQ(*texts, c.Texts) << c.Text;
    }
  }
  // With a place for the rest, text after the end of the format is no longer a mismatch: "aXb." is
  // used up and " and more" is handed back.
  std::string_view rest;
  ASSERT_TRUE(MatchFormat("a%sb.", "aXb. and more", &rest));
  EXPECT_EQ(rest, " and more");
}

// Names made by FormatResultFileNames must come back from ParseResultFileName with the same kind
// and version, so a change to one of the two needs the same change in the other. Accuracy is tried
// with a label full of underscores.
TEST(ResultFileNames, SayKindVersionAndClass) {
  for (const ResultHeader kind : {ResultHeader::Benchmark, ResultHeader::Validation, ResultHeader::Accuracy,
                                  ResultHeader::Comparison}) {
    const std::string name = kind == ResultHeader::Accuracy
                                 ? FormatResultFileNames("2.5.1", "Blended_SSE2_AMD_F25_M1").Accuracy
                                 : kind == ResultHeader::Benchmark ? FormatResultFileNames("2.5.1", "Dothan").Benchmark
                                 : kind == ResultHeader::Validation ? FormatResultFileNames("2.5.1", "Dothan").Validation
                                                                    : FormatResultFileNames("2.5.1", "Dothan").Comparison;
    const std::optional<ResultFileName> parsed = ParseResultFileName(name);
    ASSERT_TRUE(parsed) << name;
    EXPECT_EQ(parsed->Kind, kind);
    EXPECT_EQ(parsed->Version, "2.5.1");
  }
  // The label is whatever stands between the kind and ".txt", underscores included.
  EXPECT_EQ(ParseResultFileName("ArcSin_2.5.1_Comparison_Blended_SSE2_AMD_F25_M1.txt")->Label,
            "Blended_SSE2_AMD_F25_M1");
  // Each name breaks one part of the form: the kind, the leading word, the label, the ending, or
  // all of it. The empty label is refused here although MatchFormat lets a placeholder be empty.
  for (const char* other : {"ArcSin_2.5.1_Results_Dothan.txt", "Other_2.5.1_Comparison_Dothan.txt",
                            "ArcSin_2.5.1_Comparison_.txt", "ArcSin_2.5.1_Comparison_Dothan.csv", "notes.txt"})
    EXPECT_FALSE(ParseResultFileName(other)) << other;
}

// U+066B, the Arabic decimal separator, as a locale may give it.
constexpr const char* ArabicSeparator = "\xD9\xAB";

// What the writer writes, with any locale's separator and either line end,
// the reader takes back figure for figure.
TEST(ResultFileReader, ReadsBackWhatTheWriterWrites) {
  // Three separators by two line ends make six rounds, each through a comparison, a validation and
  // a benchmark text. The Arabic separator is two bytes long in UTF-8, so a reader that skips a
  // single byte would fail on it.
  for (const char* separator : {".", ",", ArabicSeparator})
    for (const char* lineEnd : {"\r\n", "\n"}) {
      const std::string text =
          Text({Block(ResultHeader::Comparison,
                      {Comparison(Vap, Precision::Double, 0.98985, 0.98973, 0.98991, "faster", separator)})},
               lineEnd);
      const FileReading comparison = Read(ResultHeader::Comparison, text);
      // These assertions stop the test before front() or an index is used on an empty list.
      ASSERT_TRUE(comparison.Warnings.empty()) << comparison.Warnings.front();
      ASSERT_EQ(comparison.Blocks.size(), 1u);
      const ResultBlock& block = comparison.Blocks.front();
      EXPECT_EQ(block.Version, "2.5.1");
      EXPECT_EQ(block.Processor, Texts.Processor);
      ASSERT_EQ(block.Lines.size(), 1u);
      // The figure of a line is a variant whose type follows the kind of the file; std::get throws
      // if the reader stored another type.
      const auto& figure = std::get<ComparisonFigure>(block.Lines[0].Figure);
      EXPECT_DOUBLE_EQ(figure.Figures.Ratio, 0.98985);
      // The helper wrote 0.98991 as the high end of both intervals; this reads back the last of
      // the five numbers. The inputs have five decimals, so printing them loses nothing.
      EXPECT_DOUBLE_EQ(figure.Figures.BetweenBlocksHigh, 0.98991);
      EXPECT_EQ(figure.Verdict, "faster");
      // Lines are counted from 1 over the whole text: header, system line, then this result.
      EXPECT_EQ(block.Lines[0].Line, 3u);

      const FileReading validation = Read(
          ResultHeader::Validation, Text({Block(ResultHeader::Validation,
                                                {ValidationLine(Vap, Precision::Single, false, 3.993e-5L, separator)})},
                                         lineEnd));
      ASSERT_EQ(validation.Blocks.size(), 1u);
      const auto& check = std::get<CheckFigure>(validation.Blocks[0].Lines[0].Figure);
      EXPECT_FALSE(check.Passed);
      EXPECT_DOUBLE_EQ(check.MaxError, 3.993e-5);

      // The runtime is handed to the writer as a finished text, so the separator of the outer loop
      // plays no part in this third text; only the line end does.
      const FileReading benchmark = Read(
          ResultHeader::Benchmark,
          Text({Block(ResultHeader::Benchmark, {BenchmarkLine(Vap, Precision::Extended, "290")})}, lineEnd));
      ASSERT_EQ(benchmark.Blocks.size(), 1u);
      EXPECT_DOUBLE_EQ(std::get<RuntimeFigure>(benchmark.Blocks[0].Lines[0].Figure).Runtime, 290);
    }
}

// The separator sits between the digits where the writer puts it; nothing
// else is taken for one.
TEST(ResultFileReader, TakesAnyOneSeparatorCharacterBetweenTheDigits) {
  struct Case {
    std::string Text;
    std::optional<double> Number;
  };
  // Some literals are split in two because a hex escape in C++ takes as many hex digits as follow:
  // "\xAB99482" would be read as one oversized escape. Spaces around a number are dropped, but a
  // space, a letter, a sign or a control character between digits is no separator. A separator
  // needs a digit on both sides, so "1." and ".5" give nothing, and a second one spoils the
  // number.
  const Case cases[] = {
      {"0.99482", 0.99482},          {"0,99482", 0.99482},  {"0\xD9\xAB" "99482", 0.99482},
      {"1'5", 1.5},                  {"-2,5E-0003", -2.5e-3}, {"1.500E-0019", 1.5e-19},
      {" 290 ", 290},                {"7e2", 700},          {"1 5", std::nullopt},
      {"1x5", std::nullopt},         {"1..5", std::nullopt}, {"1.5.5", std::nullopt},
      {"1.", std::nullopt},          {".5", std::nullopt},  {"1+5", std::nullopt},
      {"1\xD9" "5", std::nullopt},   {"1\xC2\x85" "5", std::nullopt},  // cut UTF-8, a C1 control
      {"1\xD9\xAB\xD9\xAB" "5", std::nullopt}, {"INF", std::nullopt},
  };
  // Compares exactly, not within a tolerance: the parsed value has to be the same double as the
  // literal. The text is escaped for the message because some rows hold control characters or
  // broken UTF-8.
  for (const Case& c : cases) EXPECT_EQ(ParseAnySeparatorNumber(c.Text), c.Number) << EscapeControlCharacters(c.Text);
}

// A line the pass cannot have written is a warning and no figure; the rest
// of its block counts. What rounding to five decimals can make of a real
// line (a bound printed as 1.00000) is taken.
TEST(ResultFileReader, RefusesComparisonFiguresThatContradictTheVerdict) {
  struct Case {
    ComparisonFigures Figures;
    const char* Verdict;
    const char* Refusal;  // nullptr when the line is taken
  };
  // The five numbers are the ratio, the within-pass low and high, then the between-blocks low and
  // high. In the row with 0.95 and 0.85 the second interval runs backwards; in the row with 0.95
  // to 0.96 the ratio 0.9 lies outside the first. A bound of 0.999996 or 1.000004 is printed as
  // 1.00000, so an interval that merely ends at 1 must not count as holding it. The "slower" row
  // with 0.99 to 0.999 is taken because that interval does not hold 1 either.
  const Case cases[] = {
      {{1.5, 1.4, 1.6, 1.4, 1.6}, "faster", "\"faster\" with a ratio not below 1"},
      {{-5, -6, -4, -6, -4}, "faster", "a ratio that is not positive"},
      {{0, 0, 0, 0, 0}, "faster", "a ratio that is not positive"},
      {{0.9, 0.89, 0.91, 0.95, 0.85}, "faster", "an interval whose low end is above its high end"},
      {{0.9, 0.91, 0.89, 0.85, 0.95}, "faster", "an interval whose low end is above its high end"},
      {{0.9, 0.95, 0.96, 0.85, 0.95}, "faster", "a ratio outside its within-pass interval"},
      {{0.9, 0.89, 0.91, 0.8, 1.1}, "faster", "\"faster\" with a between-blocks interval that holds 1"},
      {{0.9, 0.89, 0.91, 0.89, 0.91}, "slower", "\"slower\" with a ratio not above 1"},
      {{1, 1, 1, 1, 1}, "slower", "\"slower\" with a ratio not above 1"},
      {{1.1, 1.09, 1.11, 0.9, 1.2}, "slower", "\"slower\" with a between-blocks interval that holds 1"},
      {{0.98, 0.97, 0.99, 0.97, 0.99}, "reference", "\"reference\" with figures that are not all 1"},
      {{0.99, 0.98, 0.995, 0.97, 0.999996}, "faster", nullptr},
      {{1.004, 1.003, 1.005, 1.000004, 1.006}, "slower", nullptr},
      {{1.004, 1.003, 1.005, 0.99, 0.999}, "slower", nullptr},  // the block medians need not hold the ratio
      {{0.98961, 0.98950, 0.98968, 0.98941, 0.98993}, "identical code", nullptr},
      {{0.999, 0.9985, 0.9995, 0.997, 1.001}, "not resolved", nullptr},
      {{1, 1, 1, 1, 1}, "reference", nullptr},
  };
  for (const Case& c : cases) {
    // Written with ComparisonLine directly, since the Comparison helper cannot make two different
    // intervals.
    const std::string line = ComparisonLine(Vap, Precision::Double, c.Figures, c.Verdict, ".");
    SCOPED_TRACE(line);
    const FileReading reading = Read(
        ResultHeader::Comparison,
        Text({Block(ResultHeader::Comparison, {Comparison(Baseline, Precision::Double, 1, 1, 1, "reference"), line})}));
    ASSERT_EQ(reading.Blocks.size(), 1u);
    // A row without a refusal must keep both lines, the baseline's and its own, and give no
    // warning.
    if (c.Refusal == nullptr) {
      EXPECT_TRUE(reading.Warnings.empty()) << reading.Warnings.front();
      EXPECT_EQ(reading.Blocks[0].Lines.size(), 2u);
      continue;
    }
    EXPECT_EQ(reading.Blocks[0].Lines.size(), 1u);
    ASSERT_EQ(reading.Warnings.size(), 1u);
    EXPECT_NE(reading.Warnings[0].find(":4: figures that no pass writes (" + std::string(c.Refusal) +
                                       "): the line does not count"),
              std::string::npos)
        << reading.Warnings[0];
    // A refused line must not reach the choice either: with it gone the baseline is the only
    // variant of the table, even where the line said "faster".
    const Summary summary = Summarise(reading.Blocks);
    EXPECT_EQ(TableOf(summary, Precision::Double).Choices.at(0).Variant, Baseline);
  }
}

TEST(ResultFileReader, SkipsWhatIsNoWholeBlockWithAWarningNamingTheLine) {
  // Four lines long: header, system line, one result, empty line. The line numbers of the cases
  // below are counted from this.
  const Lines good = Block(ResultHeader::Comparison, {Comparison(Vap, Precision::Double, 0.99, 0.98, 0.995, "faster")});
  Lines cutOff = good;
  cutOff.pop_back();  // no empty line: the file ends inside the block
  struct Case {
    const char* What;
    std::string Text;
    std::size_t Blocks;
    std::string Warning;
  };
  const Case cases[] = {
      {"cut off at the end", Text({good, cutOff}), 1, ":7: the file ends inside the block of line 5"},
      {"cut off by the next block", Text({cutOff, good}), 1, ":4: a block begins before the one above ends"},
      {"a line of another form", Text({Block(ResultHeader::Comparison, {"ArcSin_VAP_IA32_1\tDouble\tRatio : x"}), good}),
       1, ":3: not a line of comparison results"},
      {"no system line", "[12/24/26 10:00:00] Running \"t\" comparison version 2.5.1 with compiler settings: \"\".\r\n"
                         "hello\r\n\r\n" + Text({good}),
       1, ":2: no system line"},
      {"not a result file", "Shopping list\r\nmilk\r\n", 0, ":1: not a result file of comparison results, skipped"},
      {"a block of another kind", Text({Block(ResultHeader::Validation, Validation(Precision::Double, {}))}), 0,
       ":1: not a result file of comparison results, skipped"},
      {"control characters", Text({good}) + "\x1b[2J\x07\r\n", 1, ":5: not part of a block of comparison results "
                                                                   "(\"\\x1b[2J\\x07\")"},
  };
  for (const Case& c : cases) {
    const FileReading reading = Read(ResultHeader::Comparison, c.Text);
    EXPECT_EQ(reading.Blocks.size(), c.Blocks) << c.What;
    // One fault has to give exactly one warning; the lines skipped after it add none of their own.
    ASSERT_EQ(reading.Warnings.size(), 1u) << c.What;
    EXPECT_NE(reading.Warnings[0].find("ArcSin_2.5.1_X_Dothan.txt"), std::string::npos) << reading.Warnings[0];
    EXPECT_NE(reading.Warnings[0].find(c.Warning), std::string::npos) << c.What << ": " << reading.Warnings[0];
  }
  // A file of another kind is never quoted: it may be what a link led to.
  EXPECT_EQ(Read(ResultHeader::Comparison, "Shopping list\r\n").Warnings[0].find("Shopping"), std::string::npos);
}

// A file of many faults shows its first hundred warnings and the number of
// the rest.
TEST(ResultFileReader, ShowsAHundredWarningsOfAFile) {
  std::string text;
  for (int block = 0; block < 105; ++block)
    text += Block(ResultHeader::Comparison, {}).front() + "\nhello\n\n";
  const FileReading reading = Read(ResultHeader::Comparison, text);
  ASSERT_EQ(reading.Warnings.size(), 101u);
  EXPECT_NE(reading.Warnings[99].find(":299: no system line"), std::string::npos) << reading.Warnings[99];
  EXPECT_NE(reading.Warnings[100].find(":315: 5 more warnings of this file, not shown"), std::string::npos)
      << reading.Warnings[100];
}

// Past the limit of what it holds, the rest of the text is not read: the
// block under way goes, those before it stay.
TEST(ResultFileReader, StopsAtTheLimitOfWhatItHolds) {
  const Lines block = Block(ResultHeader::Benchmark, {BenchmarkLine(Vap, Precision::Double, "300")});
  const std::string text = Text({block, block, block});
  // Measures what one block counts for by reading it alone, so the test does not depend on the
  // size of the types behind it.
  const std::size_t whole = Read(ResultHeader::Benchmark, Text({block})).Held;
  const FileReading reading =
      ReadResultFileText("ArcSin_2.5.1_X_Dothan.txt", Named(ResultHeader::Benchmark), text, 2 * whole - 1);
  EXPECT_TRUE(reading.HeldLimitReached);
  EXPECT_EQ(reading.Blocks.size(), 1u);
  ASSERT_EQ(reading.Warnings.size(), 1u);
  EXPECT_NE(reading.Warnings[0].find(":7: what the summary holds of the files passes its limit: the rest of the "
                                     "file is not read"),
            std::string::npos)
      << reading.Warnings[0];
}

TEST(Summary, CountsTheSameBlockOnceAndKeepsVersionsApart) {
  const Lines block = Block(ResultHeader::Comparison, {Comparison(Baseline, Precision::Double, 1, 1, 1, "reference"),
                                                       Comparison(Vap, Precision::Double, 0.98, 0.97, 0.99, "faster")});
  // A copy of the shared texts with only the version changed, so the last block differs from the
  // others in its version as well as in its figures.
  ResultHeaderTexts older = Texts;
  older.ProgramVersion = "2.4.0";
  // The same block twice in one text, as happens when results are copied together.
  std::vector<ResultBlock> blocks = Blocks(ResultHeader::Comparison, {block, block});
  Append(blocks, Blocks(ResultHeader::Comparison,
                        {Block(ResultHeader::Comparison, {Comparison(Vap, Precision::Double, 0.9, 0.89, 0.91, "faster")},
                               "10:00:00", older)}));
  const Summary summary = Summarise(blocks);
  // Three blocks were read: the repeated one counts once and the 2.4.0 one for itself, which
  // leaves two and one duplicate.
  EXPECT_EQ(summary.Blocks, 2u);
  EXPECT_EQ(summary.DuplicateBlocks, 1u);
  ASSERT_EQ(summary.Columns.size(), 2u);
  // The older version stands first although it was read last. Its file name said 2.5.1, so the
  // version of a column comes from the header of the block.
  EXPECT_EQ(summary.Columns[0].Version, "2.4.0");
  const SummaryTable& table = TableOf(summary, Precision::Double);
  EXPECT_DOUBLE_EQ(CellOf(table, Vap, 0).Comparison->Newest.Figures.Ratio, 0.9);
  EXPECT_DOUBLE_EQ(CellOf(table, Vap, 1).Comparison->Newest.Figures.Ratio, 0.98);
  // The duplicate is not a second pass; otherwise a copied file would look like a repeated
  // measurement that agrees.
  EXPECT_EQ(CellOf(table, Vap, 1).Comparison->Passes, 1);
}

TEST(Summary, ShowsTheNewestPassAndHowManyAgree) {
  // Only the time in the header, the ratio and the verdict change between passes. The ends lie
  // 0.001 to either side of the ratio, so a "faster" ratio has to stay low enough that its
  // interval does not hold 1.
  auto pass = [](const char* time, double ratio, const char* verdict) {
    return Block(ResultHeader::Comparison, {Comparison(Baseline, Precision::Single, 1, 1, 1, "reference"),
                                            Comparison(Vap, Precision::Single, ratio, ratio - 0.001, ratio + 0.001,
                                                       verdict)},
                 time);
  };
  // Written out of order: the header's time decides which is newest.
  const Summary summary = Summarise(Blocks(
      ResultHeader::Comparison, {pass("12:00:00", 0.99, "faster"), pass("09:00:00", 0.995, "faster"),
                                 pass("10:00:00", 0.9995, "not resolved")}));
  const ComparisonCell& cell = *CellOf(TableOf(summary, Precision::Single), Vap).Comparison;
  EXPECT_DOUBLE_EQ(cell.Newest.Figures.Ratio, 0.99);
  EXPECT_EQ(cell.Passes, 3);
  // The newest pass counts as agreeing with itself: it and the one of 09:00 say "faster", the one
  // of 10:00 says "not resolved", so two of three agree.
  EXPECT_EQ(cell.Agreeing, 2);
  EXPECT_EQ(cell.Source.Line, 4u);  // the first block written
}

// The choice: the fastest resolved variant that passes every check the
// baseline passes; the baseline otherwise, saying why.
TEST(Summary, ChoosesTheFastestVariantValidatedAsWellAsTheBaseline) {
  struct Case {
    const char* What;
    std::vector<std::string> FailingCheck1;
    const char* VapVerdict;
    const char* ZebVerdict;
    const char* Chosen;
    const char* Strength;
  };
  // The percentage is one minus the ratio: 0.97 gives 3.00 % and 0.99 gives 1.00 %. A failed check
  // rules a variant out only if the baseline passes that check, so when all four fail it the
  // fastest still wins. When both faster ones are ruled out, the text names the fastest of them.
  const Case cases[] = {
      {"the fastest", {}, "faster", "faster", Zeb, "faster by 3.00 %, resolved"},
      {"the fastest fails a check", {Zeb}, "faster", "faster", Vap, "faster by 1.00 %, resolved"},
      {"the baseline fails it too", {Baseline, Qx, Vap, Zeb}, "faster", "faster", Zeb, "faster by 3.00 %, resolved"},
      {"nothing resolved", {}, "not resolved", "not resolved", Baseline, "no resolved difference: keep the baseline"},
      {"faster ones fail", {Vap, Zeb}, "faster", "faster", Baseline,
       "ArcSin_ZEB_IA32_1 is faster but not validated as well as the baseline: keep the baseline"},
  };
  for (const Case& c : cases) {
    // The intervals of the two candidates lie below 1 in every case, even where the verdict is
    // "not resolved". The choice follows the verdict written in the file and does not judge the
    // interval anew.
    std::vector<ResultBlock> blocks = Blocks(
        ResultHeader::Comparison, {Block(ResultHeader::Comparison,
                                         {Comparison(Baseline, Precision::Double, 1, 1, 1, "reference"),
                                          Comparison(Vap, Precision::Double, 0.99, 0.985, 0.995, c.VapVerdict),
                                          Comparison(Zeb, Precision::Double, 0.97, 0.965, 0.975, c.ZebVerdict),
                                          Comparison(Qx, Precision::Double, 1, 0.999, 1.001, "identical code")})});
    // The checks come from a file of another kind with the same version and label, so they land in
    // the same column as the ratios.
    Append(blocks,
           Blocks(ResultHeader::Validation, {Block(ResultHeader::Validation, Validation(Precision::Double, c.FailingCheck1))}));
    const Summary summary = Summarise(blocks);
    const SummaryChoice& choice = TableOf(summary, Precision::Double).Choices.at(0);
    EXPECT_EQ(choice.Variant, c.Chosen) << c.What;
    EXPECT_EQ(choice.Strength, c.Strength) << c.What;
  }
}

TEST(Summary, BenchmarksCountOnlyWhereNoComparisonIs) {
  // Double precision has timings only, single precision has timings and a comparison of the same
  // variants.
  std::vector<ResultBlock> blocks =
      Blocks(ResultHeader::Benchmark, {Block(ResultHeader::Benchmark, {BenchmarkLine(Baseline, Precision::Double, "400"),
                                                                       BenchmarkLine(Vap, Precision::Double, "300"),
                                                                       BenchmarkLine(Baseline, Precision::Single, "400"),
                                                                       BenchmarkLine(Vap, Precision::Single, "200")})});
  Append(blocks, Blocks(ResultHeader::Comparison,
                        {Block(ResultHeader::Comparison, {Comparison(Baseline, Precision::Single, 1, 1, 1, "reference"),
                                                          Comparison(Vap, Precision::Single, 0.99, 0.98, 1.001,
                                                                     "not resolved")})}));
  const Summary summary = Summarise(blocks);
  const SummaryCell& timedOnly = CellOf(TableOf(summary, Precision::Double), Vap);
  ASSERT_TRUE(timedOnly.Benchmark);
  // The runtime relative to the baseline's: 300 / 400 = 0.75.
  EXPECT_DOUBLE_EQ(timedOnly.Benchmark->Relative, 0.75);
  // A shorter runtime alone does not win: without a comparison the choice stays with the baseline.
  EXPECT_EQ(TableOf(summary, Precision::Double).Choices[0].Variant, Baseline);
  // The timings of 200 and 400 are left out of this cell because a comparison exists for it, even
  // one that resolved nothing.
  EXPECT_FALSE(CellOf(TableOf(summary, Precision::Single), Vap).Benchmark);
}

TEST(SummaryFiles, FindsResultFilesAndSkipsWhatIsNot) {
  TemporaryDirectory folder;
  const std::string name = folder.File("ArcSin_2.5.1_Comparison_Dothan.txt");
  // Binary mode keeps the "\r\n" of the text as it is; text mode on Windows would make "\r\r\n" of
  // it. The stream is a temporary, closed at the end of the statement, so the copy made below
  // finds the whole file.
  std::ofstream(name, std::ios::binary)
      << Text({Block(ResultHeader::Comparison, {Comparison(Baseline, Precision::Double, 1, 1, 1, "reference")})});
  std::ofstream(folder.File("notes.txt")) << "not read";
  std::filesystem::create_directory(folder.Path() / "copy");
  std::filesystem::copy_file(name, folder.Path() / "copy" / "ArcSin_2.5.1_Comparison_Dothan.txt");

  std::vector<std::string> warnings;
  // The folder search goes into subfolders and finds the file and its copy. Naming the file once
  // more does not add a third entry, and notes.txt is passed over in silence.
  EXPECT_EQ(FindResultFiles({folder.Path().string(), name}, warnings).size(), 2u);
  EXPECT_TRUE(warnings.empty());
  // The same file named outright does get a warning, because here the user asked for it. A path
  // that does not exist is an error and throws.
  FindResultFiles({folder.File("notes.txt")}, warnings);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("notes.txt: not named as a result file"), std::string::npos);
  EXPECT_THROW(FindResultFiles({folder.File("missing")}, warnings), FileError);

  const Summary summary = SummariseResultFiles({folder.Path().string()});
  EXPECT_EQ(summary.Blocks, 1u);
  EXPECT_EQ(summary.DuplicateBlocks, 1u);
  // The first limit is the size of a single file, the second what the summary may hold of all
  // files, here 1,048,576 bytes. A file too large is skipped with a warning and does not throw.
  const Summary tooLarge = SummariseResultFiles({name}, {16, 1 << 20});
  ASSERT_EQ(tooLarge.Warnings.size(), 1u);
  EXPECT_NE(tooLarge.Warnings[0].find("larger than the limit of 16 bytes"), std::string::npos) << tooLarge.Warnings[0];

  // An output path that has the form of a result file name is refused, so that a summary cannot
  // overwrite results. The second argument is the option the path was given with.
  EXPECT_THROW(CheckOutputIsNoResultFile(name, "--json"), std::invalid_argument);
  EXPECT_NO_THROW(CheckOutputIsNoResultFile(folder.File("summary.json"), "--json"));
}

// The names are UTF-8 texts: on Windows, read in the system's code page,
// "Résultats" would name no folder there is.
TEST(SummaryFiles, ReadsAFolderOrFileOfAnyNameAndShowsItsName) {
  TemporaryDirectory directory;
  const std::string folder = directory.File("Résultats");
  std::filesystem::create_directory(PathFromUtf8(folder));
  const std::string file = folder + "/ArcSin_2.5.1_Comparison_Dothan.txt";
  WriteBytes(file, Text({Block(ResultHeader::Comparison, {Comparison(Baseline, Precision::Double, 1, 1, 1, "reference")})}));
  WriteBytes(folder + "/Relevé.txt", "not read");

  std::vector<std::string> warnings;
  const std::vector<ResultFilePath> found = FindResultFiles({folder}, warnings);
  ASSERT_EQ(found.size(), 1u);
  // Compared as paths and not as strings, because on Windows the two may differ in the kind of
  // slash.
  EXPECT_EQ(PathFromUtf8(found[0].Shown), PathFromUtf8(file)) << found[0].Shown;
  EXPECT_TRUE(warnings.empty());
  // Both ways in are tried, the folder to be searched and the file named directly, since each
  // opens the name by itself.
  for (const std::string& path : {folder, file}) {
    const Summary summary = SummariseResultFiles({path});
    EXPECT_EQ(summary.Blocks, 1u) << path;
    EXPECT_TRUE(summary.Warnings.empty()) << summary.Warnings.front();
  }
  FindResultFiles({folder + "/Relevé.txt"}, warnings);
  ASSERT_EQ(warnings.size(), 1u);
  // The warning repeats the name as it was given, accents and slash included, so the whole text
  // can be compared.
  EXPECT_EQ(warnings[0], folder + "/Relevé.txt: not named as a result file (ArcSin_VERSION_KIND_PROCESSOR.txt), skipped");
  EXPECT_THROW(CheckOutputIsNoResultFile(file, "--json"), std::invalid_argument);
}

#ifndef _WIN32
namespace {

namespace fs = std::filesystem;

constexpr uid_t OtherUser = 65534;  // nobody

// Creates the folders above the file as needed. The stream is closed when the statement ends, so
// the file is complete on return.
void WriteFile(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// Calls with the same arguments give the same text, header time included, so two such files hold
// duplicate blocks. The ratio must not go above 0.99: with 0.995 the interval would run to 1.005,
// and the reader would refuse the line as "faster" with 1 inside.
std::string ComparisonFileText(const char* variant = Vap, double ratio = 0.98) {
  return Text({Block(ResultHeader::Comparison, {Comparison(Baseline, Precision::Double, 1, 1, 1, "reference"),
                                                Comparison(variant, Precision::Double, ratio, ratio - 0.01,
                                                           ratio + 0.01, "faster")})});
}

// Counts the warnings that hold the text, not how often it occurs in them.
std::size_t CountOf(const std::vector<std::string>& warnings, const std::string& text) {
  return static_cast<std::size_t>(std::count_if(warnings.begin(), warnings.end(), [&](const std::string& warning) {
    return warning.find(text) != std::string::npos;
  }));
}

// Plain text, tab-separated text, JSON, HTML and the warnings in one string, so that a single
// search shows whether something got into the output by any of these ways.
std::string AllOutputs(const Summary& summary) {
  std::string all = SummaryText(summary, false) + SummaryText(summary, true) + SummaryJson(summary) + SummaryHtml(summary);
  for (const std::string& warning : summary.Warnings) all += warning;
  return all;
}

// Whether body holds as another user, for whom modes count as root's do
// not; as the user the test runs as when that is not root.
template <typename Body>
bool HoldsForAnotherUser(Body body) {
  if (geteuid() != 0) return body();
  // The user is changed in a child process because a process that has given up root cannot take it
  // back; the parent stays root and can still clean up.
  const pid_t child = fork();
  // The group goes first, since after setuid the process may no longer change it. _exit leaves
  // without running destructors, so the child does not remove the temporary directory the parent
  // still uses. Code 3 means that both changes worked and body returned true; everything else ends
  // in 4.
  if (child == 0) _exit(setgid(OtherUser) == 0 && setuid(OtherUser) == 0 && body() ? 3 : 4);
  int status = 0;
  waitpid(child, &status, 0);
  // A child ended by a signal counts as false, as does any other exit code.
  return WIFEXITED(status) && WEXITSTATUS(status) == 3;
}

}  // namespace

// Links another user planted: one in a folder is never followed, whatever
// it leads to; one the user names is followed only to a file named as a
// result file, whose bytes are quoted only when it is one.
TEST(SummaryFiles, FollowsNoLinkInAFolderAndQuotesNoOtherFile) {
  TemporaryDirectory directory;
  // Only results is given to the summary; elsewhere can be reached from it through links alone.
  const fs::path results = directory.Path() / "results", elsewhere = directory.Path() / "elsewhere";
  WriteFile(results / "ArcSin_2.5.1_Comparison_Dothan.txt", ComparisonFileText());
  WriteFile(elsewhere / "ArcSin_2.5.1_Comparison_K8.txt", ComparisonFileText());
  const std::string secret = "hunter2 is the root password";
  // The same content under two names: one without the form of a result file, which is turned away
  // by its name, and one with that form, which is opened and then found to hold no results.
  for (const char* name : {"secret.txt", "ArcSin_2.5.1_Comparison_Secret.txt"}) {
    WriteFile(elsewhere / name, secret + "\n");
    fs::permissions(elsewhere / name, fs::perms::owner_read | fs::perms::owner_write);
    // Only root may give files away. Root can still read them afterwards, so a missing permission
    // is not what keeps their text out of the output.
    if (geteuid() == 0) {
      ASSERT_EQ(chown((elsewhere / name).c_str(), OtherUser, OtherUser), 0);
    }
  }
  const struct {
    const char* Link;
    const char* Target;
    const char* Named;  // the warning when the user names the link
  } links[] = {
      {"ArcSin_2.5.1_Comparison_Evil.txt", "secret.txt", "a symbolic link to a file not named as a result file"},
      {"ArcSin_2.5.1_Comparison_Evil2.txt", "ArcSin_2.5.1_Comparison_Secret.txt",
       ":1: not a result file of comparison results, skipped"},
      {"ArcSin_2.5.1_Comparison_Link.txt", "ArcSin_2.5.1_Comparison_K8.txt", nullptr},
  };
  for (const auto& link : links) fs::create_symlink(elsewhere / link.Target, results / link.Link);
  // If the search followed this link, it would meet the K8 file and the summary would have a
  // second column.
  fs::create_directory_symlink(elsewhere, results / "more");

  const Summary walked = SummariseResultFiles({results.string()});
  ASSERT_EQ(walked.Columns.size(), 1u);
  EXPECT_EQ(walked.Columns[0].Label, "Dothan");
  // Three links to files give three warnings; the link to a folder adds none.
  EXPECT_EQ(walked.Warnings.size(), std::size(links));
  EXPECT_EQ(CountOf(walked.Warnings, "a symbolic link in a folder, not followed (name it to read it), skipped"),
            std::size(links));
  EXPECT_EQ(AllOutputs(walked).find("hunter2"), std::string::npos);

  for (const auto& link : links) {
    SCOPED_TRACE(link.Link);
    const Summary named = SummariseResultFiles({(results / link.Link).string()});
    EXPECT_EQ(AllOutputs(named).find("hunter2"), std::string::npos);
    if (link.Named == nullptr) {
      EXPECT_TRUE(named.Warnings.empty());
      ASSERT_EQ(named.Columns.size(), 1u);
      EXPECT_EQ(named.Columns[0].Label, "K8");  // the name of the file it leads to
      continue;
    }
    ASSERT_EQ(named.Warnings.size(), 1u);
    EXPECT_NE(named.Warnings[0].find(link.Named), std::string::npos) << named.Warnings[0];
    // The warning begins with the path of the link, the name the user gave, and not with that of
    // its target.
    EXPECT_EQ(named.Warnings[0].find((results / link.Link).string()), 0u) << named.Warnings[0];
  }
}

// Names of one file, a hard link among them, read it once; copies are read
// and their blocks counted once.
TEST(SummaryFiles, ReadsAFileOnceHoweverManyNamesLeadToIt) {
  TemporaryDirectory directory;
  const fs::path file = directory.Path() / "ArcSin_2.5.1_Comparison_Dothan.txt";
  WriteFile(file, ComparisonFileText());
  fs::create_directory(directory.Path() / "linked");
  fs::create_hard_link(file, directory.Path() / "linked" / "ArcSin_2.5.1_Comparison_Dothan.txt");
  fs::create_hard_link(file, directory.Path() / "ArcSin_2.5.1_Comparison_Linked.txt");
  // The folder is given twice, once with a slash at the end, and the file once by itself, on top
  // of its three names within the folder.
  const Summary once = SummariseResultFiles({directory.Path().string(), file.string(), directory.Path().string() + "/"});
  EXPECT_TRUE(once.Warnings.empty()) << once.Warnings.front();
  EXPECT_EQ(once.Blocks, 1u);
  // Zero duplicates is the point here: had the file been read under a second name, its block would
  // have been counted as one.
  EXPECT_EQ(once.DuplicateBlocks, 0u);

  // The same bytes in a file of its own: this one is read, and its block is then recognised as a
  // duplicate.
  WriteFile(directory.Path() / "copy" / "ArcSin_2.5.1_Comparison_Dothan.txt", ComparisonFileText());
  const Summary copied = SummariseResultFiles({directory.Path().string()});
  EXPECT_EQ(copied.Blocks, 1u);
  EXPECT_EQ(copied.DuplicateBlocks, 1u);
}

// Of all files together the summary holds at most the limit: the file that
// passes it is read no further, those after it not at all, each named.
TEST(SummaryFiles, HoldsNoMoreThanTheLimitOfAllFiles) {
  TemporaryDirectory directory;
  const char* names[] = {"ArcSin_2.5.1_Comparison_A.txt", "ArcSin_2.5.1_Comparison_B.txt",
                         "ArcSin_2.5.1_Comparison_C.txt"};
  for (const char* name : names) WriteFile(directory.Path() / name, ComparisonFileText(Vap, 0.9));
  const std::size_t one = Read(ResultHeader::Comparison, ComparisonFileText(Vap, 0.9)).Held;
  // The limit holds one file and a half. A fits, B passes it and is stopped partway, and C is not
  // opened for reading, so one block and two warnings remain. The files are taken in the order of
  // their names.
  const Summary summary = SummariseResultFiles({directory.Path().string()}, {1 << 20, one + one / 2});
  EXPECT_EQ(summary.Blocks, 1u);
  ASSERT_EQ(summary.Warnings.size(), 2u);
  EXPECT_NE(summary.Warnings[0].find(std::string(names[1]) + ":"), std::string::npos) << summary.Warnings[0];
  EXPECT_NE(summary.Warnings[0].find("what the summary holds of the files passes its limit"), std::string::npos);
  EXPECT_NE(summary.Warnings[1].find(std::string(names[2]) + ": not read: what the summary holds of the files before "
                                                             "it passes the limit of " +
                                     std::to_string(one + one / 2) + " bytes, skipped"),
            std::string::npos)
      << summary.Warnings[1];
}

// A folder it cannot read is a warning, whether given or met in the search.
TEST(SummaryFiles, WarnsOfAFolderItCannotRead) {
  TemporaryDirectory directory;
  const fs::path locked = directory.Path() / "locked";
  WriteFile(directory.Path() / "ArcSin_2.5.1_Comparison_Dothan.txt", ComparisonFileText());
  WriteFile(locked / "ArcSin_2.5.1_Comparison_K8.txt", ComparisonFileText());
  // The way in open to the other user; the folder itself to nobody.
  fs::permissions(directory.Path(), fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
  // Done after the file inside is written, since without any mode bits an ordinary owner could no
  // longer create it.
  fs::permissions(locked, fs::perms::none);
  const std::string warning = locked.string() + ": a folder that cannot be read (Permission denied), skipped";
  // The folder is met twice, once in the search of its parent and once by its own name, and each
  // time gives the warning. Root would read it in spite of its mode, hence the other user.
  EXPECT_TRUE(HoldsForAnotherUser([&] {
    const Summary summary = SummariseResultFiles({directory.Path().string(), locked.string()});
    const bool holds = summary.Blocks == 1 && summary.Warnings.size() == 2 && CountOf(summary.Warnings, warning) == 2;
    // In a child process a failed expectation would not reach the parent's report, so body returns
    // a bool and prints the warnings itself. stderr is unbuffered, so the lines come out even
    // though the child leaves through _exit.
    if (!holds)
      for (const std::string& line : summary.Warnings) std::fprintf(stderr, "%s\n", line.c_str());
    return holds;
  }));
  // Gives the owner the folder back, so that it can be listed and removed. The expectation above
  // does not end the test, so this runs after a failure as well.
  fs::permissions(locked, fs::perms::owner_all);
}
#endif

TEST(SummaryWriters, EscapeWhatTheFilesHold) {
  const Summary summary = Summarise(Blocks(
      ResultHeader::Comparison,
      {Block(ResultHeader::Comparison, {Comparison("<b>&\x1b", Precision::Double, 0.9, 0.89, 0.91, "faster")})},
      "Dot<i>han"));
  const std::string html = SummaryHtml(summary);
  EXPECT_EQ(html.find("<b>"), std::string::npos);
  EXPECT_EQ(html.find("<i>"), std::string::npos);
  // Two steps show here: the control character becomes the visible text \x1b, and the characters
  // with a meaning in HTML become entities.
  EXPECT_NE(html.find("&lt;b&gt;&amp;\\x1b"), std::string::npos);
  EXPECT_EQ(SummaryText(summary, false).find('\x1b'), std::string::npos);
  // The JSON holds two backslashes before x1b, because the backslash of the visible text is itself
  // escaped. A JSON parser gives back the text \x1b and not the control character.
  EXPECT_NE(SummaryJson(summary).find("\"<b>&\\\\x1b\""), std::string::npos);
}

// A text from the files that a spreadsheet would take for a formula is
// made text; the figures, the tool's own, stay numbers.
TEST(SummaryWriters, KeepFormulasOutOfTheTabSeparatedTable) {
  const Summary summary = Summarise(Blocks(
      ResultHeader::Comparison,
      {Block(ResultHeader::Comparison, {Comparison("+Ref", Precision::Double, 1, 1, 1, "reference"),
                                        Comparison("=cmd|' /C calc'!A0", Precision::Double, 0.9, 0.89, 0.91, "faster"),
                                        Comparison("-2+3", Precision::Double, 1.1, 1.09, 1.11, "slower")})},
      "@SUM(1+1)"));
  const std::string tsv = SummaryText(summary, true);
  // An apostrophe in front makes a spreadsheet take the field as text. It is needed for variant
  // names, for the label in the column head and for the choice, which starts with a name too. The
  // choice is the reference, although another variant is faster, because no validation was read.
  for (const char* field : {"\t'=cmd|' /C calc'!A0\t0.90000 [", "\t'-2+3\t1.10000 [", "\t'@SUM(1+1) (2.5.1) Test",
                            "\tChoice\t'+Ref: no validation"})
    EXPECT_NE(tsv.find(field), std::string::npos) << field << " in\n" << tsv;
  // Searches for the bare sign right after a tab, where a field begins. For the minus it looks for
  // "-2", the start of the name used here, and not for any minus.
  for (const char* field : {"\t=", "\t-2", "\t@", "\t+"}) EXPECT_EQ(tsv.find(field), std::string::npos) << field;
  EXPECT_NE(SummaryText(summary, false).find("\n=cmd|"), std::string::npos);  // a terminal runs nothing
}
