#include "CommandLine.h"

#include <cctype>
#include <stdexcept>

bool CarriesSwitch(std::string_view parameter, char letter) {
  // Letter case under the user's locale.
  return parameter.size() == 2 && (parameter[0] == '-' || parameter[0] == '/') &&
         std::toupper(static_cast<unsigned char>(parameter[1])) ==
             std::toupper(static_cast<unsigned char>(letter));
}

CommandLine ParseCommandLine(std::span<const char* const> parameters) {
  CommandLine commandLine;
  commandLine.HasParameters = !parameters.empty();
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    const std::string_view parameter = parameters[i];
    if (parameter == "--cpuid-dump") {
      // Its value is a file name, never a switch.
      if (++i == parameters.size()) throw std::invalid_argument("--cpuid-dump needs a file name");
      commandLine.CpuidDumps.emplace_back(parameters[i]);
    }
    commandLine.ClearResultFiles |= CarriesSwitch(parameter, 'C');
    commandLine.BenchmarkAll |= CarriesSwitch(parameter, 'B');
    commandLine.ValidateAll |= CarriesSwitch(parameter, 'V');
    commandLine.ShowHelp |= parameter == "--help";
    commandLine.ShowVersion |= parameter == "--version";
    commandLine.Verbose |= parameter == "--verbose";
    commandLine.Describe |= parameter == "--describe";
  }
  if (!commandLine.CpuidDumps.empty() && !commandLine.Describe)
    throw std::invalid_argument("--cpuid-dump is for --describe");
  return commandLine;
}

BatchPass ChosenBatchPass(const CommandLine& commandLine) {
  if (commandLine.BenchmarkAll) return BatchPass::BenchmarkAll;
  if (commandLine.ValidateAll) return BatchPass::ValidateAll;
  return BatchPass::None;
}
