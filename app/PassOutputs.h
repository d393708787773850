#pragma once

#include "ResultFiles.h"

#include <string>

// What a recorded pass writes when it ends: its result file, and the JSON
// document and the plot when they were asked for ("" when not).
struct PassOutputs {
  std::string ResultFile;
  std::string JsonFile;
  std::string PlotFile;
};

// Refuses, before the pass, what it could not write when it ends: a result
// file it could not append to, a folder that is missing or cannot be written
// to, something in a file's place that cannot be replaced, a JSON document
// or plot named as any of the tool's result files (it would replace their
// history) or both as the same file.
// Each message names the file asked for and the option that named it.
void CheckPassOutputs(const PassOutputs& outputs, const ResultFileNames& resultFiles);
