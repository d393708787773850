#pragma once

#include <stdexcept>

// An unmasked floating-point fault, turned into an exception at the
// instruction that raised it. The message is the one the user reads.
class FloatingPointError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The text for a fault's code: the SIGFPE cause code (si_code), on Windows
// the exception code.
const char* FloatingPointFaultMessage(int faultCode);
// Whether the code is one of the arithmetic faults that become FloatingPointError.
bool IsFloatingPointFaultCode(int faultCode);

// Sets the tool's control word and turns SIGFPE that the processor raised
// into FloatingPointError; one that was sent is ignored. On Windows, the
// arithmetic exceptions, through a vectored exception handler.
// Runs by itself before main in every program that links this object; call
// it again only after something else has taken SIGFPE over (as a test
// framework's crash handler does).
void EstablishToolFloatingPointEnvironment();

// On a thread the tool starts for its checks and runs, before it calls a
// routine: the tool's control word with nothing pending, whatever the
// thread that started it had, and SIGFPE open to it, so that a fault there
// becomes FloatingPointError there. The handler is the process's own.
void EstablishThreadFloatingPointEnvironment();
