#include "SystemRelease.h"

#include "WindowsText.h"

#include <windows.h>
#include <winternl.h>

extern "C" NTSTATUS NTAPI RtlGetVersion(PRTL_OSVERSIONINFOW version);

WindowsRelease ReadWindowsRelease() {
  // The true version: GetVersionEx answers what the program's manifest claims to know.
  RTL_OSVERSIONINFOEXW version{};
  version.dwOSVersionInfoSize = sizeof version;
  RtlGetVersion(reinterpret_cast<PRTL_OSVERSIONINFOW>(&version));  // always succeeds for this structure
  return {version.dwPlatformId, version.dwMajorVersion, version.dwMinorVersion, version.dwBuildNumber,
          Utf8Text(version.szCSDVersion), version.wProductType != VER_NT_WORKSTATION};
}
