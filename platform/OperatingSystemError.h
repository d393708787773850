#pragma once

#include <stdexcept>
#include <string>

// A failed call into the operating system, with the system's own text.
class OperatingSystemError : public std::runtime_error {
 public:
  explicit OperatingSystemError(int code);
  int Code() const { return code_; }

 private:
  int code_;
};

// "System Error.  Code: N." and the system's text, or the generic text for 0.
std::string OperatingSystemErrorMessage(int code);

// Throws OperatingSystemError for the calling thread's errno.
[[noreturn]] void RaiseLastOSError();
