#pragma once

#include "QueuedPassView.h"
#include "PassView.h"
#include "ThreadHandOver.h"

#include <atomic>
#include <functional>
#include <string>
#include <thread>

enum class PassEnd { Finished, Cancelled, Failed };

// Runs one pass at a time on a thread of its own, so that the window's
// thread stays free to paint and to answer its user. The thread starts
// under the tool's floating-point environment, so that a fault in a routine
// becomes an error there; it reaches the window through a QueuedPassView.
class PassThread {
 public:
  using Pass = std::function<void(QueuedPassView& window)>;
  // Told on the window's thread, after every operation the pass handed
  // over, with the message of the error that failed or cancelled the pass.
  using EndHandler = std::function<void(PassEnd end, const std::string& message)>;

  // Made on the window's thread, which `handOver` serves.
  PassThread(ThreadHandOver& handOver, PassView& window, EndHandler onEnd);
  ~PassThread() { CancelAndWait(); }
  PassThread(const PassThread&) = delete;
  PassThread& operator=(const PassThread&) = delete;

  // From the start of a pass until its end has been told.
  bool Running() const { return thread_.joinable(); }
  // Only while none runs; raises the system's error when it gives no thread.
  void Start(Pass pass);
  // The pass stops at its next run or check, or before it is recorded.
  void Cancel() { cancelRequested_ = true; }
  bool CancelRequested() const { return cancelRequested_; }
  // Serves the pass's operations until it has ended; user input waits.
  void CancelAndWait();

 private:
  ThreadHandOver& handOver_;
  PassView& window_;
  EndHandler onEnd_;
  std::atomic<bool> cancelRequested_ = false;
  std::thread thread_;
};
