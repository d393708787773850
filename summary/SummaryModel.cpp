/*
 * Merges result blocks into one table per precision, with a column per label and version and a
 * recommended variant for each column. Summarise drives it: repeated blocks are dropped, the rest
 * sorted oldest first, the columns numbered, and then the lines recorded into work cells. That
 * order matters, because the work cells recognise newer figures by a rising block index. Finishing
 * takes two sweeps, since a benchmark ratio needs the column's baseline, which is known only once
 * the blocks are recorded. The choice comes last and weighs comparisons and validations, not
 * benchmarks.
 */
#include "SummaryModel.h"

#include "ComparisonStatistics.h"
#include "ControlCharacters.h"
#include "Variants.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <set>
#include <tuple>
#include <type_traits>
#include <variant>

namespace {

// Verdicts arrive as text from the files, so they are matched by equality with the words the
// comparison itself would give; a verdict worded otherwise counts as neither reference nor faster.
const std::string ReferenceVerdict = ComparisonVerdictText(ComparisonVerdict::Reference);
const std::string FasterVerdict = ComparisonVerdictText(ComparisonVerdict::Faster);

// The decimals of the percentages the choice states, as the comparison's lines give them.
constexpr int PercentDecimals = 2;

// "MM/DD/YY" and "HH:MM:SS", the C locale's %x and %X, as seconds; nothing
// for any other form.
std::optional<long long> StampSeconds(const std::string& date, const std::string& time) {
  // Splits at the separator into exactly three non-negative integers. A trailing separator, as in
  // "01/02/", fails too, because the next round finds no digits to read.
  auto numbers = [](std::string_view text, char separator) -> std::optional<std::vector<int>> {
    std::vector<int> parts;
    while (true) {
      int value = 0;
      const auto read = std::from_chars(text.data(), text.data() + text.size(), value);
      if (read.ec != std::errc() || read.ptr == text.data() || value < 0) return std::nullopt;
      parts.push_back(value);
      text.remove_prefix(static_cast<std::size_t>(read.ptr - text.data()));
      if (text.empty()) break;
      if (text.front() != separator) return std::nullopt;
      text.remove_prefix(1);
    }
    if (parts.size() != 3) return std::nullopt;
    return parts;
  };
  const auto day = numbers(date, '/');
  const auto clock = numbers(time, ':');
  // Second 60 is let through for a leap second.
  if (!day || !clock || (*day)[0] > 12 || (*day)[1] > 31 || (*day)[2] > 99 || (*clock)[0] > 23 || (*clock)[1] > 59 ||
      (*clock)[2] > 60)
    return std::nullopt;
  // A sort key, not a count of calendar days: each month gets 31 slots, so later dates give larger
  // numbers without a table of month lengths. 03/15/24 gives (24 * 12 + 3) * 31 + 15 = 9036;
  // January 31 and February 1 of one year are neighbours.
  const long long days = ((*day)[2] * 12LL + (*day)[0]) * 31 + (*day)[1];
  return days * 86400 + (*clock)[0] * 3600LL + (*clock)[1] * 60LL + (*clock)[2];
}

// The overloads list the fields that make two figures equal, in the order they are compared. The
// tuples hold references, so they must not outlive the figure. A field added to a figure has to be
// added here too, or blocks that differ only in it are merged as duplicates.
auto FigureFields(const ComparisonFigure& f) {
  return std::tie(f.Figures.Ratio, f.Figures.WithinPassLow, f.Figures.WithinPassHigh, f.Figures.BetweenBlocksLow,
                  f.Figures.BetweenBlocksHigh, f.Verdict);
}
auto FigureFields(const CheckFigure& f) { return std::tie(f.Passed, f.MaxError); }
auto FigureFields(const RuntimeFigure& f) { return std::tie(f.Runtime); }
auto FigureFields(const UlpFigure& f) { return std::tie(f.MaxUlp, f.Bound); }

// Orders figures of different kinds by their place in the variant; only when both hold the same
// kind is std::get on the second one certain not to throw.
bool FigureBefore(const LineFigure& a, const LineFigure& b) {
  if (a.index() != b.index()) return a.index() < b.index();
  return std::visit(
      [&b](const auto& figure) {
        return FigureFields(figure) < FigureFields(std::get<std::decay_t<decltype(figure)>>(b));
      },
      a);
}

// The line number is left out on purpose of the ordering: a block copied to another place in a
// file still compares equal.
bool LineBefore(const ResultLine& a, const ResultLine& b) {
  if (std::tie(a.Variant, a.Kind) != std::tie(b.Variant, b.Kind))
    return std::tie(a.Variant, a.Kind) < std::tie(b.Variant, b.Kind);
  return FigureBefore(a.Figure, b.Figure);
}

// Two blocks are the same when their kind, processor class, header and the
// figures of every line are: where they were found does not count.
struct BlockBefore {
  // A strict ordering for std::set, header first and lines only on a tie. File and Line of the
  // block take no part, and the lines count in their order, so the same figures in another order
  // make a different block.
  bool operator()(const ResultBlock* a, const ResultBlock* b) const {
    auto header = [](const ResultBlock& block) {
      return std::tie(block.Kind, block.Label, block.Date, block.Time, block.Program, block.Version,
                      block.CompilerSettings, block.OperatingSystem, block.Processor, block.Features);
    };
    if (header(*a) != header(*b)) return header(*a) < header(*b);
    return std::lexicographical_compare(a->Lines.begin(), a->Lines.end(), b->Lines.begin(), b->Lines.end(),
                                        LineBefore);
  }
};

// The same block in two places (a file copied, a folder given twice) is one.
std::vector<ResultBlock> DistinctBlocks(std::vector<ResultBlock> blocks, std::size_t& duplicates) {
  // The set points into blocks, so moving happens in a second loop: a block moved out during the
  // first would leave emptied strings for later insertions to compare with.
  std::set<const ResultBlock*, BlockBefore> seen;
  std::vector<bool> first(blocks.size());
  for (std::size_t at = 0; at < blocks.size(); ++at) first[at] = seen.insert(&blocks[at]).second;
  std::vector<ResultBlock> distinct;
  for (std::size_t at = 0; at < blocks.size(); ++at) {
    // The first copy read survives, so the sources shown for its figures name the file read first.
    if (first[at])
      distinct.push_back(std::move(blocks[at]));
    else
      ++duplicates;
  }
  return distinct;
}

// Oldest first: by the header's date and time where they read as the C
// locale writes them, those that do not count as older, in the order read.
void SortOldestFirst(std::vector<ResultBlock>& blocks) {
  // Sorts small keys instead of whole blocks. An unreadable stamp becomes -1, below any readable
  // one, which is at least 0; the stable sort then keeps equal keys in the order read.
  std::vector<std::pair<long long, std::size_t>> keys;
  for (std::size_t at = 0; at < blocks.size(); ++at)
    keys.emplace_back(StampSeconds(blocks[at].Date, blocks[at].Time).value_or(-1), at);
  std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<ResultBlock> sorted;
  sorted.reserve(blocks.size());
  // Each index occurs once in the keys, so no block is moved from twice.
  for (const auto& key : keys) sorted.push_back(std::move(blocks[key.second]));
  blocks = std::move(sorted);
}

// The file name is escaped here, so the writers receive it without raw control characters.
FigureSource SourceOf(const ResultBlock& block, const ResultLine& line) {
  return {EscapeControlCharacters(block.File), line.Line};
}

// A cell as its blocks fill it, oldest first.
struct CellWork {
  // Both lists rise by block index because Summarise records the blocks in that order;
  // FinishedCell takes the last entry as the newest and searches Runtimes by bisection.
  std::vector<std::pair<std::size_t, ComparisonCell>> Comparisons;  // block, that block's first line
  // SIZE_MAX stands for no block yet, as no real index reaches it.
  std::size_t ValidationBlock = SIZE_MAX;
  ValidationCell Validation;
  std::vector<std::tuple<std::size_t, double, FigureSource>> Runtimes;  // block, runtime, line
  std::size_t AccuracyBlock = SIZE_MAX;
  std::optional<AccuracyCell> Accuracy;
};

// Cells has one entry per column from the start, so a column without figures for the variant is an
// empty cell, not a missing one.
struct RowWork {
  std::string Variant;
  std::vector<CellWork> Cells;
};

// RowOf maps an escaped variant name to its index in Rows. It serves only while lines are
// recorded: OrderRows moves the rows without updating it.
struct TableWork {
  std::vector<RowWork> Rows;
  std::map<std::string, std::size_t> RowOf;
};

// Files one line's figure under its kind. Calls must come with block indices that never fall,
// since only the latest index is looked at to tell a new block from the current one. Comparisons
// and runtimes keep one entry per block, while validation and accuracy keep just the newest block
// that has them.
void Record(CellWork& cell, std::size_t blockIndex, const ResultBlock& block, const ResultLine& line) {
  const FigureSource source = SourceOf(block, line);
  if (const auto* comparison = std::get_if<ComparisonFigure>(&line.Figure)) {
    if (cell.Comparisons.empty() || cell.Comparisons.back().first != blockIndex)
      cell.Comparisons.emplace_back(blockIndex, ComparisonCell{*comparison, source, 0, 0});
  } else if (const auto* check = std::get_if<CheckFigure>(&line.Figure)) {
    // The first check of a newer block discards the older block's checks, so passes are never
    // mixed: after four checks from block 2 and three from block 5, the three remain. A newer
    // block without checks for this variant leaves the old ones standing.
    if (cell.ValidationBlock != blockIndex) cell.Validation.Checks.clear();
    cell.ValidationBlock = blockIndex;
    cell.Validation.Checks.push_back({*check, source});
  } else if (const auto* runtime = std::get_if<RuntimeFigure>(&line.Figure)) {
    // A second runtime for the variant in the same block is ignored; the first line counts.
    if (cell.Runtimes.empty() || std::get<0>(cell.Runtimes.back()) != blockIndex)
      cell.Runtimes.emplace_back(blockIndex, runtime->Runtime, source);
  } else if (const auto* ulps = std::get_if<UlpFigure>(&line.Figure)) {
    // A newer block replaces the figure, while a further line of the same block does not.
    if (cell.AccuracyBlock != blockIndex) cell.Accuracy = AccuracyCell{*ulps, source};
    cell.AccuracyBlock = blockIndex;
  }
}

// The variants of the tool's table first, in its order, then the others as found.
void OrderRows(TableWork& table) {
  // A name that is not in the table ranks past its end, so it sorts after the known ones, and the
  // stable sort keeps such rows in the order they were first recorded.
  auto rank = [](const std::string& name) {
    for (std::size_t at = 0; at < std::size(ArcSinVariants); ++at)
      if (name == ArcSinVariants[at].Name) return at;
    return std::size(ArcSinVariants);
  };
  std::stable_sort(table.Rows.begin(), table.Rows.end(),
                   [&](const RowWork& a, const RowWork& b) { return rank(a.Variant) < rank(b.Variant); });
}

// The newest comparison's reference, else the tool's own baseline.
std::string BaselineOf(const TableWork& work, std::size_t column) {
  // Escaped like the row names, so that the two can be compared as strings.
  std::string name = EscapeControlCharacters(BaselineVariant.Name);
  std::optional<std::size_t> newest;
  for (const RowWork& row : work.Rows)
    for (const auto& [block, comparison] : row.Cells[column].Comparisons)
      if (comparison.Newest.Verdict == ReferenceVerdict && (!newest || block >= *newest)) {
        // Each stored entry's Newest is that block's own figure, so this scans all passes, not
        // just the latest. With reference verdicts in blocks 3 and 7, the row of block 7 gives the
        // name.
        newest = block;
        name = row.Variant;
      }
  return name;
}

// The pointer leads into rows and holds only while the vector is unchanged; null means the variant
// has no row.
const SummaryRow* RowNamed(const std::vector<SummaryRow>& rows, const std::string& name) {
  for (const SummaryRow& row : rows)
    if (row.Variant == name) return &row;
  return nullptr;
}

// Every check the baseline passes, passed too.
bool ValidatedAsWellAs(const ValidationCell& candidate, const ValidationCell& baseline) {
  // Checks are paired by position, so both cells must list them in the same order. A check the
  // baseline fails is not demanded: against pass, fail, pass a candidate with pass, fail, pass is
  // accepted, and one with pass, pass, fail or only two checks is not.
  for (std::size_t check = 0; check < baseline.Checks.size(); ++check)
    if (baseline.Checks[check].Figure.Passed &&
        (check >= candidate.Checks.size() || !candidate.Checks[check].Figure.Passed))
      return false;
  // Without this, a baseline that passes nothing would approve a candidate that was never checked.
  return !candidate.Checks.empty();
}

// The distance from 1 in percent: 0.9899 becomes "1.01".
std::string PercentText(double ratio) { return FormatFixedNotation(100 * std::fabs(1 - ratio), PercentDecimals, "."); }

// Picks the fastest variant whose newest verdict is faster and whose validation matches the
// baseline's; otherwise it returns the baseline with the reason. It reads the finished cells, so
// Comparison and Validation must be filled before the call.
SummaryChoice ChoiceIn(const std::vector<SummaryRow>& rows, std::size_t column, const std::string& baseline) {
  const SummaryRow* baselineRow = RowNamed(rows, baseline);
  const std::optional<ValidationCell>* baselineChecks =
      baselineRow != nullptr ? &baselineRow->Cells[column].Validation : nullptr;
  bool anyComparison = false;
  const SummaryRow* fastest = nullptr;
  const SummaryRow* fasterButFailing = nullptr;
  for (const SummaryRow& row : rows) {
    const SummaryCell& cell = row.Cells[column];
    anyComparison = anyComparison || cell.Comparison.has_value();
    if (row.Variant == baseline || !cell.Comparison || cell.Comparison->Newest.Verdict != FasterVerdict) continue;
    const bool validated = baselineChecks != nullptr && baselineChecks->has_value() && cell.Validation &&
                           ValidatedAsWellAs(*cell.Validation, **baselineChecks);
    // A reference to one of the two pointers, so the same test updates either the validated or the
    // unvalidated best. On equal ratios the earlier row stays.
    const SummaryRow*& best = validated ? fastest : fasterButFailing;
    if (best == nullptr ||
        cell.Comparison->Newest.Figures.Ratio < best->Cells[column].Comparison->Newest.Figures.Ratio)
      best = &row;
  }
  // A validated variant wins even if an unvalidated one has a smaller ratio.
  if (fastest != nullptr) {
    const ComparisonCell& comparison = *fastest->Cells[column].Comparison;
    std::string strength = "faster by " + PercentText(comparison.Newest.Figures.Ratio) + " %, resolved";
    if (comparison.Passes > 1)
      strength += " (" + std::to_string(comparison.Agreeing) + " of " + std::to_string(comparison.Passes) +
                  " passes agree)";
    return {fastest->Variant, strength, true, comparison.Newest.Figures.Ratio};
  }
  // Tested before the next case: without baseline checks no candidate can count as validated, so
  // blaming the candidate would mislead.
  if (fasterButFailing != nullptr && (baselineChecks == nullptr || !baselineChecks->has_value()))
    return {baseline, "no validation of the baseline here, so none is validated as well: keep the baseline", false,
            std::nullopt};
  if (fasterButFailing != nullptr)
    return {baseline,
            fasterButFailing->Variant + " is faster but not validated as well as the baseline: keep the baseline",
            false, std::nullopt};
  if (!anyComparison) return {baseline, "no comparison, so nothing resolved: keep the baseline", false, std::nullopt};
  return {baseline, "no resolved difference: keep the baseline", false, std::nullopt};
}

// Called twice per cell by Summarise: first with no baseline, for everything but the benchmark,
// then with the baseline's cell, for the benchmark alone.
SummaryCell FinishedCell(const CellWork& work, const CellWork* baseline) {
  SummaryCell cell;
  if (!work.Comparisons.empty()) {
    ComparisonCell comparison = work.Comparisons.back().second;
    comparison.Passes = static_cast<int>(work.Comparisons.size());
    // The newest pass counts itself, so Agreeing is at least 1; verdicts A, B, A from oldest to
    // newest give 2 of 3.
    comparison.Agreeing = static_cast<int>(std::count_if(
        work.Comparisons.begin(), work.Comparisons.end(),
        [&](const auto& pass) { return pass.second.Newest.Verdict == comparison.Newest.Verdict; }));
    cell.Comparison = comparison;
  }
  if (!work.Validation.Checks.empty()) cell.Validation = work.Validation;
  cell.Accuracy = work.Accuracy;
  if (!cell.Comparison && baseline != nullptr) {
    // The newest pass that timed the baseline too.
    for (auto run = work.Runtimes.rbegin(); run != work.Runtimes.rend() && !cell.Benchmark; ++run) {
      // Runtimes are compared only within one block. If the variant ran in blocks 1, 4 and 7 and
      // the baseline in 1 and 4, block 7 finds no partner and block 4 is used.
      const auto same = std::lower_bound(
          baseline->Runtimes.begin(), baseline->Runtimes.end(), std::get<0>(*run),
          [](const auto& entry, std::size_t block) { return std::get<0>(entry) < block; });
      // Written as a negated test so that a NaN baseline runtime is passed over along with zero,
      // before the division below.
      if (same == baseline->Runtimes.end() || std::get<0>(*same) != std::get<0>(*run) || !(std::get<1>(*same) > 0))
        continue;
      cell.Benchmark = BenchmarkCell{std::get<1>(*run) / std::get<1>(*same), std::get<1>(*run), std::get<1>(*same),
                                     std::get<2>(*run), std::get<2>(*same)};
    }
  }
  return cell;
}

}  // namespace

