/*
 * Holds the table of options, ProgramOptions, against the texts that describe it: two manual pages
 * on disk, the usage forms and the printed usage text. A page is read whole, turned line by line
 * from roff into plain text, and collected into the names its synopsis shows and the tags under
 * OPTIONS. Disagreements then compares both sets with what the program takes, in both directions.
 * The usage tests find names in the forms with the same InsertOptionNames, so synopsis and forms
 * are read by one rule. TOLMERIN_MANUAL_PAGES must be defined at compile time as the folder of the
 * pages.
 */
#include "CommandLine.h"
#include "ProgramOptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A file that cannot be opened gives an empty string and no error, so the caller has to check for
// that. Binary mode keeps the line breaks as they are stored.
std::string ReadWhole(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// A line of roff as it reads: its macro's arguments (joined without spaces
// by the macros that alternate fonts), escaped dashes as dashes, font
// changes dropped.
std::string PlainRoff(const std::string& line) {
  std::string text = line;
  // Any line without a leading dot is plain text and goes straight to the escapes below.
  if (line.starts_with('.')) {
    const std::size_t space = line.find(' ');
    // In a line that starts with .BI and a space, the space is at 3, so two characters from
    // position 1 give BI. Without a space the rest of the line is the macro.
    const std::string macro = line.substr(1, space == std::string::npos ? std::string::npos : space - 1);
    // The length of the name alone decides: B joins its arguments with spaces, while BI, BR and RB
    // join them without.
    const bool alternating = macro.size() == 2;
    std::vector<std::string> arguments;
    bool quoted = false, inArgument = false;
    // Starts at the space after the macro's name, so the first argument begins in the same way as
    // the later ones.
    for (std::size_t at = macro.size() + 1; at < line.size(); ++at) {
      const char character = line[at];
      // An opening quote starts an argument even if nothing follows before the closing one, which
      // ends it. Spaces between quotes are text: \-\-pin " CPU" gives two arguments, the second
      // with its leading space, and BI joins them to --pin CPU.
      if (character == '"') {
        quoted = !quoted;
        if (!inArgument) arguments.emplace_back();
        inArgument = quoted;
      } else if (character == ' ' && !quoted) {
        inArgument = false;
      } else {
        if (!inArgument) arguments.emplace_back();
        inArgument = true;
        arguments.back().push_back(character);
      }
    }
    text.clear();
    for (const std::string& argument : arguments) text.append(text.empty() || alternating ? "" : " ").append(argument);
  }
  std::string plain;
  for (std::size_t at = 0; at < text.size(); ++at) {
    // A backslash too near the end to form either escape is copied as it is.
    if (text[at] == '\\' && at + 1 < text.size() && text[at + 1] == '-') {
      plain.push_back('-');
      ++at;
    } else if (text[at] == '\\' && at + 2 < text.size() && text[at + 1] == 'f') {
      // Together with the loop's own step this skips three characters, as in \fB, so a font name
      // is taken to be one letter long.
      at += 2;
    } else {
      plain.push_back(text[at]);
    }
  }
  return plain;
}

// The option names a synopsis or a usage form shows: "-C", "--json".
void InsertOptionNames(const std::string& text, std::set<std::string>& names) {
  // A name counts only at the start or after white space, an opening bracket or a bar, so a dash
  // inside a word starts none. The group leaves that leading character out. From [--tsv] it takes
  // --tsv, since only letters and dashes continue a name.
  static const std::regex optionName(R"((?:^|[\s\[|])(--?[A-Za-z][-A-Za-z]*))");
  for (std::sregex_iterator name(text.begin(), text.end(), optionName), end; name != end; ++name)
    names.insert((*name)[1]);
}

// What a manual page says of the options: the names its synopsis shows,
// and the tag of each entry under OPTIONS ("-V, /V", "--chunk N").
struct PageOptions {
  // Bare names only: --chunk without its N, and no slash forms such as /V.
  std::set<std::string> SynopsisNames;
  // Whole tag lines as they read, so a different value name alone makes a different tag.
  std::set<std::string> Tags;
};

PageOptions OptionsOfPage(const std::string& page) {
  PageOptions options;
  std::istringstream lines(page);
  std::string section, line;
  // Set by a .TP line, because the line right after it is the tag of the entry.
  bool tagFollows = false;
  while (std::getline(lines, line)) {
    if (line.starts_with(".SH ")) {
      section = line.substr(4);
      continue;
    }
    const std::string plain = PlainRoff(line);
    if (section == "SYNOPSIS") InsertOptionNames(plain, options.SynopsisNames);
    if (section == "OPTIONS" && tagFollows) options.Tags.insert(plain);
    // Updated after the tag test, so the mark applies to the next line and not to .TP itself. The
    // raw line must be exactly .TP; one with an indent behind it does not count.
    tagFollows = line == ".TP";
  }
  return options;
}

// Where a manual page and the options of its program part ways.
std::vector<std::string> Disagreements(const PageOptions& page, Program program) {
  // An empty result means agreement. The order is fixed: missing tags, missing names, surplus
  // tags, surplus names, each group sorted by its set. The expected lists below rely on it, as
  // with --chunk N missing before --chunk COUNT surplus.
  std::vector<std::string> found;
  std::set<std::string> names, tags;
  for (const ProgramOption& option : ProgramOptions()) {
    if (!IsTakenBy(option, program)) continue;
    names.emplace(option.Name);
    tags.insert(OptionTag(option));
  }
  for (const std::string& tag : tags)
    if (!page.Tags.contains(tag)) found.push_back("no entry for " + tag);
  for (const std::string& name : names)
    if (!page.SynopsisNames.contains(name)) found.push_back("no " + name + " in the synopsis");
  for (const std::string& tag : page.Tags)
    if (!tags.contains(tag)) found.push_back("an entry for " + tag + ", which the program does not take");
  for (const std::string& name : page.SynopsisNames)
    if (!names.contains(name)) found.push_back(name + " in the synopsis, which the program does not take");
  return found;
}

struct PageCase {
  Program For;
  const char* File;
};

// The console's page must stay first: the test that alters a page takes Pages[0] and checks it as
// the console's.
constexpr PageCase Pages[] = {{Program::Console, "tolmerin-cli.1"}, {Program::Window, "tolmerin.1"}};

std::string PagePath(const PageCase& page) { return std::string(TOLMERIN_MANUAL_PAGES) + "/" + page.File; }

TEST(ManualPages, NameEveryOptionOfTheirProgramAndNoOther) {
  for (const PageCase& page : Pages) {
    const std::string text = ReadWhole(PagePath(page));
    // Without this stop an unreadable page would be reported as a long list of missing options.
    ASSERT_FALSE(text.empty()) << PagePath(page);
    EXPECT_EQ(Disagreements(OptionsOfPage(text), page.For), std::vector<std::string>{}) << page.File;
  }
}

// The console's page, each time changed in one place.
TEST(ManualPages, AnOptionTooManyOrTooFewIsFound) {
  // Found holds the complete messages in the order in which Disagreements gives them.
  const struct {
    const char* Name;
    const char* Replaced;
    const char* By;
    std::vector<std::string> Found;
  } changes[] = {
      {"AnEntryTooMany", ".SH FILES", ".TP\n.B \\-\\-frobnicate\nFrobnicates.\n.SH FILES",
       {"an entry for --frobnicate, which the program does not take"}},
      {"AnEntryLess", ".TP\n.BI \\-\\-pin \" CPU\"\n", "", {"no entry for --pin CPU"}},
      {"AnotherValueName", ".BI \\-\\-chunk \" N\"\n", ".BI \\-\\-chunk \" COUNT\"\n",
       {"no entry for --chunk N", "an entry for --chunk COUNT, which the program does not take"}},
      {"ASwitchWithoutItsSlash", ".BR \\-V \", \" /V\n", ".B \\-V\n",
       {"no entry for -V, /V", "an entry for -V, which the program does not take"}},
      {"ASynopsisWithoutAnOption", ".RB [ \\-\\-tsv ]\n", "", {"no --tsv in the synopsis"}},
      {"ASynopsisWithAnOptionTooMany", ".RB [ \\-\\-tsv ]\n", ".RB [ \\-\\-tsv ]\n.RB [ \\-\\-xml ]\n",
       {"--xml in the synopsis, which the program does not take"}},
  };
  const std::string page = ReadWhole(PagePath(Pages[0]));
  for (const auto& change : changes) {
    // Each row starts from a fresh copy, so the changes do not add up.
    std::string changed = page;
    const std::size_t at = changed.find(change.Replaced);
    // Fails when the page no longer holds the text a row replaces, which would otherwise leave
    // that row without its change.
    ASSERT_NE(at, std::string::npos) << change.Name;
    changed.replace(at, std::string_view(change.Replaced).size(), change.By);
    EXPECT_EQ(Disagreements(OptionsOfPage(changed), Program::Console), change.Found) << change.Name;
  }
}

// Pools the names of all forms of one program, so an option shown in a single form is enough here.
std::set<std::string> NamesInForms(Program program) {
  std::set<std::string> names;
  for (const UsageForm& form : UsageForms())
    if (form.For == program) InsertOptionNames(FormOptionNames(form), names);
  return names;
}

TEST(Usage, ItsFormsNameEveryOptionOfTheProgramAndNoOther) {
  for (const PageCase& page : Pages) {
    std::set<std::string> taken;
    for (const ProgramOption& option : ProgramOptions())
      if (IsTakenBy(option, page.For)) taken.emplace(option.Name);
    EXPECT_EQ(NamesInForms(page.For), taken) << page.File;
  }
}

// The console's forms show what each of its runs takes: the option that
// chooses it outside brackets, the options it takes beside it in brackets,
// and no other; only another run's option may go unshown (-V beside -B).
TEST(Usage, TheConsolesFormsShowWhatEachRunTakes) {
  // The first expression takes a name right after an opening bracket, the second one at the start
  // or after white space. In a form such as -V [--json] they separate --json from the choosing -V.
  static const std::regex bracketed(R"(\[(--?[A-Za-z][-A-Za-z]*))"), chosen(R"((?:^|\s)(--?[A-Za-z][-A-Za-z]*))");
  std::set<std::string> runOptions, shownRuns;
  for (const ConsoleRun& run : ConsoleRuns()) runOptions.emplace(run.Option);
  for (const UsageForm& form : UsageForms()) {
    if (form.For != Program::Console) continue;
    const std::string text = FormOptionNames(form);
    std::set<std::string> shown, choosing;
    for (std::sregex_iterator name(text.begin(), text.end(), bracketed), end; name != end; ++name)
      shown.insert((*name)[1]);
    for (std::sregex_iterator name(text.begin(), text.end(), chosen), end; name != end; ++name)
      choosing.insert((*name)[1]);
    for (const ConsoleRun& run : ConsoleRuns()) {
      if (!choosing.contains(std::string(run.Option))) continue;
      shownRuns.emplace(run.Option);
      std::set<std::string> takes;
      for (const ProgramOption& option : ProgramOptions())
        if (RunTakes(run, option)) takes.emplace(option.Name);
      // Checked in both directions: nothing shown that the run does not take, then nothing taken
      // that is not shown, apart from options that choose a run.
      for (const std::string& name : shown) EXPECT_TRUE(takes.contains(name)) << text << ": " << name;
      for (const std::string& name : takes)
        EXPECT_TRUE(shown.contains(name) || runOptions.contains(name)) << text << ": " << name;
    }
  }
  // A run that no form chooses is never reached by the checks above, so it is caught here.
  EXPECT_EQ(shownRuns, runOptions);
}

// Every pass output, wherever a pass records: each console run that
// records takes it, and each form of either program that records shows it.
TEST(Usage, EveryPassOutputGoesWithEveryRecordingPass) {
  const std::set<std::string> recording = {"-V", "-B", "--compare", "--accuracy"};
  std::vector<std::string> outputs;
  for (const ProgramOption& option : ProgramOptions())
    if (option.PassOutput) outputs.emplace_back(option.Name);
  // With no outputs the loops below would pass without checking anything.
  ASSERT_FALSE(outputs.empty());
  for (const std::string& run : recording)
    for (const std::string& output : outputs) {
      const char* parameters[] = {run.c_str(), output.c_str(), "pass.png"};
      EXPECT_NO_THROW(ParseConsoleCommandLine(parameters)) << run << " " << output;
    }
  for (const UsageForm& form : UsageForms()) {
    std::set<std::string> names;
    InsertOptionNames(FormOptionNames(form), names);
    // A form that names none of the recording runs need not show the outputs.
    if (std::ranges::none_of(recording, [&](const std::string& run) { return names.contains(run); })) continue;
    for (const std::string& output : outputs)
      EXPECT_TRUE(names.contains(output)) << form.Options << ": " << output;
  }
}

// Each option the program takes has its line, under the width of a
// terminal, and no other option has one.
TEST(Usage, ALineForEachOptionOfTheProgramWithinEightyColumns) {
  for (const PageCase& page : Pages) {
    const std::string usage = UsageText(page.For, "program", "About.", "");
    EXPECT_TRUE(usage.starts_with("Usage: program ")) << usage;
    std::istringstream lines(usage);
    // The size is in bytes, so a character outside ASCII would count more than once.
    for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << line;
    for (const ProgramOption& option : ProgramOptions()) {
      const std::string lead = "\n  " + OptionTag(option);
      // The tag has to be followed by a space or a line break, so it is not found as the beginning
      // of a longer word. The line break is the case of a long tag that stands alone.
      const bool shown = usage.find(lead + " ") != std::string::npos || usage.find(lead + "\n") != std::string::npos;
      EXPECT_EQ(shown, IsTakenBy(option, page.For)) << page.File << ": " << option.Name;
    }
  }
}

// The help column starts after 14 characters: two spaces, the nine of --pin CPU and three more.
// The tag of --placement ends at 28, past that column, so its help begins on the next line,
// indented by 14.
TEST(Usage, LongHelpWrapsUnderItsColumnAndALongTagStandsAlone) {
  const std::string usage = UsageText(Program::Console, "tolmerin-cli", "About.", "");
  EXPECT_NE(usage.find("\n  --placement fixed | random\n              where --compare runs"), std::string::npos)
      << usage;
  EXPECT_NE(usage.find("\n  --pin CPU   keep the timed runs on logical processor CPU\n"), std::string::npos) << usage;
  // A quoted command is not broken across lines.
  EXPECT_NE(usage.find("`cpuid -r`"), std::string::npos) << usage;
}

}  // namespace
