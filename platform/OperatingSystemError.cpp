/*
 * Turns an errno value into an exception that carries both the number and its text, with a fixed
 * text for 0.
 */
#include "OperatingSystemError.h"

#include <cerrno>
#include <cstring>

std::string OperatingSystemErrorMessage(int code) {
  if (code == 0) return "A call to an OS function failed";
  return "System Error.  Code: " + std::to_string(code) + ".\n" + std::strerror(code);
}

OperatingSystemError::OperatingSystemError(int code)
    : std::runtime_error(OperatingSystemErrorMessage(code)), code_(code) {}

void RaiseLastOSError() { throw OperatingSystemError(errno); }