// True for an empty list as well; FinishedCell therefore leaves Validation unset when there are no
// checks.
bool ValidationCell::AllPassed() const {
  return std::all_of(Checks.begin(), Checks.end(), [](const CheckCell& check) { return check.Figure.Passed; });
}

// Empty exactly when no check failed, which the writers use as the test for success. Errors of
// passed checks are ignored, however large.
std::optional<double> ValidationCell::LargestFailingError() const {
  std::optional<double> largest;
  for (const CheckCell& check : Checks)
    if (!check.Figure.Passed && (!largest || check.Figure.MaxError > *largest)) largest = check.Figure.MaxError;
  return largest;
}

// Deduplication comes before sorting so that, of equal blocks, the one read first is kept and
// counted once.
Summary Summarise(std::vector<ResultBlock> blocks) {
  Summary summary;
  blocks = DistinctBlocks(std::move(blocks), summary.DuplicateBlocks);
  summary.Blocks = blocks.size();
  SortOldestFirst(blocks);

  // Collects the distinct keys first and numbers them afterwards, so columns follow label and then
  // version in string order, where "1.10" comes before "1.9". The keys stay unescaped; only the
  // shown texts are escaped.
  std::map<std::pair<std::string, std::string>, std::size_t> columnOf;
  for (const ResultBlock& block : blocks) columnOf.emplace(std::pair{block.Label, block.Version}, 0);
  for (auto& [key, column] : columnOf) {
    column = summary.Columns.size();
    summary.Columns.push_back({EscapeControlCharacters(key.first), EscapeControlCharacters(key.second), {}, {}});
  }
  // Fixed before any row exists, because each new row allocates this many cells.
  const std::size_t columns = summary.Columns.size();

  std::map<Precision, TableWork> tables;
  for (std::size_t index = 0; index < blocks.size(); ++index) {
    const ResultBlock& block = blocks[index];
    const std::size_t column = columnOf.at({block.Label, block.Version});
    // Overwritten by each block of the column; as the blocks run oldest first, the newest one's
    // text remains.
    summary.Columns[column].Processor = EscapeControlCharacters(block.Processor);
    summary.Columns[column].OperatingSystem = EscapeControlCharacters(block.OperatingSystem);
    for (const ResultLine& line : block.Lines) {
      TableWork& table = tables[line.Kind];
      const std::string variant = EscapeControlCharacters(line.Variant);
      // The size is the index a new row would get; for a variant already known, emplace leaves the
      // stored index as it is.
      const auto [row, added] = table.RowOf.emplace(variant, table.Rows.size());
      if (added) table.Rows.push_back({variant, std::vector<CellWork>(columns)});
      Record(table.Rows[row->second].Cells[column], index, block, line);
    }
  }

  // Gives the tables the order of AllPassPrecisions rather than the map's, and leaves out
  // precisions without a recorded line.
  for (Precision precision : AllPassPrecisions) {
    const auto found = tables.find(precision);
    if (found == tables.end()) continue;
    TableWork& work = found->second;
    OrderRows(work);
    SummaryTable table{precision, {}, {}};
    // The finished rows keep the order of work.Rows, which the benchmark sweep below relies on
    // when it uses one index for both.
    for (const RowWork& row : work.Rows) {
      SummaryRow finished{row.Variant, {}};
      for (const CellWork& cell : row.Cells) finished.Cells.push_back(FinishedCell(cell, nullptr));
      table.Rows.push_back(std::move(finished));
    }
    std::vector<std::string> baselines;
    for (std::size_t column = 0; column < columns; ++column) {
      // This reference is valid only within the round, since the next emplace_back may reallocate
      // the vector.
      const std::string& baseline = baselines.emplace_back(BaselineOf(work, column));
      const auto baselineRow = std::find_if(work.Rows.begin(), work.Rows.end(),
                                            [&](const RowWork& row) { return row.Variant == baseline; });
      // A baseline that was never recorded in this precision leaves the column without benchmarks;
      // ChoiceIn can still name it.
      if (baselineRow == work.Rows.end()) continue;
      for (std::size_t row = 0; row < work.Rows.size(); ++row)
        if (!table.Rows[row].Cells[column].Comparison)
          table.Rows[row].Cells[column].Benchmark =
              FinishedCell(work.Rows[row].Cells[column], &baselineRow->Cells[column]).Benchmark;
    }
    for (std::size_t column = 0; column < columns; ++column)
      table.Choices.push_back(ChoiceIn(table.Rows, column, baselines[column]));
    summary.Tables.push_back(std::move(table));
  }
  return summary;
}
