#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The texts that say which build of the tool runs, and on which system.

// The compiler and its version as one word: "GCC12.2.0", "Clang14.0.6".
std::string CompilerTag();

// A fixed text, the same in every build: "R- Q- O+".
std::string CompilerSettingsText();

// ---- File version

// The four numbers of a program file's version; all 0 when it has none.
struct FileVersionRecord {
  std::uint32_t Major, Minor, Release, Build;

  bool operator==(const FileVersionRecord&) const = default;
};

FileVersionRecord ReadFileVersion(const std::string& fileName);

// "Major.Minor.Release"; the build number is not shown.
std::string VersionText(const FileVersionRecord& version);

// The running program's own version: "2.5.1".
std::string ProgramVersionText();

// ---- Operating system

// Platform families. The system's own ids are small; Linux takes one far
// from them.
inline constexpr std::uint32_t PlatformWindows9x = 1;
inline constexpr std::uint32_t PlatformWindowsNT = 2;
inline constexpr std::uint32_t PlatformLinux = 0x100;

// A system version as the name is made from it.
struct OperatingSystemRecord {
  std::uint32_t PlatformId;
  std::uint32_t Major, Minor, BuildNumber;
  std::string ClosingText;  // the service pack; on Linux, the machine name
  std::string OwnName;      // the name a Linux system gives itself; unused elsewhere
  bool Server = false;      // a server edition of Windows
};

// The name, or for an unknown version none, then " (NT." / " (9x." /
// " (Linux." by platform, "major.minor.build) " and the closing text:
// "Windows XP (NT.5.1.2600) Service Pack 2". Windows 10 and 11 share their
// numbers but for the build (11 from 22000 on), as the server editions do.
std::string OperatingSystemText(const OperatingSystemRecord& system);

// The PRETTY_NAME of an os-release text, unquoted; "Linux" when it has none.
std::string OsReleasePrettyName(std::string_view osReleaseText);

// The first three numbers of a kernel release: "6.1.0-18-amd64" is 6, 1, 0.
// Missing numbers are 0.
struct KernelReleaseNumbers {
  std::uint32_t Major, Minor, Patch;

  bool operator==(const KernelReleaseNumbers&) const = default;
};

KernelReleaseNumbers ParseKernelRelease(std::string_view release);

// The record of a Linux system, from its os-release text ("" when there is
// none), its kernel release and its machine name.
OperatingSystemRecord LinuxSystemRecord(std::string_view osReleaseText, std::string_view kernelRelease,
                                        std::string_view machine);

// The running system: "Debian GNU/Linux 12 (bookworm) (Linux.6.1.0) x86_64".
std::string OperatingSystemName();
