#pragma once

#include <chrono>
#include <functional>

// The wait for a lock on a file or its folder that another process holds;
// the same on every system.

// How long a lock is waited for. Another instance's append or replacement
// holds it for milliseconds, so even a queue of many instances gets through
// well within it; a lock held for longer is another program's (any process
// that may read the file or its folder can take one), and is refused
// instead of waited for forever.
inline constexpr std::chrono::milliseconds LockWaitLimit{10'000};

enum class LockAttempt { Taken, Busy };

// Tries to take a lock until it is taken, pausing briefly between tries,
// for as long as the limit in force; false when the limit passed first. At
// least one try is made.
bool AwaitLock(const std::function<LockAttempt()>& attempt);

// The limit in force: LockWaitLimit, unless a test set another.
std::chrono::milliseconds CurrentLockWaitLimit();

// For tests: another limit while it lives.
class ScopedLockWaitLimit {
 public:
  explicit ScopedLockWaitLimit(std::chrono::milliseconds limit);
  ~ScopedLockWaitLimit();
  ScopedLockWaitLimit(const ScopedLockWaitLimit&) = delete;
  ScopedLockWaitLimit& operator=(const ScopedLockWaitLimit&) = delete;

 private:
  std::chrono::milliseconds saved_;
};
