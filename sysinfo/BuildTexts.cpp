/*
 * Turns version numbers and system facts into the short texts that name the running build and its
 * system. OperatingSystemName gathers the raw values on the platform compiled for and packs them
 * into a record, which OperatingSystemText formats with the help of the two constant tables. On
 * Linux the record comes from LinuxSystemRecord, which parses the os-release and kernel release
 * texts. The program's version takes a similar path, from the executable's version note through
 * FileVersionRecord to text. Nothing here keeps state between calls, so the parsing and formatting
 * functions work in any order and on made-up input.
 */
#include "BuildTexts.h"

#include "ExecutableFile.h"
#include "SystemRelease.h"

#include <charconv>

namespace {

std::string NumbersText(std::uint32_t first, std::uint32_t second, std::uint32_t third) {
  return std::to_string(first) + '.' + std::to_string(second) + '.' + std::to_string(third);
}

constexpr const char* CompilerSettingPieces[] = {"R-", " Q-", " O+"};

// The opening of the numbers part for each platform family, and whether the
// family's systems name themselves (instead of being named from the table).
struct PlatformFamily {
  std::uint32_t PlatformId;
  // Carries the leading blank and the opening parenthesis; OperatingSystemText adds the closing
  // one, so a new family's opening needs both.
  const char* Opening;
  bool NamesItself;
};

constexpr PlatformFamily PlatformFamilies[] = {
    {PlatformWindowsNT, " (NT.", false},
    {PlatformWindows9x, " (9x.", false},
    {PlatformLinux, " (Linux.", true},
};

// Which editions of a version a name is for: a server edition reports the
// same numbers as the workstation of its time.
enum class Edition { Any, Workstation, Server };

// A name from the given build on; the rows of one version rise by build,
// and the last that applies wins.
struct SystemName {
  // BuildFrom is inclusive, and 0 accepts every build of that version.
  std::uint32_t PlatformId, Major, Minor, BuildFrom;
  Edition For;
  const char* Name;
};

// A version whose first row for an edition starts above build 0 leaves lower builds unnamed: a
// server reporting 10.0 build 14000 matches no row and gets an empty name.
constexpr SystemName SystemNames[] = {
    {PlatformWindowsNT, 3, 51, 0, Edition::Any, "Windows NT 3.51"},
    {PlatformWindowsNT, 4, 0, 0, Edition::Any, "Windows NT 4.0"},
    {PlatformWindowsNT, 5, 0, 0, Edition::Any, "Windows 2000"},
    {PlatformWindowsNT, 5, 1, 0, Edition::Any, "Windows XP"},
    {PlatformWindowsNT, 5, 2, 0, Edition::Any, "Windows Server 2003"},
    {PlatformWindowsNT, 6, 0, 0, Edition::Workstation, "Windows Vista"},
    {PlatformWindowsNT, 6, 0, 0, Edition::Server, "Windows Server 2008"},
    {PlatformWindowsNT, 6, 1, 0, Edition::Workstation, "Windows 7"},
    {PlatformWindowsNT, 6, 1, 0, Edition::Server, "Windows Server 2008 R2"},
    {PlatformWindowsNT, 6, 2, 0, Edition::Workstation, "Windows 8"},
    {PlatformWindowsNT, 6, 2, 0, Edition::Server, "Windows Server 2012"},
    {PlatformWindowsNT, 6, 3, 0, Edition::Workstation, "Windows 8.1"},
    {PlatformWindowsNT, 6, 3, 0, Edition::Server, "Windows Server 2012 R2"},
    {PlatformWindowsNT, 10, 0, 0, Edition::Workstation, "Windows 10"},
    {PlatformWindowsNT, 10, 0, 22000, Edition::Workstation, "Windows 11"},
    {PlatformWindowsNT, 10, 0, 14393, Edition::Server, "Windows Server 2016"},
    {PlatformWindowsNT, 10, 0, 17763, Edition::Server, "Windows Server 2019"},
    {PlatformWindowsNT, 10, 0, 20348, Edition::Server, "Windows Server 2022"},
    {PlatformWindowsNT, 10, 0, 26100, Edition::Server, "Windows Server 2025"},
    {PlatformWindows9x, 4, 0, 0, Edition::Any, "Windows 95"},
    {PlatformWindows9x, 4, 10, 0, Edition::Any, "Windows 98"},
    {PlatformWindows9x, 4, 90, 0, Edition::Any, "Windows Me"},
};

// For a row bound to one edition, both sides of the comparison are booleans that must agree: a
// Workstation row gives false and so matches only when server is false.
bool NamesThisEdition(Edition edition, bool server) {
  return edition == Edition::Any || (edition == Edition::Server) == server;
}

// The pointer refers to the constant table, so it stays valid for the whole run; null means the id
// has no row.
const PlatformFamily* FindPlatformFamily(std::uint32_t platformId) {
  for (const PlatformFamily& family : PlatformFamilies)
    if (family.PlatformId == platformId) return &family;
  return nullptr;
}

// A family that names itself returns before the table is searched, as the table has no rows for
// it. A null family still goes through the search.
std::string SystemProductName(const OperatingSystemRecord& system, const PlatformFamily* family) {
  if (family != nullptr && family->NamesItself) return system.OwnName;
  const char* found = "";
  // The loop must run to the end instead of stopping at the first match. Workstation 10.0 build
  // 22631 matches the row from 0 and then the one from 22000, so "Windows 11" replaces "Windows
  // 10".
  for (const SystemName& name : SystemNames)
    if (name.PlatformId == system.PlatformId && name.Major == system.Major && name.Minor == system.Minor &&
        system.BuildNumber >= name.BuildFrom && NamesThisEdition(name.For, system.Server))
      found = name.Name;
  return found;
}

// One value as a shell reads it, which is what os-release asks for: in
// double quotes a backslash escapes only $ ` " and itself, in single quotes
// nothing, unquoted anything. The value ends at its closing quote; text
// after it is not part of it.
std::string UnquoteShellValue(std::string_view value) {
  std::string text;
  if (!value.empty() && (value.front() == '"' || value.front() == '\'')) {
    const char quote = value.front();
    for (std::size_t at = 1; at < value.size() && value[at] != quote; ++at) {
      // The bound check keeps a backslash that is the last character as plain text. Before any
      // character outside the set the backslash is kept too, so "a\b" in double quotes stays a\b,
      // while \$ becomes $.
      if (quote == '"' && value[at] == '\\' && at + 1 < value.size() &&
          std::string_view("$`\"\\").find(value[at + 1]) != std::string_view::npos)
        ++at;
      text += value[at];
    }
    return text;
  }
  for (std::size_t at = 0; at < value.size(); ++at) {
    if (value[at] == '\\' && at + 1 < value.size()) ++at;
    text += value[at];
  }
  return text;
}

// The carriage return counts as a blank so that lines ending in CR LF lose it too. A text of
// blanks alone gives an empty view; past that check the second search always finds a character.
std::string_view TrimBlanks(std::string_view text) {
  constexpr std::string_view Blanks = " \t\r";
  const std::size_t first = text.find_first_not_of(Blanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(Blanks) - first + 1);
}

}  // namespace

