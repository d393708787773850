#pragma once

#include <optional>
#include <string>

// What the running system says about itself; sysinfo/ makes the name from it.

#if defined(_WIN32)

#include <cstdint>

// The version Windows reports of itself (RtlGetVersion), whatever the
// program's manifest claims to know.
struct WindowsRelease {
  std::uint32_t PlatformId, Major, Minor, BuildNumber;
  std::string ServicePack;  // "" when none is installed
  bool Server;              // a server edition (its product type is not the workstation's)
};

WindowsRelease ReadWindowsRelease();

#else

// The kernel's release ("6.1.0-18-amd64") and machine ("x86_64") as uname
// reports them.
struct KernelRelease {
  std::string Release;
  std::string Machine;
};

// Raises the operating-system error when uname fails.
KernelRelease ReadKernelRelease();

// The text of /etc/os-release, or nothing when it is missing or unreadable.
std::optional<std::string> ReadOsReleaseText();

#endif
