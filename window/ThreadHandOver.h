#pragma once

#include <functional>

// The window's thread as a toolkit's event loop serves it: what a pass on a
// thread of its own hands over to be done there. A toolkit implements it on
// its loop's posted events or messages.
class ThreadHandOver {
 public:
  virtual ~ThreadHandOver() = default;
  // From any thread: the operation runs on the window's thread after every
  // one posted before it; returns at once. An operation still waiting when
  // the hand-over is destroyed is dropped.
  virtual void Post(std::function<void()> operation) = 0;
  // On the window's thread: serves what was posted, and nothing of the
  // user's input, until `done` says so; asked after each operation served.
  virtual void ServeUntil(const std::function<bool()>& done) = 0;
};
