/*
 * Wraps each showing call in a closure that Post queues for the thread of context_, where it makes
 * the same call on the window. The pass does not wait for it, so a closure that throws leaves its
 * error in postedErrors_. RaiseAfterPosted, which Call runs after its blocking hand-over, raises
 * that error on the pass's thread.
 */
#include "QueuedWindow.h"

#include <string>
#include <utility>

QueuedWindow::QueuedWindow(QObject& context, PassView& window, const std::atomic<bool>& cancelRequested)
    : context_(context), window_(window), cancelRequested_(cancelRequested) {}

void QueuedWindow::Post(std::function<void()> operation) {
  // Captures the shared errors and not `this`: a pass that throws destroys its QueuedWindow while
  // operations may still be queued.
  QMetaObject::invokeMethod(
      &context_,
      [errors = postedErrors_, operation = std::move(operation)] {
        // Nothing may throw out into Qt's event loop, which does not carry exceptions.
        try {
          operation();
        } catch (...) {
          const std::lock_guard lock(errors->Mutex);
          if (!errors->First) errors->First = std::current_exception();
        }
      },
      Qt::QueuedConnection);
}

void QueuedWindow::RaiseAfterPosted(const std::exception_ptr& error) const {
  {
    // Those came first.
    const std::lock_guard lock(postedErrors_->Mutex);
    // Emptied as it is raised, so that the next Call does not raise the same error again. An error
    // of the current Call's own action is then dropped.
    if (postedErrors_->First) std::rethrow_exception(std::exchange(postedErrors_->First, nullptr));
  }
  if (error) std::rethrow_exception(error);
}

void QueuedWindow::SetEditText(Edit edit, std::string_view text) {
  // The closure owns a copy of the text, since the caller's view may be gone by the time it runs.
  Post([&window = window_, edit, text = std::string(text)] { window.SetEditText(edit, text); });
}

void QueuedWindow::SetEditColour(Edit edit, Colour colour) {
  Post([&window = window_, edit, colour] { window.SetEditColour(edit, colour); });
}

void QueuedWindow::SetAxisLabelText(std::string_view text) {
  Post([&window = window_, text = std::string(text)] { window.SetAxisLabelText(text); });
}

void QueuedWindow::ClearErrorSeries() {
  Post([&window = window_] { window.ClearErrorSeries(); });
}

void QueuedWindow::AddErrorPoint(double x, double y) {
  Post([&window = window_, x, y] { window.AddErrorPoint(x, y); });
}

void QueuedWindow::RepaintNow() {
  Post([&window = window_] { window.RepaintNow(); });
}

void QueuedWindow::ShowSelectedVariant(Precision group, int item) {
  Post([&window = window_, group, item] { window.ShowSelectedVariant(group, item); });
}

void QueuedWindow::SetButtonCaption(Button button, std::string_view caption) {
  Post([&window = window_, button, caption = std::string(caption)] { window.SetButtonCaption(button, caption); });
}

void QueuedWindow::ShowReportLine(std::string_view line, int followingLines) {
  Post([&window = window_, line = std::string(line), followingLines] {
    window.ShowReportLine(line, followingLines);
  });
}

void QueuedWindow::ShowReportInOrder(const std::vector<std::string>& lines) {
  Post([&window = window_, lines] { window.ShowReportInOrder(lines); });
}

void QueuedWindow::ShowPassProgress(Button pass, int done, int total) {
  Post([&window = window_, pass, done, total] { window.ShowPassProgress(pass, done, total); });
}
