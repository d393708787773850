/*
 * Checks the way from result files to a summary: a file name is parsed, the text is read into
 * blocks, Summarise gathers the blocks into tables, and these are written as HTML, text or JSON.
 * The input is made with the functions that write result files, so that writer and reader cannot
 * part unnoticed. Block builds the lines of one block, Text joins blocks, Read and Blocks parse
 * them, and TableOf and CellOf look up what came out. Only the SummaryFiles test works on files on
 * disk.
 */
#include "FileTestSupport.h"
#include "FormatMatch.h"
#include "ReportText.h"
#include "ResultFileReader.h"
#include "ResultFiles.h"
#include "SummaryFiles.h"
#include "SummaryModel.h"
#include "SummaryWriters.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

const ResultHeaderTexts Texts{"tolmerin-cli", "2.5.1", "R- Q- O+", "Debian GNU/Linux 12 (bookworm) (Linux.6.1.0) x86_64",
                              "Test processor (GenuineIntel, type 0, family 06, model 0D, stepping 8), 1729.0 MHz",
                              "GenuineIntel MMX SSE SSE2"};

// A block as the tool writes it: the writer's own header and lines.
Lines Block(ResultHeader kind, const Lines& lines, const std::string& time = "10:00:00",
            const ResultHeaderTexts& texts = Texts) {
  Lines block{RunningHeaderLine(kind, "12/24/26", time, texts), SystemHeaderLine(texts)};
  block.insert(block.end(), lines.begin(), lines.end());
  block.emplace_back();
  return block;
}

std::string Text(const std::vector<Lines>& blocks, const std::string& lineEnd = "\r\n") {
  std::string text;
  // Nothing is put between blocks, as each brings its own closing empty line.
  for (const Lines& block : blocks)
    for (const std::string& line : block) text += line + lineEnd;
  return text;
}

std::string Comparison(const char* variant, Precision precision, double ratio, double low, double high,
                       const char* verdict, const char* separator = ".") {
  // The same two bounds fill both intervals of the figures.
  return ComparisonLine(variant, precision, {ratio, low, high, low, high}, verdict, separator);
}

const ResultFileName Named(ResultHeader kind, const std::string& label = "Dothan") { return {kind, "2.5.1", label}; }

FileReading Read(ResultHeader kind, const std::string& text, const std::string& label = "Dothan") {
  // The X in the name is no kind: the kind comes from Named, and the file name is there for the
  // warnings to show.
  return ReadResultFileText("ArcSin_2.5.1_X_" + label + ".txt", Named(kind, label), text);
}

std::vector<ResultBlock> Blocks(ResultHeader kind, const std::vector<Lines>& blocks, const std::string& label = "Dothan") {
  FileReading reading = Read(kind, Text(blocks), label);
  // The text after << is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(reading.Warnings.empty()) << reading.Warnings.front();
  return reading.Blocks;
}

void Append(std::vector<ResultBlock>& to, std::vector<ResultBlock> more) {
  for (ResultBlock& block : more) to.push_back(std::move(block));
}

// Returns a reference into the summary, so the caller must keep the summary in a variable; a
// temporary would be gone before the result is used. A missing table throws, which GoogleTest
// reports as a failure.
const SummaryTable& TableOf(const Summary& summary, Precision precision) {
  for (const SummaryTable& table : summary.Tables)
    if (table.Kind == precision) return table;
  throw std::runtime_error("no table");
}

const SummaryCell& CellOf(const SummaryTable& table, const std::string& variant, std::size_t column = 0) {
  // The reference points into the table given. A column past the row's cells throws too, through
  // at().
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
  Lines lines;
  for (const char* variant : {Baseline, Qx, Vap, Zeb}) {
    // Check 1 is counted from 0, so it is the second of the three lines. The lines carry no number
    // for the check: it is known by its place among those of its variant. A failing one has an
    // error of 4e-5 where the others have 1e-16.
    const bool fails = std::find(failingCheck1.begin(), failingCheck1.end(), variant) != failingCheck1.end();
    lines.push_back(ValidationLine(variant, precision, true, 1e-16L, "."));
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
  // With no third argument the whole text must match, so ".txt.bak" and "plainer" fail. A
  // placeholder may take nothing, as in "[]", and the last one in a name takes underscores too, up
  // to ".txt".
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
    if (texts) {
      EXPECT_EQ(*texts, c.Texts) << c.Text;
    }
  }
  std::string_view rest;
  // Given a place for the rest, the text may go on after the format ends: "a", "X" and "b." are
  // taken, and what follows is handed back.
  ASSERT_TRUE(MatchFormat("a%sb.", "aXb. and more", &rest));
  EXPECT_EQ(rest, " and more");
}

