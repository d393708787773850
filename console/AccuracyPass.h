#pragma once

#include "CommandLine.h"
#include "RecordedPass.h"

// tolmerin-cli --accuracy: measures every routine over the chosen input set
// as a recorded pass: appends the report to the accuracy result file and
// writes it under the file's header to standard output, then the outputs
// written whole that were asked for. With
// --accuracy-calls-only it times the same calls alone and writes nothing to
// the file. With -C the result files of the passes are deleted first, once
// the outputs have been checked.
void RunAccuracyPass(const CommandLine& commandLine, ResultFileSession& session);
