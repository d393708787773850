/*
 * Runs a pass on its own thread and queues its end to the thread of context_, where the thread is
 * joined and onEnd_ called.
 */
#include "PassThread.h"

#include "ErrorText.h"
#include "FloatingPointFault.h"
#include "PassProgress.h"

#include <QCoreApplication>

#include <exception>
#include <utility>

PassThread::PassThread(PassView& window, EndHandler onEnd) : window_(window), onEnd_(std::move(onEnd)) {}

void PassThread::Start(Pass pass) {
  cancelRequested_ = false;
  thread_ = std::thread([this, pass = std::move(pass)] {
    EstablishThreadFloatingPointEnvironment();
    PassEnd end = PassEnd::Finished;
    std::string message;
    try {
      QueuedWindow window(context_, window_, cancelRequested_);
      pass(window);
      window.Finish();
    } catch (const PassCancelled& cancelled) {
      end = PassEnd::Cancelled;
      message = cancelled.what();
    } catch (const std::exception& error) {
      end = PassEnd::Failed;
      message = ShownErrorText(error);
    }
    // Queued behind every operation the pass handed over.
    QMetaObject::invokeMethod(
        &context_,
        [this, end, message] {
          // Joined first, so that onEnd_ may call Start again: assigning to a std::thread that is
          // still joinable ends the program.
          thread_.join();
          onEnd_(end, message);
        },
        Qt::QueuedConnection);
  });
}

// Events keep running while it waits, because the join in Start is itself a queued event.
void PassThread::CancelAndWait() {
  Cancel();
  while (Running()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::ExcludeUserInputEvents);
}
