#pragma once

#include "Terminal.h"

#include <cstddef>
#include <optional>
#include <ostream>
#include <string_view>

// One line of progress on a terminal, rewritten in place and cleared
// before anything else is written there; nothing where the stream goes to
// no terminal.
class ProgressLine {
 public:
  ProgressLine(std::ostream& out, ProgressTerminal terminal) : out_(out), terminal_(terminal) {}

  // Whether the stream shows the line at all.
  bool Shows() const { return terminal_ != ProgressTerminal::None; }

  void Show(std::string_view text);
  void Clear();

 private:
  std::ostream& out_;
  ProgressTerminal terminal_;
  std::optional<std::size_t> shownLength_;  // the characters on the line now, while it is shown
};
