/*
 * Reads a result file's text back into blocks of typed figures, with a warning for whatever it has
 * to skip. The kind found from the file's name selects both the running line that opens a block
 * and the parser for the lines in it. BlockReader moves an index forward through the lines: Read
 * looks for running lines, and ReadBlock takes one block up to its closing empty line and returns
 * where to go on. A block with one unreadable line is dropped whole, and reading resumes after it.
 */
#include "ResultFileReader.h"

#include "AccuracyTally.h"
#include "ComparisonStatistics.h"
#include "ControlCharacters.h"
#include "FormatMatch.h"

#include <algorithm>
#include <iterator>

namespace {

// The separators a writer's locale may have given its numbers.
constexpr std::string_view DecimalSeparators[] = {".", ","};

// A comparison line whose verdict is not listed here counts as unreadable and costs its whole
// block, so a new verdict has to be added.
constexpr ComparisonVerdict Verdicts[] = {ComparisonVerdict::Reference, ComparisonVerdict::IdenticalCode,
                                          ComparisonVerdict::Faster, ComparisonVerdict::Slower,
                                          ComparisonVerdict::NotResolved};

// The longest excerpt of a line that a warning quotes.
constexpr std::size_t QuotedLength = 60;

// Empty fields are kept, so the fixed positions used below hold. The fields are views into the
// line, which must outlive them.
std::vector<std::string_view> SplitFields(std::string_view line) {
  std::vector<std::string_view> fields;
  for (std::size_t at = line.find(ReportFieldSeparator); at != std::string_view::npos;
       at = line.find(ReportFieldSeparator)) {
    fields.push_back(line.substr(0, at));
    line.remove_prefix(at + 1);
  }
  fields.push_back(line);
  return fields;
}

std::optional<Precision> PrecisionNamed(std::string_view word) {
  for (Precision precision : AllPassPrecisions)
    if (word == PrecisionWord(precision)) return precision;
  return std::nullopt;
}

// The number after the label that starts the field.
std::optional<double> LabelledNumber(std::string_view field, std::string_view label) {
  if (!field.starts_with(label)) return std::nullopt;
  return ParseEitherSeparatorNumber(field.substr(label.size()));
}

// "LABEL0.99 to 1.01".
std::optional<std::pair<double, double>> LabelledRange(std::string_view field, std::string_view label) {
  if (!field.starts_with(label)) return std::nullopt;
  field.remove_prefix(label.size());
  const std::size_t join = field.find(RatioRangeJoin);
  if (join == std::string_view::npos) return std::nullopt;
  const std::optional<double> low = ParseEitherSeparatorNumber(field.substr(0, join));
  const std::optional<double> high = ParseEitherSeparatorNumber(field.substr(join + RatioRangeJoin.size()));
  if (!low || !high) return std::nullopt;
  return std::pair{*low, *high};
}

// Expects the field order that ComparisonLine writes. The shift in field 3 is neither checked nor
// kept, as it is derived from the ratio.
std::optional<LineFigure> ComparisonFigureOf(const std::vector<std::string_view>& fields) {
  if (fields.size() != 7) return std::nullopt;
  const std::optional<double> ratio = LabelledNumber(fields[2], RatioFieldLabel);
  const auto within = LabelledRange(fields[4], WithinPassFieldLabel);
  const auto between = LabelledRange(fields[5], BetweenBlocksFieldLabel);
  if (!ratio || !within || !between || !fields[6].starts_with(VerdictFieldLabel)) return std::nullopt;
  const std::string_view verdict = fields[6].substr(VerdictFieldLabel.size());
  if (std::none_of(std::begin(Verdicts), std::end(Verdicts),
                   [verdict](ComparisonVerdict known) { return verdict == ComparisonVerdictText(known); }))
    return std::nullopt;
  return ComparisonFigure{{*ratio, within->first, within->second, between->first, between->second},
                          std::string(verdict)};
}

std::optional<LineFigure> CheckFigureOf(const std::vector<std::string_view>& fields) {
  if (fields.size() != 4 || (fields[2] != PassedWord && fields[2] != FailedWord)) return std::nullopt;
  const std::optional<double> error = LabelledNumber(fields[3], MaxErrorFieldLabel);
  if (!error) return std::nullopt;
  return CheckFigure{fields[2] == PassedWord, *error};
}

std::optional<LineFigure> RuntimeFigureOf(const std::vector<std::string_view>& fields) {
  if (fields.size() != 3) return std::nullopt;
  const std::optional<double> runtime = ParseEitherSeparatorNumber(fields[2]);
  if (!runtime) return std::nullopt;
  return RuntimeFigure{*runtime};
}

// "MaxUlp : 0.498 (lower bound)".
std::optional<LineFigure> UlpFigureOf(std::string_view field) {
  // The caller has already found the label at the start of the field; removing it unchecked would
  // be undefined for a shorter field.
  field.remove_prefix(MaxUlpFieldLabel.size());
  const std::size_t bound = field.find(" (");
  if (bound == std::string_view::npos || !field.ends_with(')')) return std::nullopt;
  const std::optional<double> ulps = ParseEitherSeparatorNumber(field.substr(0, bound));
  if (!ulps) return std::nullopt;
  // Skips only the blank, so the text keeps its parentheses: "(lower bound)".
  return UlpFigure{*ulps, std::string(field.substr(bound + 1))};
}

// What a line of a block holds: a figure, nothing the summary uses (the
// accuracy report's other lines), or a problem.
struct LineReading {
  std::optional<ResultLine> Line;
  // True without a Line means a valid line that the summary does not use; false means a problem,
  // and the block is dropped.
  bool Understood = false;
};

// Checks what all kinds have in common, a name and a precision, before the kind's own fields. An
// empty result means the line was not understood.
LineReading ReadLine(ResultHeader kind, std::string_view text, std::size_t lineNumber) {
  const std::vector<std::string_view> fields = SplitFields(text);
  if (fields.size() < 3 || fields[0].empty()) return {};
  const std::optional<Precision> precision = PrecisionNamed(fields[1]);
  if (!precision) return {};
  std::optional<LineFigure> figure;
  switch (kind) {
    case ResultHeader::Comparison: figure = ComparisonFigureOf(fields); break;
    case ResultHeader::Validation: figure = CheckFigureOf(fields); break;
    case ResultHeader::Benchmark: figure = RuntimeFigureOf(fields); break;
    case ResultHeader::Accuracy:
      // Other accuracy lines pass here, but only after their name and precision have been
      // accepted.
      if (!fields[2].starts_with(MaxUlpFieldLabel)) return {std::nullopt, true};
      figure = UlpFigureOf(fields[2]);
      break;
  }
  if (!figure) return {};
  return {ResultLine{std::string(fields[0]), *precision, std::move(*figure), lineNumber}, true};
}

class BlockReader {
 public:
  // Keeps references to the file and its name, so both must outlive the reader; the text is copied
  // into lines.
  BlockReader(const std::string& file, const ResultFileName& name, std::string_view text)
      : file_(file), name_(name), lines_(SplitResultFileLines(text)) {}