// Clang is tested first because it defines __GNUC__ as well and would otherwise be reported as
// GCC.
std::string CompilerTag() {
#if defined(__clang__)
  return "Clang" + NumbersText(__clang_major__, __clang_minor__, __clang_patchlevel__);
#elif defined(__GNUC__)
  return "GCC" + NumbersText(__GNUC__, __GNUC_MINOR__, __GNUC_PATCHLEVEL__);
#else
#error "CompilerTag knows GCC and Clang, the compilers that can build the tool's inline assembly"
#endif
}

std::string CompilerSettingsText() {
  std::string text;
  // The pieces after the first bring their own leading blank, so plain joining is enough.
  for (const char* piece : CompilerSettingPieces) text += piece;
  return text;
}

FileVersionRecord ReadFileVersion(const std::string& fileName) {
  const std::optional<FileVersionNumbers> note = ReadFileVersionNote(fileName);
  if (!note) return {0, 0, 0, 0};
  return {note->Major, note->Minor, note->Release, note->Build};
}

std::string VersionText(const FileVersionRecord& version) {
  return NumbersText(version.Major, version.Minor, version.Release);
}

// Without a version note the numbers are all 0, and the text is "0.0.0" rather than empty.
std::string ProgramVersionText() { return VersionText(ReadFileVersion(ExecutablePath())); }

