/*
 * Turns exceptions into lines fit to show. An ErrorList keeps its messages apart for this, while
 * its what() holds them joined for code that knows only std::exception.
 */
#include "ErrorText.h"

#include "ControlCharacters.h"

#include <new>
#include <utility>

namespace {

std::string JoinedLines(const std::vector<std::string>& lines) {
  std::string text;
  for (std::size_t at = 0; at < lines.size(); ++at) text.append(at == 0 ? "" : "\n").append(lines[at]);
  return text;
}

}  // namespace

// The base is initialized first, so the messages are joined before they are moved away.
ErrorList::ErrorList(std::vector<std::string> messages)
    : std::runtime_error(JoinedLines(messages)), messages_(std::move(messages)) {}

std::vector<std::string> ShownErrorLines(const std::exception& error) {
  if (dynamic_cast<const std::bad_alloc*>(&error) != nullptr) return {"out of memory"};
  std::vector<std::string> lines;
  // An ErrorList without messages gives no lines at all.
  if (const auto* list = dynamic_cast<const ErrorList*>(&error)) {
    for (const std::string& message : list->Messages()) lines.push_back(EscapeControlCharacters(message));
    return lines;
  }
  return {EscapeControlCharacters(error.what())};
}

std::string ShownErrorText(const std::exception& error) { return JoinedLines(ShownErrorLines(error)); }
