#pragma once

#include "Precision.h"
#include "ReportView.h"

#include <cstdint>
#include <string>
#include <string_view>

// The window as the checks and the timed runs see it while they run: what
// its user sees, the lines of the report among it (the report itself is
// what the pass returns). The Qt window, the console front end and the test
// recorder implement it; nothing here knows a toolkit.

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

  virtual void SetEditText(Edit edit, std::string_view text) = 0;
  virtual void SetEditColour(Edit edit, Colour colour) = 0;
  // The label beside the chart that names the scale of its values.
  virtual void SetAxisLabelText(std::string_view text) = 0;
  virtual void ClearErrorSeries() = 0;
  virtual void AddErrorPoint(double x, double y, Colour colour, std::string_view label) = 0;
  // Paint what waits to be painted, without handling input.
  virtual void RepaintNow() = 0;

  // The variant selection group of a precision. Setting the index from code
  // runs the group's selection handler once, after the new index is in
  // place, and only when the index changes.
  virtual int SelectionItemCount(Precision group) const = 0;
  virtual std::string SelectionItemCaption(Precision group, int index) const = 0;
  virtual int SelectedItemIndex(Precision group) const = 0;
  virtual void SetSelectedItemIndex(Precision group, int index) = 0;

  virtual void SetButtonCaption(Button button, std::string_view caption) = 0;

  // How far an "All" pass is: before each of its runs or checks, and after
  // the last, how many of them are done of how many it makes.
  virtual void ShowPassProgress(Button pass, int done, int total) = 0;
  // Whether the user asked the pass under way to stop. A pass asks before
  // each of its runs or checks, and once more before it is recorded; it may
  // be asked from the thread that runs the pass.
  virtual bool PassCancelRequested() const = 0;
};
