/*
 * Cuts a result file's text into lines that are views of it, and takes a file name apart by its
 * kind's format.
 */
#include "ResultFileFormats.h"

#include "FormatMatch.h"

#include <algorithm>

std::string_view ResultFileLineAt(std::string_view text, std::size_t start, std::size_t& next) {
  const std::size_t end = std::min(text.find_first_of("\r\n", start), text.size());
  next = end + (end < text.size() ? 1 : 0);
  // CR LF counts as one break: in "a\r\nb" end is 1 and next 3; stopping at 2 would yield an empty
  // line, which ends a block for the reader.
  if (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n') ++next;
  return text.substr(start, end - start);
}

std::vector<std::string_view> SplitResultFileLines(std::string_view text) {
  std::vector<std::string_view> lines;
  for (std::size_t start = 0, next = 0; start < text.size(); start = next)
    lines.push_back(ResultFileLineAt(text, start, next));
  return lines;
}

std::optional<ResultFileName> ParseResultFileName(std::string_view name) {
  for (const ResultKindFormat& kind : ResultKindFormats) {
    const auto texts = MatchFormat(kind.FileNameFormat, name);
    if (texts && (*texts)[0] == ResultFilePrefix && !(*texts)[1].empty() && !(*texts)[2].empty())
      return ResultFileName{kind.Header, (*texts)[1], (*texts)[2]};
  }
  return std::nullopt;
}
