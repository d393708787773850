#include "Terminal.h"

#include "OperatingSystemError.h"
#include "WindowsText.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <iostream>
#include <memory>
#include <stdexcept>

ProgressTerminal StandardErrorTerminal() {
  // No escape codes, whatever the console claims: consoles before Windows
  // 10 show them as they are, and so does Wine's, which accepts
  // ENABLE_VIRTUAL_TERMINAL_PROCESSING and still shows a box and "[K".
  DWORD mode;
  return GetConsoleMode(GetStdHandle(STD_ERROR_HANDLE), &mode) ? ProgressTerminal::Plain : ProgressTerminal::None;
}

void ReportWriteLimitsAsErrors() {
  // Windows ends no program for a broken pipe, and has no file-size limit:
  // a failed write already fails with its reason. The texts carry their own
  // line ends; in text mode the runtime would add a CR before each LF.
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
}

namespace {

// Registered first, so called last: a temporary file's handler has removed it by then.
BOOL WINAPI EndAsInterrupted(DWORD event) {
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) return FALSE;
  ExitProcess(STATUS_CONTROL_C_EXIT);
}

}  // namespace

void EndInterruptedProgramAsFailed() {
  if (!SetConsoleCtrlHandler(EndAsInterrupted, TRUE)) RaiseLastOSError();
}

namespace {

[[noreturn]] void RaiseOutputError(DWORD code) {
  throw std::runtime_error(std::string("Cannot write to standard output. ") +
                           (code != 0 ? SystemErrorText(code) : "The write failed"));
}

}  // namespace

void FlushStandardOutput() {
  SetLastError(0);
  std::cout.flush();
  if (!std::cout) RaiseOutputError(GetLastError());
}

void WriteToStandardOutput(std::string_view text) {
  FlushStandardOutput();
  std::fflush(stdout);
  const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  while (!text.empty()) {
    DWORD written = 0;
    const DWORD size = static_cast<DWORD>(std::min<std::size_t>(text.size(), 1 << 20));
    if (!WriteFile(output, text.data(), size, &written, nullptr)) RaiseOutputError(GetLastError());
    text.remove_prefix(written);
  }
}

std::vector<std::string> ProgramParameters(int, char**) {
  int count = 0;
  const std::unique_ptr<wchar_t*, decltype(&LocalFree)> arguments(CommandLineToArgvW(GetCommandLineW(), &count),
                                                                  &LocalFree);
  if (!arguments) RaiseLastOSError();
  std::vector<std::string> parameters;
  for (int index = 1; index < count; ++index) parameters.push_back(Utf8Text(arguments.get()[index]));
  return parameters;
}
