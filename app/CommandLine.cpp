#include "CommandLine.h"

#include <algorithm>
#include <cctype>

bool CarriesSwitch(std::string_view parameter, char letter) {
  // Letter case under the user's locale.
  return parameter.size() == 2 && (parameter[0] == '-' || parameter[0] == '/') &&
         std::toupper(static_cast<unsigned char>(parameter[1])) ==
             std::toupper(static_cast<unsigned char>(letter));
}

CommandLine ParseCommandLine(std::span<const char* const> parameters) {
  CommandLine commandLine;
  commandLine.HasParameters = !parameters.empty();
  auto anyCarries = [&](char letter) {
    return std::any_of(parameters.begin(), parameters.end(),
                       [letter](const char* parameter) { return CarriesSwitch(parameter, letter); });
  };
  auto anyEquals = [&](std::string_view option) {
    return std::any_of(parameters.begin(), parameters.end(),
                       [option](const char* parameter) { return parameter == option; });
  };
  commandLine.ClearResultFiles = anyCarries('C');
  commandLine.BenchmarkAll = anyCarries('B');
  commandLine.ValidateAll = anyCarries('V');
  commandLine.ShowHelp = anyEquals("--help");
  commandLine.ShowVersion = anyEquals("--version");
  commandLine.Verbose = anyEquals("--verbose");
  return commandLine;
}

BatchPass ChosenBatchPass(const CommandLine& commandLine) {
  if (commandLine.BenchmarkAll) return BatchPass::BenchmarkAll;
  if (commandLine.ValidateAll) return BatchPass::ValidateAll;
  return BatchPass::None;
}
