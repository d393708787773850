#pragma once

#include "Precision.h"
#include "ReportView.h"

#include <cstdint>
#include <string_view>

// A running pass as its user sees it: the edits, the chart, the selection
// groups, the buttons and the progress of the window, or what stands for
// them; the lines of the report among it (the report itself is what the
// pass returns). The Qt window, the console front end and the test recorder
// implement it; nothing here knows a toolkit.
//
// The engines (the checks, the timed passes, the recorded pass) drive it,
// and it only shows: it chooses no routine and decides nothing of the pass.
// No call waits for the user; the Qt window's view hands each one over to
// the window's thread and goes on without waiting for it to be shown.

enum class Edit { Runtime, Result, MaxError };
enum class Button { ValidateAll, BenchmarkAll, CompareAll };

// A button's caption at rest; an "All" pass shows RunningCaption meanwhile.
constexpr const char* ButtonCaption(Button button) {
  switch (button) {
    case Button::ValidateAll: return "Validate All";
    case Button::BenchmarkAll: return "Benchmark All";
    case Button::CompareAll: break;
  }
  return "Compare All";
}
inline constexpr const char* RunningCaption = "Running";

struct Colour {
  std::uint8_t Red, Green, Blue;
  friend constexpr bool operator==(Colour, Colour) = default;
};

inline constexpr Colour ColourBlue{0, 0, 255};   // a check or run in progress
inline constexpr Colour ColourGreen{0, 128, 0};  // check passed
inline constexpr Colour ColourRed{255, 0, 0};    // check failed; the error curve
inline constexpr Colour ColourLime{0, 255, 0};   // run finished

class PassView : public ReportView {
 public:
  virtual ~PassView() = default;

  // Each is called from the thread that runs the pass, one call at a time.

  // The edit shows the text, in place of what it showed; does not block.
  virtual void SetEditText(Edit edit, std::string_view text) = 0;
  // The edit's background in the colour, its text readable on it; does not block.
  virtual void SetEditColour(Edit edit, Colour colour) = 0;
  // The label beside the chart that names the scale of its values; does not block.
  virtual void SetAxisLabelText(std::string_view text) = 0;
  // The chart's error curve emptied, for a check about to plot its own;
  // does not block.
  virtual void ClearErrorSeries() = 0;
  // One more point at the end of the error curve, in the curve's colour;
  // does not block. The view may draw the points it was given at its next
  // RepaintNow rather than one by one.
  virtual void AddErrorPoint(double x, double y) = 0;
  // What waits to be shown is shown now, or as soon as the view can, without
  // handling input: a pass asks around each run and each point. Does not
  // block; the view may skip a request that comes too soon after the last.
  virtual void RepaintNow() = 0;

  // The group of the precision shows `item`, a row of the variant table, as
  // selected, whatever it showed before. Shows only: it runs no handler and
  // chooses no routine (the engine has chosen it). Does not block.
  virtual void ShowSelectedVariant(Precision group, int item) = 0;

  // The button shows the caption: RunningCaption while its pass runs, its
  // own at the end. Does not block.
  virtual void SetButtonCaption(Button button, std::string_view caption) = 0;

  // How far an "All" pass is: before each of its runs or checks, and after
  // the last, how many of them are done of how many it makes. Does not block.
  virtual void ShowPassProgress(Button pass, int done, int total) = 0;
  // Whether the user asked the pass under way to stop. A pass asks before
  // each of its runs or checks, and once more before it is recorded. Answers
  // at once, from what the view already knows: it hands nothing over.
  virtual bool PassCancelRequested() const = 0;
};
