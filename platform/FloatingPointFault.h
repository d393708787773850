#pragma once

#include <stdexcept>

// An unmasked floating-point fault, turned into an exception at the
// instruction that raised it. The message is the one the user reads.
class FloatingPointError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The text for a SIGFPE cause code (si_code).
const char* FloatingPointFaultMessage(int faultCode);
