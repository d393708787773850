#include "ResultFileReader.h"

#include "AccuracyTally.h"
#include "ComparisonStatistics.h"
#include "ControlCharacters.h"
#include "FormatMatch.h"

#include <algorithm>
#include <cctype>
#include <iterator>

namespace {

// A comparison line whose verdict is not listed here counts as unreadable and costs its whole
// block, so a new verdict has to be added.
constexpr ComparisonVerdict Verdicts[] = {ComparisonVerdict::Reference, ComparisonVerdict::IdenticalCode,
                                          ComparisonVerdict::Faster, ComparisonVerdict::Slower,
                                          ComparisonVerdict::NotResolved};

// The longest excerpt of a line that a warning quotes.
constexpr std::size_t QuotedLength = 60;
// The warnings of a file shown in full; of the rest only their number. More
// say nothing the first have not, and would hold memory as the file does.
constexpr std::size_t MostWarningsOfAFile = 100;

// ASCII punctuation but the signs, whatever the locale's classes.
constexpr std::string_view AsciiSeparators = "!\"#$%&'()*,./:;<=>?@[\\]^_`{|}~";

bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// How long the character that text starts with is when it can be a decimal
// separator: ASCII punctuation but a sign, or one well-formed UTF-8
// character that is no control character; 0 when it cannot.
std::size_t SeparatorLength(std::string_view text) {
  const auto first = static_cast<unsigned char>(text.front());
  if (first < 0x80) return AsciiSeparators.find(text.front()) != std::string_view::npos ? 1 : 0;
  const std::size_t length = first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : first >= 0xC0 ? 2 : 0;
  if (length == 0 || text.size() < length) return 0;
  const std::string_view character = text.substr(0, length);
  return EscapeControlCharacters(character) == character ? length : 0;
}

// The decimal separator of a number where the writer puts one, right after
// the first digits and with a digit after it; "" when there is none. The
// writer takes its locale's separator, whatever character that is.
std::string_view SeparatorIn(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size() && text[at] == ' ') ++at;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
  const std::size_t digits = at;
  while (at < text.size() && IsDigit(text[at])) ++at;
  if (at == digits || at == text.size()) return {};
  const std::size_t length = SeparatorLength(text.substr(at));
  if (length == 0 || at + length >= text.size() || !IsDigit(text[at + length])) return {};
  return text.substr(at, length);
}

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
  return ParseAnySeparatorNumber(field.substr(label.size()));
}

// "LABEL0.99 to 1.01".
std::optional<std::pair<double, double>> LabelledRange(std::string_view field, std::string_view label) {
  if (!field.starts_with(label)) return std::nullopt;
  field.remove_prefix(label.size());
  const std::size_t join = field.find(RatioRangeJoin);
  if (join == std::string_view::npos) return std::nullopt;
  const std::optional<double> low = ParseAnySeparatorNumber(field.substr(0, join));
  const std::optional<double> high = ParseAnySeparatorNumber(field.substr(join + RatioRangeJoin.size()));
  if (!low || !high) return std::nullopt;
  return std::pair{*low, *high};
}

std::optional<ComparisonVerdict> VerdictNamed(std::string_view word) {
  for (ComparisonVerdict verdict : Verdicts)
    if (word == ComparisonVerdictText(verdict)) return verdict;
  return std::nullopt;
}

// Why a comparison pass cannot have written the figures with the verdict,
// or nothing when it can. Its ratios are runtimes over runtimes, so
// positive; the within-pass interval is of the median ratio, so holds it;
// the baseline's line is its runtime over itself, 1 throughout; faster and
// slower are on their side of 1, with a between-blocks interval that does
// not straddle it. Compared as printed, which rounding keeps in order.
std::optional<std::string> ImpossibleComparison(const ComparisonFigures& f, ComparisonVerdict verdict) {
  const double figures[] = {f.Ratio, f.WithinPassLow, f.WithinPassHigh, f.BetweenBlocksLow, f.BetweenBlocksHigh};
  if (std::any_of(std::begin(figures), std::end(figures), [](double figure) { return !(figure > 0); }))
    return "a ratio that is not positive";
  if (f.WithinPassLow > f.WithinPassHigh || f.BetweenBlocksLow > f.BetweenBlocksHigh)
    return "an interval whose low end is above its high end";
  if (f.Ratio < f.WithinPassLow || f.Ratio > f.WithinPassHigh) return "a ratio outside its within-pass interval";
  const std::string word = ComparisonVerdictText(verdict);
  switch (verdict) {
    case ComparisonVerdict::Reference:
      if (std::any_of(std::begin(figures), std::end(figures), [](double figure) { return figure != 1; }))
        return "\"" + word + "\" with figures that are not all 1";
      break;
    case ComparisonVerdict::Faster:
    case ComparisonVerdict::Slower:
      if (verdict == ComparisonVerdict::Faster && !(f.Ratio < 1)) return "\"" + word + "\" with a ratio not below 1";
      if (verdict == ComparisonVerdict::Slower && !(f.Ratio > 1)) return "\"" + word + "\" with a ratio not above 1";
      if (f.BetweenBlocksLow < 1 && 1 < f.BetweenBlocksHigh)
        return "\"" + word + "\" with a between-blocks interval that holds 1";
      break;
    case ComparisonVerdict::IdenticalCode:
    case ComparisonVerdict::NotResolved: break;
  }
  return std::nullopt;
}

