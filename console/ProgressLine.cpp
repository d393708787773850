#include "ProgressLine.h"

#include <algorithm>
#include <string>

namespace {

// Back to the line's start, the rest of it cleared.
constexpr std::string_view ClearLineEscape = "\r\x1b[K";

}  // namespace

void ProgressLine::Show(std::string_view text) {
  if (!Shows()) return;
  if (terminal_ == ProgressTerminal::Escapes) {
    out_ << ClearLineEscape << text;
    shownLength_ = text.size();
  } else {
    // Blanks over what a longer line before left beyond this one.
    const std::size_t before = shownLength_.value_or(0);
    out_ << '\r' << text << std::string(before > text.size() ? before - text.size() : 0, ' ');
    shownLength_ = std::max(before, text.size());
  }
  out_.flush();
}

void ProgressLine::Clear() {
  if (!shownLength_) return;
  if (terminal_ == ProgressTerminal::Escapes)
    out_ << ClearLineEscape;
  else
    out_ << '\r' << std::string(*shownLength_, ' ') << '\r';
  out_.flush();
  shownLength_.reset();
}
