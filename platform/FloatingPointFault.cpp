#include "FloatingPointFault.h"

#include "X87.h"

#include <csignal>
#include <cstring>

namespace {

void UnblockFloatingPointFaults() {
  sigset_t faults;
  sigemptyset(&faults);
  sigaddset(&faults, SIGFPE);
  pthread_sigmask(SIG_UNBLOCK, &faults, nullptr);
}

// Runs at the faulting instruction; the program is built with
// -fnon-call-exceptions and the routines carry CFI, so the throw unwinds
// through the signal frame into the action that made the call. A SIGFPE
// that another process (or kill, sigqueue, tgkill) sent carries a code of 0
// or below and no fault: a throw from wherever the program happens to be
// would break it, so it is ignored and the work goes on.
void OnFloatingPointFault(int, siginfo_t* info, void*) {
  if (info->si_code <= 0) return;
  // The kernel hands the handler a fresh x87 state; what survives the throw
  // must be the tool's state, with nothing pending.
  ResetX87State();
  // The kernel blocks SIGFPE while its handler runs and only the handler's
  // return would unblock it; a throw never returns, so without this the
  // next fault would arrive blocked and end the program.
  UnblockFloatingPointFaults();
  throw FloatingPointError(FloatingPointFaultMessage(info->si_code));
}

// Before any of the tool's own code: every program that links this object
// runs under the tool's control word and turns faults into exceptions.
__attribute__((constructor(101))) void EstablishBeforeMain() { EstablishToolFloatingPointEnvironment(); }

}  // namespace

void EstablishToolFloatingPointEnvironment() {
  ResetX87State();
  struct sigaction action;
  std::memset(&action, 0, sizeof action);
  action.sa_sigaction = OnFloatingPointFault;
  action.sa_flags = SA_SIGINFO;
  sigemptyset(&action.sa_mask);
  sigaction(SIGFPE, &action, nullptr);
}

void EstablishThreadFloatingPointEnvironment() {
  ResetX87State();
  UnblockFloatingPointFaults();
}