// A line's figures, or why it has none that count: a line of the right
// form whose figures cannot be.
using FigureReading = std::variant<LineFigure, std::string>;

std::optional<FigureReading> ComparisonFigureOf(const std::vector<std::string_view>& fields) {
  if (fields.size() != 7) return std::nullopt;
  const std::optional<double> ratio = LabelledNumber(fields[2], RatioFieldLabel);
  const auto within = LabelledRange(fields[4], WithinPassFieldLabel);
  const auto between = LabelledRange(fields[5], BetweenBlocksFieldLabel);
  if (!ratio || !within || !between || !fields[6].starts_with(VerdictFieldLabel)) return std::nullopt;
  const std::optional<ComparisonVerdict> verdict = VerdictNamed(fields[6].substr(VerdictFieldLabel.size()));
  if (!verdict) return std::nullopt;
  const ComparisonFigures figures{*ratio, within->first, within->second, between->first, between->second};
  if (std::optional<std::string> impossible = ImpossibleComparison(figures, *verdict)) return std::move(*impossible);
  return LineFigure{ComparisonFigure{figures, ComparisonVerdictText(*verdict)}};
}

// Errors and runtimes are never negative.
std::optional<FigureReading> NonNegative(double figure, const char* what, LineFigure line) {
  if (figure < 0) return std::string("a negative ") + what;
  return FigureReading{std::move(line)};
}

std::optional<FigureReading> CheckFigureOf(const std::vector<std::string_view>& fields) {
  if (fields.size() != 4 || (fields[2] != PassedWord && fields[2] != FailedWord)) return std::nullopt;
  const std::optional<double> error = LabelledNumber(fields[3], MaxErrorFieldLabel);
  if (!error) return std::nullopt;
  return NonNegative(*error, "maximum error", CheckFigure{fields[2] == PassedWord, *error});
}

std::optional<FigureReading> RuntimeFigureOf(const std::vector<std::string_view>& fields) {
  if (fields.size() != 3) return std::nullopt;
  const std::optional<double> runtime = ParseAnySeparatorNumber(fields[2]);
  if (!runtime) return std::nullopt;
  return NonNegative(*runtime, "runtime", RuntimeFigure{*runtime});
}

// "MaxUlp : 0.498 (lower bound)".
std::optional<FigureReading> UlpFigureOf(std::string_view field) {
  field.remove_prefix(MaxUlpFieldLabel.size());
  const std::size_t bound = field.find(" (");
  if (bound == std::string_view::npos || !field.ends_with(')')) return std::nullopt;
  const std::optional<double> ulps = ParseAnySeparatorNumber(field.substr(0, bound));
  if (!ulps) return std::nullopt;
  return NonNegative(*ulps, "error in ULPs", UlpFigure{*ulps, std::string(field.substr(bound + 1))});
}

// What a line of a block holds: a figure, nothing the summary uses (the
// accuracy report's other lines), figures that cannot be (Impossible says
// why), or a line of another form.
struct LineReading {
  std::optional<ResultLine> Line;
  bool Understood = false;
  std::string Impossible;
};