TEST(ResultFileNames, SayKindVersionAndClass) {
  for (const ResultHeader kind : {ResultHeader::Benchmark, ResultHeader::Validation, ResultHeader::Accuracy,
                                  ResultHeader::Comparison}) {
    // The accuracy name gets a label with underscores, which must not shift where the kind and the
    // version are found.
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
  EXPECT_EQ(ParseResultFileName("ArcSin_2.5.1_Comparison_Blended_SSE2_AMD_F25_M1.txt")->Label,
            "Blended_SSE2_AMD_F25_M1");
  // Refused, in turn, for a kind that is not read back, another first part, an empty label,
  // another ending and a name of no such form.
  for (const char* other : {"ArcSin_2.5.1_Results_Dothan.txt", "Other_2.5.1_Comparison_Dothan.txt",
                            "ArcSin_2.5.1_Comparison_.txt", "ArcSin_2.5.1_Comparison_Dothan.csv", "notes.txt"})
    EXPECT_FALSE(ParseResultFileName(other)) << other;
}

// What the writer writes, with either separator and either line end, the
// reader takes back figure for figure.
TEST(ResultFileReader, ReadsBackWhatTheWriterWrites) {
  // Four rounds, each separator with each line end. The benchmark line holds a whole number, so
  // only the line end matters to it.
  for (const char* separator : {".", ","})
    for (const char* lineEnd : {"\r\n", "\n"}) {
      const std::string text =
          Text({Block(ResultHeader::Comparison,
                      {Comparison(Vap, Precision::Double, 0.98985, 0.98973, 0.98991, "faster", separator)})},
               lineEnd);
      const FileReading comparison = Read(ResultHeader::Comparison, text);
      ASSERT_TRUE(comparison.Warnings.empty()) << comparison.Warnings.front();
      ASSERT_EQ(comparison.Blocks.size(), 1u);
      const ResultBlock& block = comparison.Blocks.front();
      EXPECT_EQ(block.Version, "2.5.1");
      EXPECT_EQ(block.Processor, Texts.Processor);
      ASSERT_EQ(block.Lines.size(), 1u);
      const auto& figure = std::get<ComparisonFigure>(block.Lines[0].Figure);
      // EXPECT_DOUBLE_EQ allows four units in the last place, so this asks for the written decimal
      // to be read at full precision.
      EXPECT_DOUBLE_EQ(figure.Figures.Ratio, 0.98985);
      EXPECT_DOUBLE_EQ(figure.Figures.BetweenBlocksHigh, 0.98991);
      EXPECT_EQ(figure.Verdict, "faster");
      // Counted from 1: the running line, the system line, then this one.
      EXPECT_EQ(block.Lines[0].Line, 3u);

      const FileReading validation = Read(
          ResultHeader::Validation, Text({Block(ResultHeader::Validation,
                                                {ValidationLine(Vap, Precision::Single, false, 3.993e-5L, separator)})},
                                         lineEnd));
      ASSERT_EQ(validation.Blocks.size(), 1u);
      const auto& check = std::get<CheckFigure>(validation.Blocks[0].Lines[0].Figure);
      EXPECT_FALSE(check.Passed);
      EXPECT_DOUBLE_EQ(check.MaxError, 3.993e-5);

      const FileReading benchmark = Read(
          ResultHeader::Benchmark,
          Text({Block(ResultHeader::Benchmark, {BenchmarkLine(Vap, Precision::Extended, "290")})}, lineEnd));
      ASSERT_EQ(benchmark.Blocks.size(), 1u);
      EXPECT_DOUBLE_EQ(std::get<RuntimeFigure>(benchmark.Blocks[0].Lines[0].Figure).Runtime, 290);
    }
}

TEST(ResultFileReader, SkipsWhatIsNoWholeBlockWithAWarningNamingTheLine) {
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
      {"not a result file", "Shopping list\r\nmilk\r\n", 0, ":1: not a result file of comparison results"},
      {"a block of another kind", Text({Block(ResultHeader::Validation, Validation(Precision::Double, {}))}), 0,
       ":1: not a result file of comparison results"},
      {"control characters", "\x1b[2J\x07\r\n", 0, "(\"\\x1b[2J\\x07\")"},
  };
  for (const Case& c : cases) {
    const FileReading reading = Read(ResultHeader::Comparison, c.Text);
    EXPECT_EQ(reading.Blocks.size(), c.Blocks) << c.What;
    // One warning for each case, however many lines are passed over: the validation block has
    // fifteen.
    ASSERT_EQ(reading.Warnings.size(), 1u) << c.What;
    EXPECT_NE(reading.Warnings[0].find("ArcSin_2.5.1_X_Dothan.txt"), std::string::npos) << reading.Warnings[0];
    EXPECT_NE(reading.Warnings[0].find(c.Warning), std::string::npos) << c.What << ": " << reading.Warnings[0];
  }
}

