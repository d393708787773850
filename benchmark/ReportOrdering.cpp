/*
 * Orders the lines of the report pane where they stand. The three sorts share one bubble sort,
 * which reads neighbouring lines through the window and exchanges them there; a sort brings only
 * the test for a pair in the wrong order. The tests read their keys back out of the TAB-separated
 * text, and a key that cannot be read leaves its pair alone. The runtime and ratio sorts act only
 * between neighbours of one precision, so lines of one precision must already stand together to be
 * ordered as a group.
 */
#include "ReportOrdering.h"

#include "Precision.h"
#include "ReportText.h"

#include <optional>
#include <string>

namespace {

// The text strictly between the first two TABs; empty when there are fewer.
std::string_view PrecisionField(std::string_view line) {
  const int first = NthTabPos(line, ReportFieldSeparator, 1);
  const int second = NthTabPos(line, ReportFieldSeparator, 2);
  if (first < 0 || second < 0) return {};
  // A position counted from 1 is, as an index from 0, the character after the TAB. In
  // "a\tDouble\t5" first is 2 and second 9, so 9 - 2 - 1 = 6 characters from index 2 give
  // "Double".
  return line.substr(static_cast<std::size_t>(first), static_cast<std::size_t>(second - first - 1));
}

// The ratio of a comparison line; none for a line of another kind.
std::optional<double> RatioOf(std::string_view line) {
  const int second = NthTabPos(line, ReportFieldSeparator, 2);
  if (second < 0) return std::nullopt;
  std::string_view field = line.substr(static_cast<std::size_t>(second));
  // When the ratio is the last field, find gives npos and substr keeps the whole rest.
  field = field.substr(0, field.find(ReportFieldSeparator));
  if (!field.starts_with(RatioFieldLabel)) return std::nullopt;
  return ParseReportNumber(field.substr(RatioFieldLabel.size()));
}

std::string_view LastField(std::string_view line) {
  const std::size_t lastTab = line.rfind(ReportFieldSeparator);
  return lastTab == std::string_view::npos ? line : line.substr(lastTab + 1);
}

constexpr Precision ReportPrecisionOrder[] = {Precision::Extended, Precision::Double, Precision::Single};

// Place from the top of the report; none for a word that is no precision.
std::optional<int> PrecisionRank(std::string_view word) {
  for (int rank = 0; rank < static_cast<int>(std::size(ReportPrecisionOrder)); ++rank)
    if (word == PrecisionWord(ReportPrecisionOrder[rank])) return rank;
  return std::nullopt;
}

// shouldExchange must not hold both for a pair and for the same pair exchanged, or the passes
// would never end. The strict comparisons of the callers ensure this, and keep equal lines in
// their order.
template <typename ShouldExchange>
void BubbleSortReport(WindowOperations& window, ShouldExchange shouldExchange) {
  bool exchanged;
  do {
    exchanged = false;
    const int lineCount = window.ReportLineCount();
    for (int i = 0; i + 1 < lineCount; ++i) {
      if (shouldExchange(window.ReportLine(i), window.ReportLine(i + 1))) {
        window.ExchangeReportLines(i, i + 1);
        exchanged = true;
      }
    }
  } while (exchanged);
}

}  // namespace

int NthTabPos(std::string_view text, char c, int n) {
  int seen = 0;
  // seen grows only on a match and is at least 1 when compared, so an n below 1 finds nothing.
  for (std::size_t i = 0; i < text.size(); ++i)
    if (text[i] == c && ++seen == n) return static_cast<int>(i) + 1;
  return -1;
}

void SortReportByPrecision(WindowOperations& window) {
  BubbleSortReport(window, [](const std::string& upper, const std::string& lower) {
    const std::optional<int> upperRank = PrecisionRank(PrecisionField(upper));
    const std::optional<int> lowerRank = PrecisionRank(PrecisionField(lower));
    // A line without a rank acts as a wall: no line is exchanged with it, so order is made only
    // within the stretches between such lines.
    return upperRank && lowerRank && *upperRank > *lowerRank;
  });
}

void SortReportByRuntime(WindowOperations& window) {
  BubbleSortReport(window, [](const std::string& upper, const std::string& lower) {
    const std::optional<double> upperRuntime = ParseReportNumber(LastField(upper));
    const std::optional<double> lowerRuntime = ParseReportNumber(LastField(lower));
    return upperRuntime && lowerRuntime && *lowerRuntime < *upperRuntime &&
           PrecisionField(upper) == PrecisionField(lower);
  });
}

void SortReportByRatio(WindowOperations& window) {
  BubbleSortReport(window, [](const std::string& upper, const std::string& lower) {
    const std::optional<double> upperRatio = RatioOf(upper);
    const std::optional<double> lowerRatio = RatioOf(lower);
    return upperRatio && lowerRatio && *lowerRatio < *upperRatio && PrecisionField(upper) == PrecisionField(lower);
  });
}