LineReading ReadLine(ResultHeader kind, std::string_view text, std::size_t lineNumber) {
  const std::vector<std::string_view> fields = SplitFields(text);
  if (fields.size() < 3 || fields[0].empty()) return {};
  const std::optional<Precision> precision = PrecisionNamed(fields[1]);
  if (!precision) return {};
  std::optional<FigureReading> figure;
  switch (kind) {
    case ResultHeader::Comparison: figure = ComparisonFigureOf(fields); break;
    case ResultHeader::Validation: figure = CheckFigureOf(fields); break;
    case ResultHeader::Benchmark: figure = RuntimeFigureOf(fields); break;
    case ResultHeader::Accuracy:
      if (!fields[2].starts_with(MaxUlpFieldLabel)) return {std::nullopt, true, {}};
      figure = UlpFigureOf(fields[2]);
      break;
  }
  if (!figure) return {};
  if (std::string* impossible = std::get_if<std::string>(&*figure)) return {std::nullopt, true, std::move(*impossible)};
  return {ResultLine{std::string(fields[0]), *precision, std::get<LineFigure>(std::move(*figure)), lineNumber}, true,
          {}};
}

// The lines of a text one at a time, none kept: a file of short lines
// takes no more memory than its text.
class LineCursor {
 public:
  explicit LineCursor(std::string_view text) : text_(text) { Load(); }
  bool AtEnd() const { return atEnd_; }
  std::string_view Line() const { return line_; }
  std::size_t Number() const { return number_; }  // from 1; one past the last at the end
  void Next() {
    ++number_;
    Load();
  }

 private:
  void Load() {
    atEnd_ = next_ >= text_.size();
    line_ = atEnd_ ? std::string_view() : ResultFileLineAt(text_, next_, next_);
  }

  std::string_view text_;
  std::size_t next_ = 0;
  std::size_t number_ = 1;
  std::string_view line_;
  bool atEnd_ = false;
};

// What a text takes beyond its own size: its string.
std::size_t HeldSize(const std::string& text) { return sizeof(std::string) + text.size(); }

std::size_t HeldSize(const ResultLine& line) {
  std::size_t size = sizeof(ResultLine) + line.Variant.size();
  if (const auto* comparison = std::get_if<ComparisonFigure>(&line.Figure)) size += comparison->Verdict.size();
  if (const auto* ulps = std::get_if<UlpFigure>(&line.Figure)) size += ulps->Bound.size();
  return size;
}

std::size_t HeldSize(const ResultBlock& block) {
  std::size_t size = sizeof(ResultBlock) + block.File.size() + block.Label.size();
  for (const std::string* text : {&block.Date, &block.Time, &block.Program, &block.Version, &block.CompilerSettings,
                                  &block.OperatingSystem, &block.Processor, &block.Features})
    size += text->size();
  return size;
}

class BlockReader {
 public:
  BlockReader(const std::string& file, const ResultFileName& name, std::string_view text, std::size_t heldLimit)
      : file_(file), name_(name), lines_(text), heldLimit_(heldLimit) {}