TEST(Summary, CountsTheSameBlockOnceAndKeepsVersionsApart) {
  const Lines block = Block(ResultHeader::Comparison, {Comparison(Baseline, Precision::Double, 1, 1, 1, "reference"),
                                                       Comparison(Vap, Precision::Double, 0.98, 0.97, 0.99, "faster")});
  ResultHeaderTexts older = Texts;
  older.ProgramVersion = "2.4.0";
  std::vector<ResultBlock> blocks = Blocks(ResultHeader::Comparison, {block, block});
  Append(blocks, Blocks(ResultHeader::Comparison,
                        {Block(ResultHeader::Comparison, {Comparison(Vap, Precision::Double, 0.9, 0.89, 0.91, "faster")},
                               "10:00:00", older)}));
  const Summary summary = Summarise(blocks);
  // Three blocks went in. The repeated one counts once here and once as a duplicate; the one of
  // the older version makes the second.
  EXPECT_EQ(summary.Blocks, 2u);
  EXPECT_EQ(summary.DuplicateBlocks, 1u);
  ASSERT_EQ(summary.Columns.size(), 2u);
  // The older version has the first column although its block was read last.
  EXPECT_EQ(summary.Columns[0].Version, "2.4.0");
  const SummaryTable& table = TableOf(summary, Precision::Double);
  EXPECT_DOUBLE_EQ(CellOf(table, Vap, 0).Comparison->Newest.Figures.Ratio, 0.9);
  EXPECT_DOUBLE_EQ(CellOf(table, Vap, 1).Comparison->Newest.Figures.Ratio, 0.98);
  // The duplicate adds no pass.
  EXPECT_EQ(CellOf(table, Vap, 1).Comparison->Passes, 1);
}

TEST(Summary, ShowsTheNewestPassAndHowManyAgree) {
  // Each pass is a block of five lines, with the baseline on the third and the variant on the
  // fourth.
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
  // The passes at 12:00 and 09:00 both say "faster"; the one at 10:00 does not share the verdict
  // of the newest.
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
  // The percentage is one minus the ratio: 0.97 gives 3.00 % and 0.99 gives 1.00 %. A check that
  // the baseline fails too is not held against Zeb. When both faster variants fail a check the
  // baseline passes, the reason names the faster of the two, at 0.97.
  const Case cases[] = {
      {"the fastest", {}, "faster", "faster", Zeb, "faster by 3.00 %, resolved"},
      {"the fastest fails a check", {Zeb}, "faster", "faster", Vap, "faster by 1.00 %, resolved"},
      {"the baseline fails it too", {Baseline, Qx, Vap, Zeb}, "faster", "faster", Zeb, "faster by 3.00 %, resolved"},
      {"nothing resolved", {}, "not resolved", "not resolved", Baseline, "no resolved difference: keep the baseline"},
      {"faster ones fail", {Vap, Zeb}, "faster", "faster", Baseline,
       "ArcSin_ZEB_IA32_1 is faster but not validated as well as the baseline: keep the baseline"},
  };
  for (const Case& c : cases) {
    std::vector<ResultBlock> blocks = Blocks(
        ResultHeader::Comparison, {Block(ResultHeader::Comparison,
                                         {Comparison(Baseline, Precision::Double, 1, 1, 1, "reference"),
                                          Comparison(Vap, Precision::Double, 0.99, 0.985, 0.995, c.VapVerdict),
                                          Comparison(Zeb, Precision::Double, 0.97, 0.965, 0.975, c.ZebVerdict),
                                          Comparison(Qx, Precision::Double, 1, 0.999, 1.001, "identical code")})});
    // Version and label are those of the comparison, so the checks bear on the same column.
    Append(blocks,
           Blocks(ResultHeader::Validation, {Block(ResultHeader::Validation, Validation(Precision::Double, c.FailingCheck1))}));
    const Summary summary = Summarise(blocks);
    const SummaryChoice& choice = TableOf(summary, Precision::Double).Choices.at(0);
    EXPECT_EQ(choice.Variant, c.Chosen) << c.What;
    EXPECT_EQ(choice.Strength, c.Strength) << c.What;
  }
}

