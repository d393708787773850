/*
 * Turns each drawing call of a pass into a closure queued for the window's thread. The calls
 * return without waiting, so a closure owns copies of its arguments and refers to the window
 * itself, not to this view. An error in a closure is stored, and Call, and through it Finish,
 * raises it on the pass's thread.
 */
#include "QueuedPassView.h"

#include <string>
#include <utility>

QueuedPassView::QueuedPassView(ThreadHandOver& handOver, PassView& window, const std::atomic<bool>& cancelRequested)
    : handOver_(handOver), window_(window), cancelRequested_(cancelRequested) {}

// The closure shares ownership of the error slot, so it can still run after this view is
// destroyed. Catching here keeps the error out of the serving loop; operations queued later still
// run, and only the first error is kept.
void QueuedPassView::Post(std::function<void()> operation) {
  handOver_.Post([errors = postedErrors_, operation = std::move(operation)] {
    try {
      operation();
    } catch (...) {
      const std::lock_guard lock(errors->Mutex);
      if (!errors->First) errors->First = std::current_exception();
    }
  });
}

// The exchange empties the slot, so one error is raised once and a later one can be stored again.
void QueuedPassView::RaiseFirstPostedError() const {
  const std::lock_guard lock(postedErrors_->Mutex);
  if (postedErrors_->First) std::rethrow_exception(std::exchange(postedErrors_->First, nullptr));
}

// Copied into a string, because the caller's characters may be gone when the closure runs.
void QueuedPassView::SetEditText(Edit edit, std::string_view text) {
  Post([&window = window_, edit, text = std::string(text)] { window.SetEditText(edit, text); });
}

void QueuedPassView::SetEditColour(Edit edit, Colour colour) {
  Post([&window = window_, edit, colour] { window.SetEditColour(edit, colour); });
}

void QueuedPassView::SetAxisLabelText(std::string_view text) {
  Post([&window = window_, text = std::string(text)] { window.SetAxisLabelText(text); });
}

void QueuedPassView::ClearErrorSeries() {
  Post([&window = window_] { window.ClearErrorSeries(); });
}

void QueuedPassView::AddErrorPoint(double x, double y) {
  Post([&window = window_, x, y] { window.AddErrorPoint(x, y); });
}

void QueuedPassView::RepaintNow() {
  Post([&window = window_] { window.RepaintNow(); });
}

void QueuedPassView::ShowSelectedVariant(Precision group, int item) {
  Post([&window = window_, group, item] { window.ShowSelectedVariant(group, item); });
}

void QueuedPassView::SetButtonCaption(Button button, std::string_view caption) {
  Post([&window = window_, button, caption = std::string(caption)] { window.SetButtonCaption(button, caption); });
}

void QueuedPassView::ShowReportLine(std::string_view line, int followingLines) {
  Post([&window = window_, line = std::string(line), followingLines] {
    window.ShowReportLine(line, followingLines);
  });
}

// Captures the whole vector by value, so the pass may change its own lines straight afterwards.
void QueuedPassView::ShowReportInOrder(const std::vector<std::string>& lines) {
  Post([&window = window_, lines] { window.ShowReportInOrder(lines); });
}

void QueuedPassView::ShowPassProgress(Button pass, int done, int total) {
  Post([&window = window_, pass, done, total] { window.ShowPassProgress(pass, done, total); });
}
