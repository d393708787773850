#pragma once

#include <span>
#include <string>
#include <string_view>

struct CommandLine;

enum class Program { Console, Window };
enum class TakenBy { Console, Window, Both };

// What follows an option on the command line.
enum class OptionValue {
  None,
  One,           // the next parameter, whatever it looks like
  Optional,      // the next parameter unless it starts another option
  UpToNextOption,
};

// One option of the programs: how it is spelt, what it takes, what the
// usage says of it and what it does to the command line. A name of a dash
// and one letter is a switch, given as "-" or "/" and the letter in either
// case.
struct ProgramOption {
  std::string_view Name;
  OptionValue Takes = OptionValue::None;
  std::string_view ValueName = {};  // as the usage shows it: N, FILE, [SET], PATH...
  std::string_view Missing = {};    // what a value the option lacks was to be, for the message
  TakenBy Programs = TakenBy::Both;
  // A file a recording pass writes when it ends: every recording run and
  // usage form takes it.
  bool PassOutput = false;
  std::string_view Help = {};
  std::string_view WindowHelp = {};  // the window's own wording, where it differs
  bool CommandLine::*Flag = nullptr;  // set when the option is given
  // Sets what the option's values say, after the flag; a value it cannot
  // take is an error naming the option.
  void (*Apply)(CommandLine& commandLine, std::string_view option, std::span<const std::string_view> values) = nullptr;
};

std::span<const ProgramOption> ProgramOptions();
bool IsTakenBy(const ProgramOption& option, Program program);
bool IsSwitch(const ProgramOption& option);
// The option that sets a flag of the command line: a pass's switch.
const ProgramOption& OptionSetting(bool CommandLine::*flag);
// The option a parameter names, or none.
const ProgramOption* OptionNamed(std::string_view parameter);

// "-V, /V" for a switch, else the name; then the value's name, if any.
std::string OptionTag(const ProgramOption& option);
std::string_view HelpFor(const ProgramOption& option, Program program);

// A form a program is called in: the names of its options, bracketed
// where they may be left out, the passes' outputs by one word.
struct UsageForm {
  Program For;
  std::string_view Options;
};
std::span<const UsageForm> UsageForms();
// The form's options by name, with every pass output among them.
std::string FormOptionNames(const UsageForm& form);

// The usage of a program: its forms, made from the options' names and
// value names, what it is, a line per option it takes, then the closing
// paragraph.
std::string UsageText(Program program, std::string_view programName, std::string_view about,
                      std::string_view closing);