TEST(Summary, BenchmarksCountOnlyWhereNoComparisonIs) {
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
  // 300 against the baseline's 400.
  EXPECT_DOUBLE_EQ(timedOnly.Benchmark->Relative, 0.75);
  // A shorter time in a benchmark alone does not move the choice from the baseline.
  EXPECT_EQ(TableOf(summary, Precision::Double).Choices[0].Variant, Baseline);
  // The benchmark timed Single as well, 200 against 400, but the comparison of that precision
  // takes its place.
  EXPECT_FALSE(CellOf(TableOf(summary, Precision::Single), Vap).Benchmark);
}

TEST(SummaryFiles, FindsResultFilesAndSkipsWhatIsNot) {
  TemporaryDirectory folder;
  const std::string name = folder.File("ArcSin_2.5.1_Comparison_Dothan.txt");
  // The stream is a temporary that closes at the end of the statement, so the file is complete
  // before it is copied and read.
  std::ofstream(name, std::ios::binary)
      << Text({Block(ResultHeader::Comparison, {Comparison(Baseline, Precision::Double, 1, 1, 1, "reference")})});
  std::ofstream(folder.File("notes.txt")) << "not read";
  std::filesystem::create_directory(folder.Path() / "copy");
  std::filesystem::copy_file(name, folder.Path() / "copy" / "ArcSin_2.5.1_Comparison_Dothan.txt");

  std::vector<std::string> warnings;
  // Two files: the one in the folder and its copy in the subfolder. Naming the first once more
  // adds none, and notes.txt, met inside a folder, is passed over without a warning.
  EXPECT_EQ(FindResultFiles({folder.Path().string(), name}, warnings).size(), 2u);
  EXPECT_TRUE(warnings.empty());
  // Named outright, the same file does give a warning.
  FindResultFiles({folder.File("notes.txt")}, warnings);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("notes.txt: not named as a result file"), std::string::npos);
  EXPECT_THROW(FindResultFiles({folder.File("missing")}, warnings), FileError);

  const Summary summary = SummariseResultFiles({folder.Path().string()}, 1 << 20);
  // Both files hold the same block, so one is counted and the other is a duplicate.
  EXPECT_EQ(summary.Blocks, 1u);
  EXPECT_EQ(summary.DuplicateBlocks, 1u);
  // The limit is in bytes, and 16 is less than the running line alone takes; the limit of 1 << 20
  // above is 1,048,576.
  const Summary tooLarge = SummariseResultFiles({name}, 16);
  ASSERT_EQ(tooLarge.Warnings.size(), 1u);
  EXPECT_NE(tooLarge.Warnings[0].find("larger than the limit of 16 bytes"), std::string::npos) << tooLarge.Warnings[0];

  // An output that would overwrite a result file is refused; the second argument is the option
  // that named the output.
  EXPECT_THROW(CheckOutputIsNoResultFile(name, "--json"), std::invalid_argument);
  EXPECT_NO_THROW(CheckOutputIsNoResultFile(folder.File("summary.json"), "--json"));
}

TEST(SummaryWriters, EscapeWhatTheFilesHold) {
  // Markup comes in by two ways, the variant's name in a line and the label from the file name,
  // and the variant's name brings a control character too.
  const Summary summary = Summarise(Blocks(
      ResultHeader::Comparison,
      {Block(ResultHeader::Comparison, {Comparison("<b>&\x1b", Precision::Double, 0.9, 0.89, 0.91, "faster")})},
      "Dot<i>han"));
  const std::string html = SummaryHtml(summary);
  // This and the next check hold only while the page uses no b or i element of its own.
  EXPECT_EQ(html.find("<b>"), std::string::npos);
  EXPECT_EQ(html.find("<i>"), std::string::npos);
  // The ampersand must not be escaped after the angle brackets, or &lt; would itself turn into
  // &amp;lt;.
  EXPECT_NE(html.find("&lt;b&gt;&amp;\\x1b"), std::string::npos);
  EXPECT_EQ(SummaryText(summary, false).find('\x1b'), std::string::npos);
  // JSON lets < and & stand as they are, but the visible \x1b starts with a backslash, which a
  // JSON string has to double.
  EXPECT_NE(SummaryJson(summary).find("\"<b>&\\\\x1b\""), std::string::npos);
}
