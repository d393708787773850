#pragma once

#include <span>
#include <string_view>

// The program's parameters. A switch is "-" or "/" and one letter, case
// ignored; any parameter at all starts the batch handling.
struct CommandLine {
  bool HasParameters = false;
  bool ClearResultFiles = false;  // C
  bool BenchmarkAll = false;      // B, wins over V
  bool ValidateAll = false;       // V
  bool ShowHelp = false;          // --help
  bool ShowVersion = false;       // --version
  bool Verbose = false;           // --verbose
};

bool CarriesSwitch(std::string_view parameter, char letter);

CommandLine ParseCommandLine(std::span<const char* const> parameters);

enum class BatchPass { None, BenchmarkAll, ValidateAll };
BatchPass ChosenBatchPass(const CommandLine& commandLine);
