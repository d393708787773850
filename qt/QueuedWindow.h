#pragma once

#include "PassView.h"

#include <QMetaObject>
#include <QObject>

#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>

// The window as a pass on a thread of its own sees it: every operation that
// shows is handed over to the window on its thread, queued in the order the
// pass makes them, and goes on at once; an error one of them raises there
// is raised here at the next Call or Finish. Whether the user asked the
// pass to stop is read here, and the shown report is the window's own,
// both without a hand-over.
class QueuedWindow final : public PassView {
 public:
  // `window` is made on the thread of `context`, which must outlive every
  // operation handed over.
  QueuedWindow(QObject& context, PassView& window, const std::atomic<bool>& cancelRequested);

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
  void RaiseAfterPosted(const std::exception_ptr& error) const;

  QObject& context_;
  PassView& window_;
  const std::atomic<bool>& cancelRequested_;
  // Shared with the operations still queued when the pass ends early.
  std::shared_ptr<PostedErrors> postedErrors_ = std::make_shared<PostedErrors>();
};

template <typename Action>
std::invoke_result_t<Action&> QueuedWindow::Call(Action action) const {
  using Result = std::invoke_result_t<Action&>;
  std::exception_ptr error;
  if constexpr (std::is_void_v<Result>) {
    QMetaObject::invokeMethod(
        &context_,
        [&] {
          try {
            action();
          } catch (...) {
            error = std::current_exception();
          }
        },
        Qt::BlockingQueuedConnection);
    RaiseAfterPosted(error);
  } else {
    std::optional<Result> result;
    QMetaObject::invokeMethod(
        &context_,
        [&] {
          try {
            result.emplace(action());
          } catch (...) {
            error = std::current_exception();
          }
        },
        Qt::BlockingQueuedConnection);
    RaiseAfterPosted(error);
    return std::move(*result);
  }
}
