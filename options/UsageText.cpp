#include "ProgramOptions.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr std::size_t LineWidth = 80;
constexpr std::size_t HelpColumn = 14;

// Where a form takes the passes' outputs: each output's name, bracketed,
// in the table's order.
constexpr std::string_view PassOutputsWord = "{outputs}";

// The forms each program is called in, by the options' names and the
// passes' outputs' word: the usage adds each option's value name. The console's show what each of its runs
// takes (ConsoleRuns).
constexpr UsageForm Forms[] = {
    {Program::Console, "[-C] -V [--verbose] {outputs}"},
    {Program::Console, "[-C] -B [--verbose] {outputs} [--repeat] [--seed] [--passes] [--pin]"},
    {Program::Console, "[-C] --compare [--chunk] [--passes] [--seed] [--pin] [--placement] [--verbose] {outputs}"},
    {Program::Console, "--describe [--cpuid-dump]..."},
    {Program::Console, "[-C] --accuracy [--accuracy-inputs] [--accuracy-calls-only] {outputs}"},
    {Program::Console, "--summary [--tsv] [--json] [--html]"},
    {Program::Console, "-C | --help | --version"},
    {Program::Window, "[-V | -B] [-C] {outputs} [--repeat] [--seed] [--passes] [--pin] [--chunk]"},
    {Program::Window, "[-C] --compare [--chunk] [--passes] [--seed] [--pin] [--placement] {outputs}"},
    {Program::Window, "--help | --version"},
};

// A form with each name followed by its option's value name.
std::string ExpandedForm(std::string_view form, Program program) {
  std::string expanded;
  std::size_t at = 0;
  while (at < form.size()) {
    std::size_t end = form.find(' ', at);
    if (end == std::string_view::npos) end = form.size();
    const std::string_view word = form.substr(at, end - at);
    const std::size_t first = word.find_first_not_of("[");
    const std::size_t last = word.find_last_not_of("].");
    const std::string_view name = word.substr(first, last + 1 - first);
    expanded.append(expanded.empty() ? "" : " ").append(word.substr(0, first)).append(name);
    if (name.starts_with('-')) {
      const ProgramOption* option = OptionNamed(name);
      if (option == nullptr || option->Name != name || !IsTakenBy(*option, program))
        throw std::logic_error("the usage names " + std::string(name) + ", which the program does not take");
      if (!option->ValueName.empty()) expanded.append(" ").append(option->ValueName);
    }
    expanded.append(word.substr(last + 1));
    at = end + 1;
  }
  return expanded;
}

// The parts a line may break between: a bracketed group and a quoted
// text stay whole.
std::vector<std::string> UnbrokenParts(std::string_view text) {
  std::vector<std::string> parts(1);
  int depth = 0;
  bool quoted = false;
  for (const char character : text) {
    if (character == ' ' && depth == 0 && !quoted) {
      parts.emplace_back();
      continue;
    }
    if (character == '[') ++depth;
    if (character == ']') --depth;
    if (character == '`' || character == '"') quoted = !quoted;
    parts.back().push_back(character);
  }
  return parts;
}

// The parts after the first line's lead, as many to a line as fit, the
// following lines indented as wide as the lead.
void AppendWrapped(std::string& text, std::string_view lead, const std::vector<std::string>& parts) {
  const std::string indent(lead.size(), ' ');
  std::string line(lead);
  bool lineEmpty = true;
  for (const std::string& part : parts) {
    if (!lineEmpty && line.size() + 1 + part.size() > LineWidth) {
      text.append(line).append("\n");
      line = indent;
      lineEmpty = true;
    }
    line.append(lineEmpty ? "" : " ").append(part);
    lineEmpty = false;
  }
  text.append(line).append("\n");
}

void AppendOptionLine(std::string& text, const ProgramOption& option, Program program) {
  std::string lead = "  " + OptionTag(option);
  if (lead.size() + 1 > HelpColumn) {
    text.append(lead).append("\n");
    lead.clear();
  }
  lead.resize(HelpColumn, ' ');
  AppendWrapped(text, lead, UnbrokenParts(HelpFor(option, program)));
}

}  // namespace

std::span<const UsageForm> UsageForms() { return Forms; }

std::string FormOptionNames(const UsageForm& form) {
  std::string outputs;
  for (const ProgramOption& option : ProgramOptions())
    if (option.PassOutput && IsTakenBy(option, form.For))
      outputs.append(outputs.empty() ? "[" : " [").append(option.Name).append("]");
  std::string names(form.Options);
  if (const std::size_t at = names.find(PassOutputsWord); at != std::string::npos)
    names.replace(at, PassOutputsWord.size(), outputs);
  return names;
}

std::string UsageText(Program program, std::string_view programName, std::string_view about,
                      std::string_view closing) {
  constexpr std::string_view UsageWord = "Usage: ";
  std::string text;
  for (const UsageForm& form : Forms) {
    if (form.For != program) continue;
    std::string lead = text.empty() ? std::string(UsageWord) : std::string(UsageWord.size(), ' ');
    lead.append(programName).append(" ");
    AppendWrapped(text, lead, UnbrokenParts(ExpandedForm(FormOptionNames(form), program)));
  }
  text.append(about).append("\n");
  for (const ProgramOption& option : ProgramOptions())
    if (IsTakenBy(option, program)) AppendOptionLine(text, option, program);
  return text.append(closing);
}
