#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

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
  bool Describe = false;          // --describe
  std::vector<std::string> CpuidDumps;  // --cpuid-dump FILE, in the order given
};

bool CarriesSwitch(std::string_view parameter, char letter);

// An option that lacks its value is an error.
CommandLine ParseCommandLine(std::span<const char* const> parameters);

enum class BatchPass { None, BenchmarkAll, ValidateAll };
BatchPass ChosenBatchPass(const CommandLine& commandLine);
