/*
 * Reads back the texts that a printf format was filled with, by cutting the format at its
 * placeholders and finding the literal parts in the text from left to right.
 */
#include "FormatMatch.h"

namespace {

constexpr std::string_view Placeholder = "%s";

// A format with n placeholders gives n + 1 parts, some perhaps empty: "a%sb%s" gives "a", "b" and
// "". There is thus always a first part.
std::vector<std::string_view> LiteralParts(std::string_view format) {
  std::vector<std::string_view> parts;
  for (std::size_t at = format.find(Placeholder); at != std::string_view::npos; at = format.find(Placeholder)) {
    parts.push_back(format.substr(0, at));
    format.remove_prefix(at + Placeholder.size());
  }
  parts.push_back(format);
  return parts;
}

}  // namespace

std::optional<std::vector<std::string>> MatchFormat(std::string_view format, std::string_view text,
                                                    std::string_view* rest) {
  const std::vector<std::string_view> parts = LiteralParts(format);
  if (!text.starts_with(parts.front())) return std::nullopt;
  text.remove_prefix(parts.front().size());
  std::vector<std::string> texts;
  for (std::size_t part = 1; part < parts.size(); ++part) {
    const std::string_view literal = parts[part];
    const bool last = part + 1 == parts.size();
    std::size_t at = 0;
    if (last && rest == nullptr) {
      // The last literal is matched at the end, not at its first occurrence: "%s.txt" takes
      // "a.txt" from "a.txt.txt".
      if (!text.ends_with(literal)) return std::nullopt;
      at = text.size() - literal.size();
    } else {
      // An empty literal is found at once, so with rest a closing %s takes nothing and rest gets
      // the remainder.
      at = text.find(literal);
      if (at == std::string_view::npos) return std::nullopt;
    }
    texts.emplace_back(text.substr(0, at));
    text.remove_prefix(at + literal.size());
  }
  if (rest != nullptr)
    *rest = text;
  else if (parts.size() == 1 && !text.empty())
    return std::nullopt;
  return texts;
}