  // Moves the collected reading out at the end, so it is meant for one call per reader.
  FileReading Read() {
    std::size_t at = 0;
    bool anyBlock = false;
    while (at < lines_.size()) {
      if (lines_[at].empty()) {
        ++at;
        continue;
      }
      if (!IsRunningLine(at)) {
        // Gathers a run of stray lines, empty ones included, so that it gives one warning instead
        // of one for each line.
        const std::size_t start = at;
        while (at < lines_.size() && !IsRunningLine(at)) ++at;
        // The file as a whole is refused only when no running line came before the stray lines and
        // none follows.
        Warn(start, anyBlock || at < lines_.size()
                        ? "not part of a block of " + KindWord() + " results (\"" + Quoted(lines_[start]) +
                              "\"), skipped up to the next block"
                        : "not a result file of " + KindWord() + " results (\"" + Quoted(lines_[start]) +
                              "\"), skipped");
        continue;
      }
      anyBlock = true;
      at = ReadBlock(at);
    }
    return std::move(reading_);
  }

 private:
  std::string KindWord() const {
    // The running line's word: "comparison", "validation" and so on.
    const std::string format = ResultKindFormatOf(name_.Kind).RunningLineFormat;
    // Takes the word between the blank before it and " version ", so the warnings follow the
    // format's own wording.
    const std::size_t end = format.find(" version ");
    return format.substr(format.rfind(' ', end - 1) + 1, end - format.rfind(' ', end - 1) - 1);
  }

  // Passing rest lets a running line go on after the format's end.
  bool IsRunningLine(std::size_t at) const {
    std::string_view rest;
    return MatchFormat(ResultKindFormatOf(name_.Kind).RunningLineFormat, lines_[at], &rest).has_value();
  }

  static std::string Quoted(std::string_view line) {
    // The excerpt is cut before escaping, so the quoted text can come out longer than the limit.
    return EscapeControlCharacters(line.substr(0, QuotedLength)) + (line.size() > QuotedLength ? "..." : "");
  }

