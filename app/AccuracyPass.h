#pragma once

#include "CommandLine.h"

// tolmerin-cli --accuracy: measures every routine over the chosen input set,
// writes one line per routine to standard output and appends them to the
// accuracy result file. With --accuracy-calls-only it times the same calls
// alone and writes nothing to the file.
void RunAccuracyPass(const CommandLine& commandLine);
