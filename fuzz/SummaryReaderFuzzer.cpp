// Any bytes as a result file that --summary reads, of each kind by the
// first byte: the reader must never crash or hang, every figure it takes
// must come from a line the file has, and the tables and every writer must
// take whatever the reader gives. A block written twice is one.

#include "ResultFileReader.h"
#include "SummaryModel.h"
#include "SummaryWriters.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <string_view>

namespace {

void Require(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "%s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const ResultKindFormat& kind = ResultKindFormats[data[0] % std::size(ResultKindFormats)];
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  const ResultFileName name{kind.Header, "2.5.1", "Fuzzed"};
  const FileReading reading = ReadResultFileText("fuzzed.txt", name, text);
  const std::size_t lines = SplitResultFileLines(text).size();
  for (const ResultBlock& block : reading.Blocks) {
    Require(block.Line >= 1 && block.Line <= lines, "a block's line is outside the file");
    for (const ResultLine& line : block.Lines)
      Require(line.Line > block.Line && line.Line <= lines, "a figure's line is outside its block");
  }
  std::vector<ResultBlock> twice = reading.Blocks;
  twice.insert(twice.end(), reading.Blocks.begin(), reading.Blocks.end());
  const Summary summary = Summarise(twice);
  Require(summary.Blocks + summary.DuplicateBlocks == twice.size(), "blocks lost");
  Require(summary.DuplicateBlocks >= reading.Blocks.size(), "a block counted twice");
  for (const SummaryTable& table : summary.Tables) {
    Require(table.Choices.size() == summary.Columns.size(), "a column without its choice");
    for (const SummaryRow& row : table.Rows) Require(row.Cells.size() == summary.Columns.size(), "a row's cells");
  }
  SummaryText(summary, false);
  SummaryText(summary, true);
  SummaryJson(summary);
  SummaryHtml(summary);
  return 0;
}
