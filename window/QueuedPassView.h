#pragma once

#include "PassView.h"
#include "ThreadHandOver.h"

#include <atomic>
#include <exception>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <type_traits>

// The window as a pass on a thread of its own sees it: every operation that
// shows is handed over to the window's thread, in the order the pass makes
// them, and goes on at once; an error one of them raises there is raised
// here at the next Call or Finish. Whether the user asked the pass to stop
// is read here, and the shown report is the window's own, both without a
// hand-over.
class QueuedPassView final : public PassView {
 public:
  // `window` is the view on the window's thread, which `handOver` serves.
  QueuedPassView(ThreadHandOver& handOver, PassView& window, const std::atomic<bool>& cancelRequested);

  void SetEditText(Edit edit, std::string_view text) override;
  void SetEditColour(Edit edit, Colour colour) override;
  void SetAxisLabelText(std::string_view text) override;
  void ClearErrorSeries() override;
  void AddErrorPoint(double x, double y) override;
  void RepaintNow() override;
  void ShowSelectedVariant(Precision group, int item) override;
  void SetButtonCaption(Button button, std::string_view caption) override;
  void ShowReportLine(std::string_view line, int followingLines) override;
  void ShowReportInOrder(const std::vector<std::string>& lines) override;
  // The window's own, not handed over: only the pass under way touches it.
  Report& ShownReport() override { return window_.ShownReport(); }
  void ShowPassProgress(Button pass, int done, int total) override;
  bool PassCancelRequested() const override { return cancelRequested_; }

  // Runs the action on the window's thread after everything handed over
  // before it, and gives its result here, or raises its error here: the
  // one hand-over that waits, for what the window's thread alone may do.
  template <typename Action>
  std::invoke_result_t<Action&> Call(Action action) const;
  // Waits until everything handed over is done; raises an error it raised.
  void Finish() const {
    Call([] {});
  }

 private:
  struct PostedErrors {
    std::mutex Mutex;
    std::exception_ptr First;
  };

  void Post(std::function<void()> operation);
  void RaiseFirstPostedError() const;

  ThreadHandOver& handOver_;
  PassView& window_;
  const std::atomic<bool>& cancelRequested_;
  // Shared with the operations still queued when the pass ends early.
  std::shared_ptr<PostedErrors> postedErrors_ = std::make_shared<PostedErrors>();
};

template <typename Action>
std::invoke_result_t<Action&> QueuedPassView::Call(Action action) const {
  using Result = std::invoke_result_t<Action&>;
  // Held by the operation: dropped unserved, it breaks the promise, and the
  // wait ends in that error.
  auto done = std::make_shared<std::promise<Result>>();
  std::future<Result> result = done->get_future();
  handOver_.Post([&action, done] {
    try {
      if constexpr (std::is_void_v<Result>) {
        action();
        done->set_value();
      } else {
        done->set_value(action());
      }
    } catch (...) {
      done->set_exception(std::current_exception());
    }
  });
  result.wait();
  // The operations handed over before it came first.
  RaiseFirstPostedError();
  return result.get();
}
