/*
 * Checks the texts that describe a processor, the build and the operating system against tables of
 * expected results. Most suites pair a small row struct with a parameterised fixture: the test
 * body makes one call and one comparison, and the instantiations below it supply the rows. Fixed
 * inputs cover the lookups and parsers, so those cases give the same result on any machine. A few
 * plain tests read the running program or system instead, and there two ways of reaching the same
 * facts are compared. Which of the closing system tests is compiled depends on the platform.
 */
#include "BuildTexts.h"
#include "ExecutableFile.h"
#include "ProcessorName.h"
#include "SystemRelease.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

namespace {

// ---- Processor names

struct ProcessorCase {
  // Compared in full and with regard to case: rows below with small letters, a trailing space or a
  // missing last letter find no name.
  const char* Vendor;
  // Both numbers are needed to pick a name. Intel family 6 gives a Pentium Pro for model 1 and a
  // Pentium III for model 11.
  unsigned Family, Model;
  const char* Expected;
};

class ProcessorNameTest : public testing::TestWithParam<ProcessorCase> {};

// The instantiations name no rows, so GoogleTest numbers them by index alone. The vendor, family
// and model streamed after the comparison are what identify a failing row.
TEST_P(ProcessorNameTest, FromVendorFamilyAndModel) {
  const ProcessorCase& row = GetParam();
  EXPECT_EQ(ProcessorName(row.Vendor, row.Family, row.Model), row.Expected)
      << row.Vendor << ' ' << row.Family << '/' << row.Model;
}

// Both ends of every range of models, the gaps between them, and the
// families and vendors the tables do not know.
INSTANTIATE_TEST_SUITE_P(
    Intel, ProcessorNameTest,
    testing::Values(ProcessorCase{"GenuineIntel", 4, 0, "Intel 486 DX"}, ProcessorCase{"GenuineIntel", 4, 1, "Intel 486 DX"},
                    ProcessorCase{"GenuineIntel", 4, 2, "Intel 486 SX"}, ProcessorCase{"GenuineIntel", 4, 5, "Intel 486 SX/2"},
                    ProcessorCase{"GenuineIntel", 4, 6, ""}, ProcessorCase{"GenuineIntel", 4, 9, "Intel 486 DX/4-WB"},
                    ProcessorCase{"GenuineIntel", 4, 10, ""}, ProcessorCase{"GenuineIntel", 5, 0, "Intel Pentium"},
                    ProcessorCase{"GenuineIntel", 5, 2, "Intel Pentium"}, ProcessorCase{"GenuineIntel", 5, 3, ""},
                    ProcessorCase{"GenuineIntel", 5, 4, "Intel Pentium MMX"},
                    ProcessorCase{"GenuineIntel", 5, 8, "Intel Mobile Pentium MMX"},
                    ProcessorCase{"GenuineIntel", 6, 0, ""}, ProcessorCase{"GenuineIntel", 6, 1, "Intel Pentium Pro"},
                    ProcessorCase{"GenuineIntel", 6, 2, ""}, ProcessorCase{"GenuineIntel", 6, 6, "Intel Celeron [Mendocino]"},
                    ProcessorCase{"GenuineIntel", 6, 11, "Intel Pentium III"}, ProcessorCase{"GenuineIntel", 6, 12, ""},
                    ProcessorCase{"GenuineIntel", 6, 13, "Intel Pentium M [Dothan]"},
                    ProcessorCase{"GenuineIntel", 6, 14, ""}, ProcessorCase{"GenuineIntel", 15, 0, "Pentium 4 [Willamette]"},
                    ProcessorCase{"GenuineIntel", 15, 2, "Pentium 4 [Northwood]"},
                    ProcessorCase{"GenuineIntel", 15, 4, "Pentium 4 [Prescott]"}, ProcessorCase{"GenuineIntel", 15, 5, ""},
                    ProcessorCase{"GenuineIntel", 3, 0, ""}, ProcessorCase{"GenuineIntel", 31, 1, ""}));

// Neighbouring models may share a name, differ or have none, so a range moved by one shows here.
// In family 5, models 1 and 3 are both a K5, 4 has no name, 7 is a K6, 12 has none and 13 is named
// again. In family 15, models 4 and 5 are adjacent but carry different names.
INSTANTIATE_TEST_SUITE_P(
    Amd, ProcessorNameTest,
    testing::Values(ProcessorCase{"AuthenticAMD", 4, 2, ""}, ProcessorCase{"AuthenticAMD", 4, 3, "AMD 486 DX/2"},
                    ProcessorCase{"AuthenticAMD", 4, 0, ""}, ProcessorCase{"AuthenticAMD", 4, 15, "AMD Am5x86-WB"},
                    ProcessorCase{"AuthenticAMD", 5, 0, "AMD K5/SSA5"}, ProcessorCase{"AuthenticAMD", 5, 1, "AMD K5"},
                    ProcessorCase{"AuthenticAMD", 5, 3, "AMD K5"}, ProcessorCase{"AuthenticAMD", 5, 4, ""},
                    ProcessorCase{"AuthenticAMD", 5, 7, "AMD K6"}, ProcessorCase{"AuthenticAMD", 5, 12, ""},
                    ProcessorCase{"AuthenticAMD", 5, 13, "AMD K6-2+ / K6-III+"},
                    ProcessorCase{"AuthenticAMD", 6, 2, "AMD Athlon"}, ProcessorCase{"AuthenticAMD", 6, 5, ""},
                    ProcessorCase{"AuthenticAMD", 6, 6, "AMD Athlon [Palamino]"}, ProcessorCase{"AuthenticAMD", 6, 9, ""},
                    ProcessorCase{"AuthenticAMD", 6, 10, "AMD Athlon [Barton]"},
                    ProcessorCase{"AuthenticAMD", 15, 4, "AMD Athlon 64"},
                    ProcessorCase{"AuthenticAMD", 15, 5, "AMD Athlon 64 FX / Opteron"},
                    ProcessorCase{"AuthenticAMD", 15, 20, ""}, ProcessorCase{"AuthenticAMD", 16, 4, ""}));

// The vendor decides the table: the same family and model name another
// processor, or none.
INSTANTIATE_TEST_SUITE_P(
    Vendors, ProcessorNameTest,
    testing::Values(ProcessorCase{"AuthenticAMD", 4, 8, "AMD 486 DX/4"}, ProcessorCase{"GenuineIntel", 4, 8, "Intel 486 DX/4"},
                    ProcessorCase{"AuthenticAMD", 6, 1, "AMD Athlon"}, ProcessorCase{"genuineintel", 6, 1, ""},
                    ProcessorCase{"AUTHENTICAMD", 6, 1, ""}, ProcessorCase{"GenuineIntel ", 6, 1, ""},
                    ProcessorCase{"GenuineInte", 6, 1, ""}, ProcessorCase{"CyrixInstead", 5, 4, ""},
                    ProcessorCase{"", 5, 4, ""}));

// ---- Compiler and settings

TEST(BuildTexts, CompilerTagIsOneWordWithTheVersion) {
  // The expression must match the whole tag, so a space, a suffix or a missing third number fails:
  // GCC12.2.0 would match, while GCC 12.2.0 and GCC12.2 would not. A build whose tag starts with
  // another compiler's name fails too.
  EXPECT_TRUE(std::regex_match(CompilerTag(), std::regex("(GCC|Clang)[0-9]+\\.[0-9]+\\.[0-9]+"))) << CompilerTag();
}

// The text is compared literally, including its single spaces, so a change to the settings text
// has to be made here as well.
TEST(BuildTexts, CompilerSettingsAreFixed) { EXPECT_EQ(CompilerSettingsText(), "R- Q- O+"); }

// ---- File version

TEST(FileVersion, TextHasThreeNumbersWithoutTheBuild) {
  // The fourth number is the build and is left out of the text, so 2, 5, 1, 20 becomes 2.5.1.
  EXPECT_EQ(VersionText({2, 5, 1, 20}), "2.5.1");
  EXPECT_EQ(VersionText({0, 0, 0, 0}), "0.0.0");
  // Each part is written out in full and a zero in the middle stays. 65535 is the largest value 16
  // bits can hold, so a part must not be narrowed to a signed 16-bit number on its way to the
  // text.
  EXPECT_EQ(VersionText({10, 0, 65535, 7}), "10.0.65535");
}

TEST(FileVersion, ReadFromTheRunningProgram) {
  // The macro has to expand to the record's initialisers separated by commas, in the form 2, 5, 1,
  // 20.
  const FileVersionRecord expected{EXPECTED_FILE_VERSION};
  // The path is that of the running test program, so that executable itself must carry the
  // expected version. All four numbers are compared here, whereas the next check sees only the
  // three that reach the text.
  EXPECT_EQ(ReadFileVersion(ExecutablePath()), expected);
  EXPECT_EQ(ProgramVersionText(), VersionText(expected));
}

TEST(FileVersion, AFileWithoutOneHasZeros) {
  // A path that cannot be opened has to end in a zero record rather than an exception. The
  // parentheses around the expected record are needed because the preprocessor would otherwise
  // split the macro's arguments at the commas inside the braces.
  EXPECT_EQ(ReadFileVersion("/nonexistent/tolmerin-cli"), (FileVersionRecord{0, 0, 0, 0}));
}

// ---- Operating-system name

struct SystemCase {
  // The rows fill this in order: platform, major, minor, build, closing text, the system's own
  // name, and a flag for a server edition. Rows that leave the flag out describe a workstation,
  // and a changed member order would silently shift their meaning.
  OperatingSystemRecord System;
  // The complete text, including the space after the closing bracket, which stays even when no
  // closing text follows it.
  const char* Expected;
};

class OperatingSystemTextTest : public testing::TestWithParam<SystemCase> {};

TEST_P(OperatingSystemTextTest, NameThenFamilyNumbersAndClosingText) {
  EXPECT_EQ(OperatingSystemText(GetParam().System), GetParam().Expected);
}

// The platform belongs to the key: 4.10 has no name in this family although the 9x family names it
// Windows 98. Numbers without a name still give the bracketed part, preceded by its space. The
// build is printed as an unsigned number, so 0x80000001 reads 2147483649 and not a negative value.
INSTANTIATE_TEST_SUITE_P(
    NtFamily, OperatingSystemTextTest,
    testing::Values(SystemCase{{PlatformWindowsNT, 5, 1, 2600, "Service Pack 2", ""},
                               "Windows XP (NT.5.1.2600) Service Pack 2"},
                    SystemCase{{PlatformWindowsNT, 3, 51, 1057, "Service Pack 5", ""},
                               "Windows NT 3.51 (NT.3.51.1057) Service Pack 5"},
                    SystemCase{{PlatformWindowsNT, 4, 0, 1381, "Service Pack 6", ""},
                               "Windows NT 4.0 (NT.4.0.1381) Service Pack 6"},
                    SystemCase{{PlatformWindowsNT, 5, 0, 2195, "", ""}, "Windows 2000 (NT.5.0.2195) "},
                    SystemCase{{PlatformWindowsNT, 5, 2, 3790, "Service Pack 1", ""},
                               "Windows Server 2003 (NT.5.2.3790) Service Pack 1"},
                    SystemCase{{PlatformWindowsNT, 6, 0, 6002, "Service Pack 2", ""},
                               "Windows Vista (NT.6.0.6002) Service Pack 2"},
                    SystemCase{{PlatformWindowsNT, 4, 10, 1998, "", ""}, " (NT.4.10.1998) "},
                    // Only a system that names itself uses its own name.
                    SystemCase{{PlatformWindowsNT, 5, 1, 2600, "", "Other"}, "Windows XP (NT.5.1.2600) "},
                    SystemCase{{PlatformWindowsNT, 11, 0, 0x80000001, "", ""}, " (NT.11.0.2147483649) "}));

// After Vista a server edition has a name of its own for the workstation's
// numbers, and from 10.0 on the build tells the names apart; a version
// later than the table knows keeps the numbers alone.
INSTANTIATE_TEST_SUITE_P(
    LaterNtFamily, OperatingSystemTextTest,
    testing::Values(
        SystemCase{{PlatformWindowsNT, 6, 1, 7601, "Service Pack 1", ""}, "Windows 7 (NT.6.1.7601) Service Pack 1"},
        SystemCase{{PlatformWindowsNT, 6, 1, 7601, "Service Pack 1", "", true},
                   "Windows Server 2008 R2 (NT.6.1.7601) Service Pack 1"},
        SystemCase{{PlatformWindowsNT, 6, 0, 6002, "Service Pack 2", "", true},
                   "Windows Server 2008 (NT.6.0.6002) Service Pack 2"},
        SystemCase{{PlatformWindowsNT, 6, 2, 9200, "", ""}, "Windows 8 (NT.6.2.9200) "},
        SystemCase{{PlatformWindowsNT, 6, 2, 9200, "", "", true}, "Windows Server 2012 (NT.6.2.9200) "},
        SystemCase{{PlatformWindowsNT, 6, 3, 9600, "", ""}, "Windows 8.1 (NT.6.3.9600) "},
        SystemCase{{PlatformWindowsNT, 6, 3, 9600, "", "", true}, "Windows Server 2012 R2 (NT.6.3.9600) "},
        SystemCase{{PlatformWindowsNT, 10, 0, 10240, "", ""}, "Windows 10 (NT.10.0.10240) "},
        SystemCase{{PlatformWindowsNT, 10, 0, 21999, "", ""}, "Windows 10 (NT.10.0.21999) "},
        SystemCase{{PlatformWindowsNT, 10, 0, 22000, "", ""}, "Windows 11 (NT.10.0.22000) "},
        SystemCase{{PlatformWindowsNT, 10, 0, 26100, "", ""}, "Windows 11 (NT.10.0.26100) "},
        SystemCase{{PlatformWindowsNT, 10, 0, 14393, "", "", true}, "Windows Server 2016 (NT.10.0.14393) "},
        SystemCase{{PlatformWindowsNT, 10, 0, 17763, "", "", true}, "Windows Server 2019 (NT.10.0.17763) "},
        SystemCase{{PlatformWindowsNT, 10, 0, 20348, "", "", true}, "Windows Server 2022 (NT.10.0.20348) "},
        SystemCase{{PlatformWindowsNT, 10, 0, 26100, "", "", true}, "Windows Server 2025 (NT.10.0.26100) "},
        // A server build before the first release's is none of them.
        SystemCase{{PlatformWindowsNT, 10, 0, 10240, "", "", true}, " (NT.10.0.10240) "},
        SystemCase{{PlatformWindowsNT, 6, 4, 9841, "", ""}, " (NT.6.4.9841) "},
        SystemCase{{PlatformWindowsNT, 10, 1, 30000, "", ""}, " (NT.10.1.30000) "}));

// The build is printed as the whole 32-bit value, without masking its upper half. 0x040003B6 is
// 1024 * 65536 + 950, which gives 67109814. The closing text is appended as it stands, so one that
// begins with a space leaves two spaces after the bracket.
INSTANTIATE_TEST_SUITE_P(
    NineXFamily, OperatingSystemTextTest,
    testing::Values(SystemCase{{PlatformWindows9x, 4, 0, 0x040003B6, "", ""}, "Windows 95 (9x.4.0.67109814) "},
                    SystemCase{{PlatformWindows9x, 4, 10, 0x040A08AE, " A", ""}, "Windows 98 (9x.4.10.67766446)  A"},
                    SystemCase{{PlatformWindows9x, 4, 90, 3000, "", ""}, "Windows Me (9x.4.90.3000) "},
                    SystemCase{{PlatformWindows9x, 4, 3, 950, "", ""}, " (9x.4.3.950) "},
                    SystemCase{{PlatformWindows9x, 5, 1, 2600, "", ""}, " (9x.5.1.2600) "}));

// Platforms 0 and 3 belong to no known family, so neither a name nor the opening bracket is
// written and the text begins with the numbers. The Linux row does use the name the record
// carries, and its build position holds the kernel's third number.
INSTANTIATE_TEST_SUITE_P(
    OtherPlatforms, OperatingSystemTextTest,
    testing::Values(SystemCase{{0, 3, 10, 0, "", ""}, "3.10.0) "}, SystemCase{{3, 5, 1, 2600, "x", ""}, "5.1.2600) x"},
                    SystemCase{{PlatformLinux, 6, 1, 0, "x86_64", "Debian GNU/Linux 12 (bookworm)"},
                               "Debian GNU/Linux 12 (bookworm) (Linux.6.1.0) x86_64"}));

struct OsReleaseCase {
  // The whole contents of an os-release file, not a single line of it.
  const char* Text;
  // Linux is the fallback when no line yields a usable name.
  const char* Expected;
};

class OsReleaseName : public testing::TestWithParam<OsReleaseCase> {};

// The input is streamed on failure since several rows differ only in quoting or escapes.
TEST_P(OsReleaseName, PrettyNameUnquotedAsAShellWould) {
  EXPECT_EQ(OsReleasePrettyName(GetParam().Text), GetParam().Expected) << GetParam().Text;
}

// NAME and VERSION stand beside PRETTY_NAME to show that the key is matched as a whole: NAME is
// also the tail of the wanted key. The Linux record test uses this text too.
constexpr const char* DebianOsRelease =
    "PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n"
    "NAME=\"Debian GNU/Linux\"\n"
    "VERSION_ID=\"12\"\n"
    "VERSION=\"12 (bookworm)\"\n"
    "ID=debian\n"
    "HOME_URL=\"https://www.debian.org/\"\n";

// The quoting decides what a backslash does. Within single quotes it is kept. Within double quotes
// it disappears only before a double quote, a dollar sign, a backslash or a backquote, so \x stays
// as written. Without quotes it vanishes and the next character is kept. The last assignment wins,
// text after a closing quote is dropped, and a missing closing quote ends the value at the line's
// end.
INSTANTIATE_TEST_SUITE_P(
    Cases, OsReleaseName,
    testing::Values(OsReleaseCase{DebianOsRelease, "Debian GNU/Linux 12 (bookworm)"},
                    OsReleaseCase{"ID=arch\nPRETTY_NAME=Arch", "Arch"},  // unquoted, no final newline
                    OsReleaseCase{"PRETTY_NAME='Say \"hi\" \\n'\n", "Say \"hi\" \\n"},
                    OsReleaseCase{"PRETTY_NAME=\"A \\\"B\\\" \\$C \\\\ \\`D\\` \\x\"\n", "A \"B\" $C \\ `D` \\x"},
                    OsReleaseCase{"PRETTY_NAME=Plain\\ Text\n", "Plain Text"},
                    OsReleaseCase{"PRETTY_NAME=\"Carriage\"\r\n", "Carriage"},
                    OsReleaseCase{"PRETTY_NAME=\"First\"\nPRETTY_NAME=\"Second\"\n", "Second"},
                    OsReleaseCase{"#PRETTY_NAME=\"Comment\"\n\nPRETTY_NAME=\"Real\"\n", "Real"},
                    OsReleaseCase{"PRETTY_NAME=\"Closed\"After\n", "Closed"},
                    OsReleaseCase{"PRETTY_NAME=\"Unterminated\n", "Unterminated"},
                    OsReleaseCase{"PRETTY_NAME_EXTRA=x\nMY_PRETTY_NAME=y\nPRETTY_NAME x\n", "Linux"},
                    OsReleaseCase{"PRETTY_NAME=\"\"\n", "Linux"}, OsReleaseCase{"NAME=Debian\n", "Linux"},
                    OsReleaseCase{"", "Linux"}));

struct KernelReleaseCase {
  const char* Release;
  // Numbers the release does not give are expected as 0, so 4.19 becomes 4, 19, 0.
  KernelReleaseNumbers Expected;
};

class KernelReleaseTest : public testing::TestWithParam<KernelReleaseCase> {};

TEST_P(KernelReleaseTest, FirstThreeNumbers) {
  // Kept in a variable so that a failure can print the three parsed numbers beside the input.
  const KernelReleaseNumbers numbers = ParseKernelRelease(GetParam().Release);
  EXPECT_EQ(numbers, GetParam().Expected)
      << GetParam().Release << " gave " << numbers.Major << '.' << numbers.Minor << '.' << numbers.Patch;
}

// Reading stops at the first place where a number or a dot is missing, and nothing after it is
// taken up: 6..1 gives 6, 0, 0 and not 6, 0, 1. A fourth number is ignored. A number that does not
// fit also ends the reading, so the 1 after 99999999999 is not used.
INSTANTIATE_TEST_SUITE_P(
    Cases, KernelReleaseTest,
    testing::Values(KernelReleaseCase{"6.1.0-18-amd64", {6, 1, 0}}, KernelReleaseCase{"5.10.209", {5, 10, 209}},
                    KernelReleaseCase{"6.8.12+deb13-amd64", {6, 8, 12}}, KernelReleaseCase{"4.19", {4, 19, 0}},
                    KernelReleaseCase{"6.1-rc3", {6, 1, 0}}, KernelReleaseCase{"3", {3, 0, 0}},
                    KernelReleaseCase{"2.6.32.71", {2, 6, 32}}, KernelReleaseCase{"6..1", {6, 0, 0}},
                    KernelReleaseCase{"", {0, 0, 0}}, KernelReleaseCase{"linux", {0, 0, 0}},
                    KernelReleaseCase{"-6.1.0", {0, 0, 0}},
                    KernelReleaseCase{"6.99999999999.1", {6, 0, 0}}));  // too large for 32 bits

TEST(LinuxSystem, RecordComposesTheName) {
  // Joins the pieces tested separately above: the name from the os-release text, three numbers
  // from the kernel release and the machine as closing text. The suffix -18-amd64 must not reach
  // the result.
  EXPECT_EQ(OperatingSystemText(LinuxSystemRecord(DebianOsRelease, "6.1.0-18-amd64", "x86_64")),
            "Debian GNU/Linux 12 (bookworm) (Linux.6.1.0) x86_64");
  // Both fallbacks meet here: the name becomes Linux and the missing third number becomes 0.
  EXPECT_EQ(OperatingSystemText(LinuxSystemRecord("", "5.10", "i686")), "Linux (Linux.5.10.0) i686");
}

#if defined(_WIN32)
// The product name depends on the machine running the test, so only the platform and the numbers
// are checked.
TEST(WindowsSystem, RunningSystemHasTheVersionItReports) {
  const WindowsRelease release = ReadWindowsRelease();
  EXPECT_EQ(release.PlatformId, PlatformWindowsNT);
  // The bracket and the closing ") " belong to the search text so that a number cannot match as
  // part of a longer one: build 2600 must not be found in 26001.
  const std::string numbers = " (NT." + std::to_string(release.Major) + "." + std::to_string(release.Minor) + "." +
                              std::to_string(release.BuildNumber) + ") ";
  EXPECT_NE(OperatingSystemName().find(numbers), std::string::npos) << OperatingSystemName();
}
#else
// Compiled for every platform other than Windows, and it expects the Linux form of the text there.
TEST(LinuxSystem, RunningSystemHasNameKernelAndMachine) {
  const std::string name = OperatingSystemName();
  // The name may contain spaces but must not be missing, all three numbers are required, and the
  // machine has to be a single word up to the end.
  EXPECT_TRUE(std::regex_match(name, std::regex(".+ \\(Linux\\.[0-9]+\\.[0-9]+\\.[0-9]+\\) [^ ]+"))) << name;
  // The expression accepts any word as the machine, so this ties it to the one the kernel reports.
  EXPECT_TRUE(name.ends_with(") " + ReadKernelRelease().Machine)) << name;
}
#endif

}  // namespace
