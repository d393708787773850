#pragma once

#include <mutex>

// What the tool's writers of files share, the same on every system.

// Serialises the tool's writers within the process: the handlers that
// remove a temporary file watch one at a time, and the file-size signal's
// action is the process's.
inline std::mutex& FileWriterMutex() {
  static std::mutex mutex;
  return mutex;
}

// How often an open that another instance's create, delete or replace got
// in the way of is tried again before it is given up.
inline constexpr int ReopenAttempts = 100;
