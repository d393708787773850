#pragma once

#include "Precision.h"
#include "ReportText.h"
#include "ResultFileFormats.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// The result files of other machines read back: their blocks, each with its
// header's texts and the figures of its lines, and a warning for whatever
// is not a whole block of the file's kind.

// What a result file's name says.
struct ComparisonFigure {
  ComparisonFigures Figures;
  std::string Verdict;
};
struct CheckFigure {
  bool Passed;
  double MaxError;
};
struct RuntimeFigure {
  double Runtime;
};
struct UlpFigure {
  double MaxUlp;
  std::string Bound;  // "(lower bound)", or the domain of an upper bound
};
using LineFigure = std::variant<ComparisonFigure, CheckFigure, RuntimeFigure, UlpFigure>;

struct ResultLine {
  std::string Variant;
  Precision Kind;
  LineFigure Figure;
  std::size_t Line;  // from 1
};

struct ResultBlock {
  ResultHeader Kind;
  std::string File;
  std::size_t Line;  // of the running line, from 1
  std::string Label;
  std::string Date, Time, Program, Version, CompilerSettings;
  std::string OperatingSystem, Processor, Features;
  std::vector<ResultLine> Lines;  // those with a figure the summary uses
};

struct FileReading {
  std::vector<ResultBlock> Blocks;
  std::vector<std::string> Warnings;  // "file:line: what", control characters escaped
  std::size_t Held = 0;               // bytes the blocks and warnings take, about
  bool HeldLimitReached = false;      // and the rest of the file was not read
};

// The whole blocks of the text, which is the file's contents; a block that
// is cut off, or holds a line of another form, is skipped with a warning
// naming the file and the line, and so is any line outside a block. A line
// whose figures no pass writes (a verdict its ratio contradicts, a negative
// error) does not count, with a warning. Only a file that holds a block's
// first line has its lines quoted. Once the blocks and warnings would hold
// more than heldLimit bytes, the rest of the text is not read, with a
// warning.
FileReading ReadResultFileText(const std::string& file, const ResultFileName& name, std::string_view text,
                               std::size_t heldLimit = SIZE_MAX);

// A number as the report writes it with any decimal separator: one
// character, ASCII punctuation or a UTF-8 character, between its digits.
std::optional<double> ParseAnySeparatorNumber(std::string_view text);
