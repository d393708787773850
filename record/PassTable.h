#pragma once

#include "CommandLine.h"
#include "PassKind.h"
#include "ResultFileFormats.h"
#include "ResultFiles.h"
#include "TimingOptions.h"
#include "PassView.h"

#include <optional>
#include <span>
#include <string>

// One row per recorded pass: what the front ends, the result files and the
// outputs need to know of it. A new pass is a row here, its engine and its
// tests.

// Which picture the plot draws of a pass.
enum class PlotKind {
  ErrorCurves,      // each precision's last sweep
  Runtimes,         // every run's median as a bar, with its repetitions' spread
  Ratios,           // each precision's routines against the baseline
  ErrorsByDistance  // each precision's largest errors by 1 - |x|
};

struct PassRow {
  PassKind Kind;
  bool CommandLine::*Chosen;  // set by the pass's switch, the option row that names it
  std::optional<Button> WindowButton;  // the window's button that starts it; none when only the console runs it
  ResultHeader Header;                 // its result file's name format and running line
  std::string ResultFileNames::*ResultFile;
  bool ClearedFirst;     // -C deletes its result file before a pass
  const char* JsonName;  // as the JSON document's "pass" names it
  PlotKind Plot;
  // A sentence the pass adds to its running line, from its options; none when null.
  std::string (*HeaderNote)(const TimingOptions& timing);
};

std::span<const PassRow> PassRows();
const PassRow& PassRowOf(PassKind kind);

// The pass the command line asks for, or none. -B wins over -V: of two rows
// asked for, the later one.
const PassRow* ChosenPass(const CommandLine& commandLine);
