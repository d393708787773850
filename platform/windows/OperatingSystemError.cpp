/*
 * Turns system error codes into exceptions whose message carries the code and the system's own
 * text.
 */
#include "OperatingSystemError.h"

#include "WindowsText.h"

#include <windows.h>

// The codes here are the system's (GetLastError), not errno values.
std::string OperatingSystemErrorMessage(int code) {
  if (code == 0) return "A call to an OS function failed";
  return "System Error.  Code: " + std::to_string(code) + ".\n" + SystemErrorText(static_cast<DWORD>(code));
}

OperatingSystemError::OperatingSystemError(int code)
    : std::runtime_error(OperatingSystemErrorMessage(code)), code_(code) {}

// GetLastError is read before the message is built, since the calls that build it may overwrite
// the code.
void RaiseLastOSError() { throw OperatingSystemError(static_cast<int>(GetLastError())); }
