#include "Terminal.h"

#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <iostream>
#include <stdexcept>
#include <string>

ProgressTerminal StandardErrorTerminal() {
  return isatty(STDERR_FILENO) == 1 ? ProgressTerminal::Escapes : ProgressTerminal::None;
}

void EndInterruptedProgramAsFailed() {}  // SIGINT's default action ends it by the signal

void ReportWriteLimitsAsErrors() {
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);
}

namespace {

[[noreturn]] void RaiseOutputError(int code) {
  throw std::runtime_error(std::string("Cannot write to standard output. ") +
                           (code != 0 ? std::strerror(code) : "The write failed"));
}

}  // namespace

void FlushStandardOutput() {
  errno = 0;
  std::cout.flush();
  // The stream keeps no reason; the failed write's is the last the system
  // gave, unless the write failed earlier than this flush.
  if (!std::cout) RaiseOutputError(errno);
}

void WriteToStandardOutput(std::string_view text) {
  FlushStandardOutput();
  while (!text.empty()) {
    const ssize_t written = write(STDOUT_FILENO, text.data(), text.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      RaiseOutputError(errno);
    }
    text.remove_prefix(static_cast<std::size_t>(written));
  }
}

std::vector<std::string> ProgramParameters(int argc, char** argv) { return {argv + 1, argv + argc}; }
