#include "FloatingPointFault.h"

#include "X87.h"

#include <windows.h>

namespace {

// The fault the handler saw, for the throw that follows on the same thread.
thread_local DWORD FaultCode = 0;

[[noreturn]] void ThrowFloatingPointError() {
  ResetX87State();
  throw FloatingPointError(FloatingPointFaultMessage(static_cast<int>(FaultCode)));
}

// Runs on the faulting thread. The thread goes on as if the faulting
// instruction had called ThrowFloatingPointError: the program is built with
// -fnon-call-exceptions and the routines carry CFI, so the throw unwinds
// from there into the action that made the call. The return address is one
// past the faulting instruction's start, so that the unwinder finds the
// faulting instruction's own frame even when it opens a function.
LONG CALLBACK OnFloatingPointFault(EXCEPTION_POINTERS* exception) {
  const DWORD code = exception->ExceptionRecord->ExceptionCode;
  if (!IsFloatingPointFaultCode(static_cast<int>(code))) return EXCEPTION_CONTINUE_SEARCH;
  CONTEXT* context = exception->ContextRecord;
  FaultCode = code;
  // The x87 state the thread resumes with: the tool's control word, nothing
  // pending and every register empty, as FNINIT leaves them.
  context->FloatSave.ControlWord = (context->FloatSave.ControlWord & 0xFFFF0000) | ToolX87ControlWord;
  context->FloatSave.StatusWord &= 0xFFFF0000;
  context->FloatSave.TagWord |= 0xFFFF;
  context->Esp -= sizeof(DWORD);
  *reinterpret_cast<DWORD*>(context->Esp) = context->Eip + 1;
  context->Eip = reinterpret_cast<DWORD>(&ThrowFloatingPointError);
  return EXCEPTION_CONTINUE_EXECUTION;
}

// Before any of the tool's own code: every program that links this object
// runs under the tool's control word and turns faults into exceptions.
__attribute__((constructor(101))) void EstablishBeforeMain() { EstablishToolFloatingPointEnvironment(); }

}  // namespace

void EstablishToolFloatingPointEnvironment() {
  ResetX87State();
  // First in line, and once: the handler serves every thread of the process.
  static const PVOID handler = AddVectoredExceptionHandler(1, OnFloatingPointFault);
  (void)handler;
}

// A new thread starts with the system's control word (037F under Wine), not its creator's.
void EstablishThreadFloatingPointEnvironment() { ResetX87State(); }
