#pragma once

#include "PassView.h"

#include <optional>
#include <stdexcept>

// Raised where a pass stops because its user asked it to: before one of its
// runs or checks, or before it is recorded. What it showed so far stays;
// nothing more is made, and nothing is recorded.
class PassCancelled final : public std::runtime_error {
 public:
  PassCancelled() : std::runtime_error("The pass was cancelled") {}
};

// Raises PassCancelled when the view's user asked the pass to stop.
inline void StopIfCancelRequested(const PassView& view) {
  if (view.PassCancelRequested()) throw PassCancelled();
}

// The runs or checks of a pass, counted as the pass makes them one after
// the other: before each, the view shows how far the pass is (an "All"
// pass only) and the pass stops there when its user asked it to.
class PassProgress {
 public:
  // `shown` is the "All" pass whose progress the view shows, or none.
  PassProgress(PassView& view, std::optional<Button> shown, int total)
      : view_(view), shown_(shown), total_(total) {}

  void BeforeStep() {
    Show();
    StopIfCancelRequested(view_);
    ++done_;  // the steps run one at a time: begun before this one is done
  }
  void AfterLastStep() { Show(); }

 private:
  void Show() {
    if (shown_) view_.ShowPassProgress(*shown_, done_, total_);
  }

  PassView& view_;
  std::optional<Button> shown_;
  int total_;
  int done_ = 0;
};
