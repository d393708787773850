#pragma once

#include "CommandLine.h"
#include "ResultFiles.h"

// tolmerin-cli --accuracy: measures every routine over the chosen input set,
// writes the report under the result file's header to standard output and
// appends it to the accuracy result file, then the JSON document and the
// plot when they were asked for. With --accuracy-calls-only it times the
// same calls alone and writes nothing to the file. With -C the result files
// of the passes are deleted first, once the outputs have been checked.
void RunAccuracyPass(const CommandLine& commandLine, const ResultFileNames& resultFiles);
