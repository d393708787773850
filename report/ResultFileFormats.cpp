/*
 * Cuts a file's text into lines in one pass, copying each without its line break.
 */
#include "ResultFileFormats.h"

std::vector<std::string> SplitResultFileLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] != '\r' && text[at] != '\n') continue;
    lines.emplace_back(text.substr(start, at - start));
    // Steps over the LF of a CR LF, which would otherwise add an empty line.
    if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n') ++at;
    start = at + 1;
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}
