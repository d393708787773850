#pragma once

#include "Precision.h"
#include "ResultFileReader.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// The blocks of many machines' result files as one table per precision: a
// row per variant, a column per processor class and version of the tool,
// and under each column the choice of routine there.

struct FigureSource {
  std::string File;
  std::size_t Line = 0;
};

struct ComparisonCell {
  ComparisonFigure Newest;
  FigureSource Source;
  int Passes = 0;     // the blocks that compare this variant
  int Agreeing = 0;   // of which give the newest one's verdict
};

struct CheckCell {
  CheckFigure Figure;
  FigureSource Source;
};

struct ValidationCell {
  std::vector<CheckCell> Checks;  // in the order the pass makes them
  bool AllPassed() const;
  std::optional<double> LargestFailingError() const;
};

// Where no comparison exists: the runtime over the baseline's in the same
// pass, a single timing of each and so a weaker figure.
struct BenchmarkCell {
  double Relative = 0;
  double Runtime = 0, BaselineRuntime = 0;
  FigureSource Source, BaselineSource;
};

struct AccuracyCell {
  UlpFigure Figure;
  FigureSource Source;
};

struct SummaryCell {
  std::optional<ComparisonCell> Comparison;
  std::optional<ValidationCell> Validation;
  std::optional<BenchmarkCell> Benchmark;
  std::optional<AccuracyCell> Accuracy;
};

struct SummaryColumn {
  std::string Label;      // the processor class of the files' names
  std::string Version;    // of the tool that wrote them
  std::string Processor;  // the newest block's processor line
  std::string OperatingSystem;
};

struct SummaryRow {
  std::string Variant;
  std::vector<SummaryCell> Cells;  // one per column
};

struct SummaryChoice {
  std::string Variant;
  std::string Strength;  // "faster by 1.01 %, resolved", "no resolved difference: keep the baseline"
  bool Resolved = false;
  std::optional<double> Ratio;
};

struct SummaryTable {
  Precision Kind;
  std::vector<SummaryRow> Rows;
  std::vector<SummaryChoice> Choices;  // one per column
};

struct Summary {
  std::vector<SummaryColumn> Columns;
  std::vector<SummaryTable> Tables;  // the precisions that any block has
  std::vector<std::string> Warnings;
  std::size_t Blocks = 0;            // each counted once
  std::size_t DuplicateBlocks = 0;
};

// Blocks in the order read; that order decides between blocks whose header
// dates do not read as MM/DD/YY.
Summary Summarise(std::vector<ResultBlock> blocks);
