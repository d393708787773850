#pragma once

#include <string>
#include <string_view>
#include <vector>

// The standard streams as the console uses them.

// What standard error goes to, for a progress line rewritten in place.
enum class ProgressTerminal {
  None,     // no terminal: the line would only clutter a file or a pipe
  Escapes,  // a terminal that takes the escape code that clears a line
  Plain,    // a console that takes no escape codes (Windows'): the line is overwritten with blanks
};

ProgressTerminal StandardErrorTerminal();

// A write to a pipe whose reader has gone (`| head -1`), or past a
// file-size limit (`ulimit -f`), fails with EPIPE or EFBIG instead of ending
// the program, so that the failure is reported and, for standard output,
// the pass still writes its files.
void ReportWriteLimitsAsErrors();

// Ctrl+C and Ctrl+Break end the program at once, never as a success: on
// Linux SIGINT's own action does (the shell's status 130); on Windows the
// status is STATUS_CONTROL_C_EXIT, as the system's own handler gives it, in
// place of Wine's 0.
void EndInterruptedProgramAsFailed();

// Flushes std::cout; a write that failed, then or before, raises
// "Cannot write to standard output. <reason>".
void FlushStandardOutput();

// Writes the text to standard output at once, after what std::cout holds,
// so that a failure is raised with its reason, as FlushStandardOutput does.
void WriteToStandardOutput(std::string_view text);

// The program's parameters after its name, in UTF-8: main's own on Linux;
// on Windows read from the wide command line, since main's are in the
// system's code page, which cannot hold every file name.
std::vector<std::string> ProgramParameters(int argc, char** argv);
