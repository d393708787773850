#pragma once

#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

// Several errors raised as one, after all of the work was tried; each
// message is one line.
class ErrorList : public std::runtime_error {
 public:
  explicit ErrorList(std::vector<std::string> messages);
  const std::vector<std::string>& Messages() const { return messages_; }

 private:
  std::vector<std::string> messages_;
};

// An error's lines as the front ends show them: "out of memory" for a
// failed allocation; otherwise its message (each of an ErrorList's on a line
// of its own) with its control characters escaped, as it may echo a file
// name or another text from outside, whose newline would split the line and
// whose terminal controls would act.
std::vector<std::string> ShownErrorLines(const std::exception& error);
// The same lines, joined by line breaks.
std::string ShownErrorText(const std::exception& error);