std::string OperatingSystemText(const OperatingSystemRecord& system) {
  const PlatformFamily* family = FindPlatformFamily(system.PlatformId);
  return SystemProductName(system, family) + (family != nullptr ? family->Opening : "") +
         NumbersText(system.Major, system.Minor, system.BuildNumber) + ") " + system.ClosingText;
}

std::string OsReleasePrettyName(std::string_view osReleaseText) {
  constexpr std::string_view Key = "PRETTY_NAME";
  std::string name;
  // Line by line; a later assignment wins, as when a shell reads the file.
  while (!osReleaseText.empty()) {
    const std::size_t end = osReleaseText.find('\n');
    const std::string_view line = TrimBlanks(osReleaseText.substr(0, end));
    // The last line may lack a newline; then the whole rest is removed, which ends the loop. The
    // line taken above stays valid, since only the view shrinks, not the text beneath it.
    osReleaseText.remove_prefix(end == std::string_view::npos ? osReleaseText.size() : end + 1);
    // The size test comes first so that the character after the key exists when it is read.
    // Requiring '=' there rejects longer keys that merely begin the same way.
    if (line.size() > Key.size() && line.starts_with(Key) && line[Key.size()] == '=')
      name = UnquoteShellValue(line.substr(Key.size() + 1));
  }
  return name.empty() ? "Linux" : name;
}

KernelReleaseNumbers ParseKernelRelease(std::string_view release) {
  KernelReleaseNumbers numbers{0, 0, 0};
  std::uint32_t* const fields[] = {&numbers.Major, &numbers.Minor, &numbers.Patch};
  const char* at = release.data();
  const char* const end = release.data() + release.size();
  for (std::uint32_t* field : fields) {
    // Every number but the first needs a dot before it. "6.1-rc3" gives 6 and 1, then stops at the
    // dash and leaves Patch at 0.
    if (field != fields[0]) {
      if (at == end || *at != '.') break;
      ++at;
    }
    // On failure from_chars leaves the field untouched, so it keeps the 0 set above.
    const std::from_chars_result read = std::from_chars(at, end, *field);
    if (read.ec != std::errc()) break;  // no number here, or one too large: this and the rest are 0
    at = read.ptr;
  }
  return numbers;
}

OperatingSystemRecord LinuxSystemRecord(std::string_view osReleaseText, std::string_view kernelRelease,
                                        std::string_view machine) {
  const KernelReleaseNumbers numbers = ParseKernelRelease(kernelRelease);
  // The machine name takes the place of the closing text, and Server keeps its default of false.
  // Both texts are stored as strings, so the record doesn't depend on the views passed in.
  return {PlatformLinux, numbers.Major, numbers.Minor, numbers.Patch, std::string(machine),
          OsReleasePrettyName(osReleaseText)};
}

std::string OperatingSystemName() {
#if defined(_WIN32)
  const WindowsRelease release = ReadWindowsRelease();
  // The own name is left empty because the Windows families take their names from the table.
  return OperatingSystemText({release.PlatformId, release.Major, release.Minor, release.BuildNumber,
                              release.ServicePack, "", release.Server});
#else
  const KernelRelease kernel = ReadKernelRelease();
  return OperatingSystemText(LinuxSystemRecord(ReadOsReleaseText().value_or(""), kernel.Release, kernel.Machine));
#endif
}
