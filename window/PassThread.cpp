/*
 * Runs a pass on a new thread, sorts its ending into finished, cancelled or failed, and posts that
 * ending behind the pass's own operations.
 */
#include "PassThread.h"

#include "ErrorText.h"
#include "FloatingPointFault.h"
#include "PassProgress.h"

#include <exception>
#include <utility>

PassThread::PassThread(ThreadHandOver& handOver, PassView& window, EndHandler onEnd)
    : handOver_(handOver), window_(window), onEnd_(std::move(onEnd)) {}

void PassThread::Start(Pass pass) {
  cancelRequested_ = false;
  thread_ = std::thread([this, pass = std::move(pass)] {
    EstablishThreadFloatingPointEnvironment();
    PassEnd end = PassEnd::Finished;
    std::string message;
    try {
      QueuedPassView window(handOver_, window_, cancelRequested_);
      pass(window);
      // Waits for the last posted operations, so an error in one of them still ends the pass as
      // Failed.
      window.Finish();
    } catch (const PassCancelled& cancelled) {
      end = PassEnd::Cancelled;
      message = cancelled.what();
    } catch (const std::exception& error) {
      end = PassEnd::Failed;
      message = ShownErrorText(error);
    }
    // Queued behind every operation the pass handed over.
    handOver_.Post([this, end, message] {
      // Joined first: this makes Running() false, so the end handler finds the thread free for
      // another pass.
      thread_.join();
      onEnd_(end, message);
    });
  });
}

void PassThread::CancelAndWait() {
  Cancel();
  if (Running()) handOver_.ServeUntil([this] { return !Running(); });
}
