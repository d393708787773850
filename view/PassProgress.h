#pragma once

#include "WindowOperations.h"

#include <optional>
#include <stdexcept>

// Raised where a pass stops because its user asked it to: before one of its
// runs or checks, or before it is recorded. What it showed so far stays;
// nothing more is made, and nothing is recorded.
class PassCancelled final : public std::runtime_error {
 public:
  PassCancelled() : std::runtime_error("The pass was cancelled") {}
};

// Raises PassCancelled when the window's user asked the pass to stop.
inline void StopIfCancelRequested(const WindowOperations& window) {
  if (window.PassCancelRequested()) throw PassCancelled();
}

// The runs or checks of a pass, counted as the pass makes them one after
// the other: before each, the window shows how far the pass is (an "All"
// pass only) and the pass stops there when its user asked it to.
class PassProgress {
 public:
  // `shown` is the "All" pass whose progress the window shows, or none.
  PassProgress(WindowOperations& window, std::optional<Button> shown, int total)
      : window_(window), shown_(shown), total_(total) {}

  void BeforeStep() {
    Show();
    StopIfCancelRequested(window_);
    ++done_;  // the steps run one at a time: begun before this one is done
  }
  void AfterLastStep() { Show(); }

 private:
  void Show() {
    if (shown_) window_.ShowPassProgress(*shown_, done_, total_);
  }

  WindowOperations& window_;
  std::optional<Button> shown_;
  int total_;
  int done_ = 0;
};
