#include "FileLockWait.h"

#include <atomic>
#include <thread>

namespace {

// Short against an instance's hold of the lock, so that the lock is had
// soon after it goes; long against a try, so that the wait costs nothing.
constexpr std::chrono::milliseconds LockPoll{5};

std::atomic<std::chrono::milliseconds::rep> LimitInForce{LockWaitLimit.count()};

}  // namespace

bool AwaitLock(const std::function<LockAttempt()>& attempt) {
  using namespace std::chrono;
  const steady_clock::time_point deadline = steady_clock::now() + CurrentLockWaitLimit();
  for (;;) {
    if (attempt() == LockAttempt::Taken) return true;
    if (steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(LockPoll);
  }
}

std::chrono::milliseconds CurrentLockWaitLimit() { return std::chrono::milliseconds(LimitInForce.load()); }

ScopedLockWaitLimit::ScopedLockWaitLimit(std::chrono::milliseconds limit) : saved_(CurrentLockWaitLimit()) {
  LimitInForce.store(limit.count());
}

ScopedLockWaitLimit::~ScopedLockWaitLimit() { LimitInForce.store(saved_.count()); }
