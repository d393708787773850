/*
 * Reads the kernel's names and the distribution's description as plain text, without parsing
 * either.
 */
#include "SystemRelease.h"

#include "OperatingSystemError.h"

#include <sys/utsname.h>

#include <fstream>
#include <sstream>

KernelRelease ReadKernelRelease() {
  utsname names;
  if (uname(&names) != 0) RaiseLastOSError();
  return {names.release, names.machine};
}

std::optional<std::string> ReadOsReleaseText() {
  std::ifstream file("/etc/os-release");
  std::ostringstream text;
  // Inserting a buffer that yields no characters sets failbit, so an empty file also gives
  // nothing.
  if (!file || !(text << file.rdbuf())) return std::nullopt;
  return text.str();
}