  void Warn(std::size_t at, const std::string& what) {
    // Indices count from 0, the line numbers in warnings from 1.
    reading_.Warnings.push_back(EscapeControlCharacters(file_) + ":" + std::to_string(at + 1) + ": " + what);
  }

  // The block whose running line is at start; where the next one begins.
  std::size_t ReadBlock(std::size_t start) {
    std::string_view note;
    // Read calls this only where IsRunningLine matched the same format, so the result can be
    // dereferenced unchecked. The five texts come in the format's order: date, time, program,
    // version, compiler settings.
    const std::vector<std::string> running =
        *MatchFormat(ResultKindFormatOf(name_.Kind).RunningLineFormat, lines_[start], &note);
    ResultBlock block{name_.Kind, file_, start + 1, name_.Label, running[0], running[1], running[2],
                      running[3], running[4], {}, {}, {}, {}, {}};
    std::size_t at = start + 1;
    // Warns at the line where reading stopped, or at the running line when the file has already
    // ended. The index itself stays put, so the warning names the broken line and not the one to
    // go on from.
    auto skipTo = [&](std::size_t next, const std::string& why) {
      Warn(at < lines_.size() ? at : start, why + "; the block of line " + std::to_string(start + 1) + " is skipped");
      return next;
    };
    std::optional<std::vector<std::string>> system;
    if (at < lines_.size()) system = MatchFormat(SystemLineFormat, lines_[at]);
    if (!system) return skipTo(NextBlock(at), at < lines_.size() ? "no system line" : "cut off after its first line");
    block.OperatingSystem = (*system)[0];
    block.Processor = (*system)[1];
    block.Features = (*system)[2];
    for (++at; at < lines_.size() && !lines_[at].empty(); ++at) {
      // Tested before the line is parsed, so that a cut-off block does not swallow the next one:
      // reading goes on at this running line.
      if (IsRunningLine(at)) return skipTo(at, "a block begins before the one above ends: cut off");
      LineReading line = ReadLine(name_.Kind, lines_[at], at + 1);
      if (!line.Understood)
        return skipTo(NextBlock(at), "not a line of " + KindWord() + " results (\"" + Quoted(lines_[at]) + "\")");
      // Lines without a figure are left out of Lines but still go into the block's Text below.
      if (line.Line) block.Lines.push_back(std::move(*line.Line));
    }
    // Only an empty line proves a block complete. A line break after the last figure is not
    // enough, since it opens no further line, and the block is dropped even if all its lines were
    // read.
    if (at == lines_.size()) {
      Warn(at - 1, "the file ends inside the block of line " + std::to_string(start + 1) + ": cut off, skipped");
      return at;
    }
    // The text runs from the running line to the last line before the empty one, with LF breaks
    // whatever the file used.
    for (std::size_t line = start; line < at; ++line) block.Text.append(lines_[line]).push_back('\n');
    reading_.Blocks.push_back(std::move(block));
    return at + 1;
  }

  // After a broken block: its end, or the next running line.
  std::size_t NextBlock(std::size_t at) const {
    while (at < lines_.size() && !lines_[at].empty() && !IsRunningLine(at)) ++at;
    // Read skips an empty line found here and takes a running line as the next block's start.
    return at;
  }

  const std::string& file_;
  const ResultFileName& name_;
  std::vector<std::string> lines_;
  FileReading reading_;
};

}  // namespace

std::optional<double> ParseEitherSeparatorNumber(std::string_view text) {
  // The point is tried first, then the comma. A comma is never taken as a thousands mark: "1,234"
  // fails with the point and then reads as 1.234.
  for (std::string_view separator : DecimalSeparators)
    if (std::optional<double> number = ParseReportNumber(text, separator)) return number;
  return std::nullopt;
}

std::optional<ResultFileName> ParseResultFileName(std::string_view name) {
  for (const ResultKindFormat& kind : ResultKindFormats) {
    const auto texts = MatchFormat(kind.FileNameFormat, name);
    // "ArcSin_2_Benchmark_X.txt" gives version "2" and label "X"; a name with another prefix, or
    // with either text empty, is refused.
    if (texts && (*texts)[0] == ResultFilePrefix && !(*texts)[1].empty() && !(*texts)[2].empty())
      return ResultFileName{kind.Header, (*texts)[1], (*texts)[2]};
  }
  return std::nullopt;
}

FileReading ReadResultFileText(const std::string& file, const ResultFileName& name, std::string_view text) {
  return BlockReader(file, name, text).Read();
}