  FileReading Read() {
    bool anyBlock = false;
    while (!lines_.AtEnd() && !reading_.HeldLimitReached) {
      if (lines_.Line().empty()) {
        lines_.Next();
        continue;
      }
      if (!IsRunningLine()) {
        const std::size_t start = lines_.Number();
        const std::string_view first = lines_.Line();
        while (!lines_.AtEnd() && !IsRunningLine()) lines_.Next();
        // Only a result file's own lines are quoted: a file of another kind
        // (a link's target, say) may hold what is not for others to read.
        Warn(start, anyBlock || !lines_.AtEnd()
                        ? "not part of a block of " + KindWord() + " results (\"" + Quoted(first) +
                              "\"), skipped up to the next block"
                        : "not a result file of " + KindWord() + " results, skipped");
        continue;
      }
      anyBlock = true;
      ReadBlock();
    }
    if (unshownWarnings_ > 0)
      Note(lines_.Number() - 1, std::to_string(unshownWarnings_) + " more warnings of this file, not shown");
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

  bool IsRunningLine() const {
    std::string_view rest;
    return MatchFormat(ResultKindFormatOf(name_.Kind).RunningLineFormat, lines_.Line(), &rest).has_value();
  }

  static std::string Quoted(std::string_view line) {
    // The excerpt is cut before escaping, so the quoted text can come out longer than the limit.
    return EscapeControlCharacters(line.substr(0, QuotedLength)) + (line.size() > QuotedLength ? "..." : "");
  }

  void Warn(std::size_t line, const std::string& what) {
    if (reading_.Warnings.size() < MostWarningsOfAFile)
      Note(line, what);
    else
      ++unshownWarnings_;
  }

  // A warning shown whatever the number before it.
  void Note(std::size_t line, const std::string& what) {
    reading_.Warnings.push_back(EscapeControlCharacters(file_) + ":" + std::to_string(line) + ": " + what);
    Hold(HeldSize(reading_.Warnings.back()));
  }

  // Counts what the reading keeps: the warnings, and the block under way
  // until it is taken or skipped. Past the limit, the rest of the file is
  // not read.
  void Hold(std::size_t size) {
    reading_.Held += size;
    CheckHeld();
  }
  void HoldForBlock(std::size_t size) {
    blockHeld_ += size;
    CheckHeld();
  }
  void CheckHeld() {
    if (reading_.Held + blockHeld_ <= heldLimit_ || reading_.HeldLimitReached) return;
    reading_.HeldLimitReached = true;
    Note(lines_.Number(), "what the summary holds of the files passes its limit: the rest of the file is not read");
  }

  // The block whose running line is the cursor's, kept when it is whole.
  void ReadBlock() {
    blockHeld_ = 0;
    std::optional<ResultBlock> block = WholeBlock();
    if (block && !reading_.HeldLimitReached) {
      reading_.Held += blockHeld_;
      reading_.Blocks.push_back(std::move(*block));
    }
    blockHeld_ = 0;
  }

  // The cursor ends at the next block's running line, or past the block's end.
  std::optional<ResultBlock> WholeBlock() {
    const std::size_t start = lines_.Number();
    std::string_view note;
    const std::vector<std::string> running =
        *MatchFormat(ResultKindFormatOf(name_.Kind).RunningLineFormat, lines_.Line(), &note);
    ResultBlock block{name_.Kind, file_, start, name_.Label, running[0], running[1], running[2],
                      running[3], running[4], {}, {}, {}, {}};
    lines_.Next();
    auto skip = [&](const std::string& why) {
      Warn(lines_.AtEnd() ? start : lines_.Number(), why + "; the block of line " + std::to_string(start) + " is skipped");
    };
    std::optional<std::vector<std::string>> system;
    if (!lines_.AtEnd()) system = MatchFormat(SystemLineFormat, lines_.Line());
    if (!system) {
      skip(lines_.AtEnd() ? "cut off after its first line" : "no system line");
      SkipToNextBlock();
      return std::nullopt;
    }
    block.OperatingSystem = (*system)[0];
    block.Processor = (*system)[1];
    block.Features = (*system)[2];
    HoldForBlock(HeldSize(block));
    for (lines_.Next(); !lines_.AtEnd() && !lines_.Line().empty(); lines_.Next()) {
      if (IsRunningLine()) {
        skip("a block begins before the one above ends: cut off");
        return std::nullopt;
      }
      LineReading line = ReadLine(name_.Kind, lines_.Line(), lines_.Number());
      if (!line.Understood) {
        skip("not a line of " + KindWord() + " results (\"" + Quoted(lines_.Line()) + "\")");
        SkipToNextBlock();
        return std::nullopt;
      }
      if (!line.Impossible.empty())
        Warn(lines_.Number(), "figures that no pass writes (" + line.Impossible + "): the line does not count");
      if (line.Line) {
        HoldForBlock(HeldSize(*line.Line));
        block.Lines.push_back(std::move(*line.Line));
      }
      if (reading_.HeldLimitReached) return std::nullopt;
    }
    if (lines_.AtEnd()) {
      Warn(lines_.Number() - 1, "the file ends inside the block of line " + std::to_string(start) + ": cut off, skipped");
      return std::nullopt;
    }
    lines_.Next();
    return block;
  }

  // After a broken block: to its end, or to the next running line.
  void SkipToNextBlock() {
    while (!lines_.AtEnd() && !lines_.Line().empty() && !IsRunningLine()) lines_.Next();
  }

  const std::string& file_;
  const ResultFileName& name_;
  LineCursor lines_;
  std::size_t heldLimit_;
  std::size_t blockHeld_ = 0;  // of the block under way
  std::size_t unshownWarnings_ = 0;
  FileReading reading_;
};

}  // namespace

std::optional<double> ParseAnySeparatorNumber(std::string_view text) {
  return ParseReportNumber(text, SeparatorIn(text));
}

FileReading ReadResultFileText(const std::string& file, const ResultFileName& name, std::string_view text,
                               std::size_t heldLimit) {
  return BlockReader(file, name, text, heldLimit).Read();
}
