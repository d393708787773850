/*
 * Tries an instruction on the calling thread and tells whether it ran without an invalid-opcode
 * fault.
 */
#include "Processor.h"

#include <windows.h>

#include <csetjmp>

namespace {

// The guarded call of this thread, if one runs: where an invalid-opcode
// fault lands.
thread_local std::jmp_buf* GuardLanding = nullptr;

[[noreturn]] void LandAfterIllegalInstruction() { std::longjmp(*GuardLanding, 1); }

LONG CALLBACK OnIllegalInstruction(EXCEPTION_POINTERS* exception) {
  if (exception->ExceptionRecord->ExceptionCode != STATUS_ILLEGAL_INSTRUCTION || GuardLanding == nullptr)
    return EXCEPTION_CONTINUE_SEARCH;
  // The jump waits until the handler has returned: the thread resumes in
  // LandAfterIllegalInstruction, outside exception dispatch.
  exception->ContextRecord->Eip = reinterpret_cast<DWORD>(&LandAfterIllegalInstruction);
  return EXCEPTION_CONTINUE_EXECUTION;
}

}  // namespace

bool RunsWithoutIllegalInstruction(void (*instruction)()) {
  std::jmp_buf landing;
  const PVOID handler = AddVectoredExceptionHandler(1, OnIllegalInstruction);
  // Volatile, since a plain local changed after setjmp has an indeterminate value after longjmp.
  volatile bool ran = false;
  if (setjmp(landing) == 0) {
    GuardLanding = &landing;
    instruction();
    ran = true;
  }
  GuardLanding = nullptr;
  RemoveVectoredExceptionHandler(handler);
  return ran;
}
