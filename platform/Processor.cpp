/*
 * Tries an instruction under a temporary SIGILL handler that jumps back out of the fault, then
 * restores the previous handler.
 */
#include "Processor.h"

#include <csetjmp>
#include <csignal>
#include <cstring>

namespace {

sigjmp_buf illegalInstructionLanding;

void OnIllegalInstruction(int) { siglongjmp(illegalInstructionLanding, 1); }

}  // namespace

bool RunsWithoutIllegalInstruction(void (*instruction)()) {
  struct sigaction guard, previous;
  std::memset(&guard, 0, sizeof guard);
  guard.sa_handler = OnIllegalInstruction;
  sigemptyset(&guard.sa_mask);
  sigaction(SIGILL, &guard, &previous);
  volatile bool ran = false;
  // Saving the signal mask lets the jump unblock SIGILL, which is blocked while its handler runs.
  if (sigsetjmp(illegalInstructionLanding, 1) == 0) {
    instruction();
    ran = true;
  }
  sigaction(SIGILL, &previous, nullptr);
  return ran;
}
