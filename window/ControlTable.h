#pragma once

#include "Precision.h"
#include "SelectionLayout.h"
#include "Variants.h"
#include "PassView.h"
#include "WindowScale.h"

#include <optional>
#include <string>

// The main window's controls as data, for any toolkit: what the window
// creates, in this order (which is also the order the Tab key follows),
// where each sits as designed, what it says, and what assistive tools and
// tooltips say of it. A toolkit maps each row to a control of its kind.

// The places that follow the number of variants.
inline constexpr SelectionLayout Selection = SelectionLayoutFor(ArcSinVariantCount);

inline constexpr int ClientWidth = 905;
inline constexpr int ClientHeight = 562 + Selection.Growth;

// Where a control sits in its parent as designed, in pixels.
struct ControlPlace {
  int Left, Top, Width, Height;
  friend constexpr bool operator==(const ControlPlace&, const ControlPlace&) = default;
};

// A selection group holds one item per variant, one below the other under
// its title; the groups stack in the order of the precisions.
inline constexpr int SelectionItemLeft = 8, SelectionItemWidth = 140, SelectionItemHeight = 20;
inline constexpr int SelectionGroupLeft = 736, SelectionGroupWidth = 153;

constexpr ControlPlace SelectionItemPlace(int item) {
  return {SelectionItemLeft, SelectionItemTop(item), SelectionItemWidth, SelectionItemHeight};
}

constexpr ControlPlace SelectionGroupPlace(Precision precision) {
  return {SelectionGroupLeft, Selection.GroupTops[static_cast<std::size_t>(precision)], SelectionGroupWidth,
          Selection.GroupHeight};
}

// How a control follows a window made larger than designed: the shares of
// the extra width and height by which it moves right and down and grows
// wider and taller. The report pane and the chart take the room; what lies
// right of or below them moves along.
struct ExtraRoomShare {
  double Right = 0, Wider = 0, Down = 0, Taller = 0;
};

// Of the extra height, the report pane takes this share and the chart below it the rest.
inline constexpr double PaneShareOfExtraHeight = 0.5;

enum class ControlKind { Panel, ToolButton, ProgressBar, GroupBox, Label, Edit, PushButton, ReportPane, Chart };

struct MainWindowControl {
  const char* Name;     // the object name, which tests find it by
  ControlKind Kind;
  const char* Caption;  // title, text or button caption; '&' marks the accelerator; empty for none
  const char* Parent;   // the panel or group it sits in; nullptr for the window
  ControlPlace Place;
  const char* AccessibleName;  // nullptr: its caption, without the accelerator's mark
  const char* Description;
  const char* ToolTip = nullptr;  // nullptr for none
  ExtraRoomShare FollowsExtraRoom{};
  std::optional<Precision> SelectionGroup{};  // the precision whose variant the group selects
  // Buttons that keep, copy or show what is there, stop the pass or close
  // the window; every other button is disabled while a pass runs.
  bool UsableDuringAPass = false;
};

inline constexpr MainWindowControl MainWindowControls[] = {
    {"Panel1", ControlKind::Panel, "", nullptr, {0, 0, ClientWidth, 41}, "Tool strip",
     "Save, copy, About, Compare All and the progress of a pass", nullptr, {.Wider = 1}},
    {"SaveSpeedButton", ControlKind::ToolButton, "", "Panel1", {16, 8, 23, 22}, "Save report",
     "Save the report's lines to a text file (Ctrl+S)", "Save the report's lines to a text file (Ctrl+S)", {}, {},
     true},
    {"SpeedButton1", ControlKind::ToolButton, "", "Panel1", {48, 8, 23, 22}, "Copy chart",
     "Copy the chart, with its scale, to the clipboard as a picture (Ctrl+Shift+C)",
     "Copy Chart To Clipboard as Bitmap", {}, {}, true},
    {"AboutSpeedButton", ControlKind::ToolButton, "", "Panel1", {80, 8, 23, 22}, "About",
     "What this program is, its version, licence and the machine's notes (F1)", "About this program (F1)", {}, {},
     true},
    // Its description and tooltip go on with the rule of the verdicts.
    {"CompareAllSpeedButton", ControlKind::ToolButton, ButtonCaption(Button::CompareAll), "Panel1",
     {112, 8, 81, 22}, nullptr,
     "Time every variant against the baseline in each precision and append the verdicts to the comparison file"},
    // Shown while an "All" pass runs, right of the tool buttons.
    {"PassProgressBar", ControlKind::ProgressBar, "", "Panel1", {208, 10, 300, 21}, "Pass progress",
     "How many of the pass's runs or checks are done"},
    {"PassCancelButton", ControlKind::PushButton, "Cancel", "Panel1", {520, 8, 75, 25}, nullptr,
     "Stop the pass after the run or check under way (Esc)", "Stop the pass after the run or check under way (Esc)",
     {}, {}, true},
    // What the last pass left to say (cancelled) and the machine's noise
    // warnings, in one line, whole in its tooltip.
    {"PassStateLabel", ControlKind::Label, "", "Panel1", {608, 12, 289, 17}, "Pass state",
     "Whether the last pass was cancelled, and what may disturb the timings", nullptr, {.Wider = 1}},

    {"ValidationGroupBox", ControlKind::GroupBox, "Validation", nullptr, {16, 56, 161, 273}, nullptr,
     "The accuracy checks of the selected variants"},
    {"ErrorLabel", ControlKind::Label, "Max Abs Error", "ValidationGroupBox", {24, 32, 66, 13}, nullptr,
     "Names the box below it"},
    {"MaxErrorEdit", ControlKind::Edit, "", "ValidationGroupBox", {24, 48, 121, 21}, "Max Abs Error",
     "The largest absolute error of the last check; red when a check of the last run failed"},
    {"ValidateSinglePrecisionButton", ControlKind::PushButton, "Run Single Precision", "ValidationGroupBox",
     {24, 80, 113, 33}, nullptr, "Check the selected Single variant: sweep, round trip and special values"},
    {"ValidateDoublePrecisionButton", ControlKind::PushButton, "Run Double Precision", "ValidationGroupBox",
     {24, 120, 113, 33}, nullptr, "Check the selected Double variant: sweep, round trip and special values"},
    {"ValidateExtendedPrecisionButton", ControlKind::PushButton, "Run Ext Precision", "ValidationGroupBox",
     {24, 160, 113, 33}, nullptr, "Check the selected Extended variant: sweep, round trip and special values"},
    {"ValidateAllButton", ControlKind::PushButton, ButtonCaption(Button::ValidateAll), "ValidationGroupBox",
     {24, 208, 113, 41}, nullptr,
     "Check every variant in every precision and append the lines to the validation file"},

    {"BenchmarkGroupBox", ControlKind::GroupBox, "Benchmark", nullptr, {192, 56, 161, 273}, nullptr,
     "The timed runs of the selected variants"},
    {"RuntimeEdit", ControlKind::Edit, "", "BenchmarkGroupBox", {16, 64, 121, 21}, "Runtime",
     "The runtime of the last timed run; blue while it runs"},
    {"RunSingleButton", ControlKind::PushButton, "Run Single", "BenchmarkGroupBox", {24, 120, 97, 25}, nullptr,
     "Time the selected Single variant"},
    {"RunDoubleButton", ControlKind::PushButton, "Run Double", "BenchmarkGroupBox", {24, 152, 97, 25}, nullptr,
     "Time the selected Double variant"},
    {"RunExtendedButton", ControlKind::PushButton, "Run Extended", "BenchmarkGroupBox", {24, 184, 97, 25}, nullptr,
     "Time the selected Extended variant"},
    {"ResultLabel", ControlKind::Label, "Result", "BenchmarkGroupBox", {16, 224, 30, 13}, nullptr,
     "Names the box below it"},
    {"ResultEdit", ControlKind::Edit, "", "BenchmarkGroupBox", {16, 240, 121, 21}, "Result",
     "The average result of the last timed run", "Use result to make compiler happy"},

    {"Label1", ControlKind::Label, "Benchmark Results", nullptr, {368, 48, 123, 16}, nullptr,
     "Names the report below it"},
    // Its tooltip is the pane's hint, which the noise warnings and a
    // cancelled pass's note follow.
    {"ReportRichEdit", ControlKind::ReportPane, "", nullptr, {368, 64, 361, 265}, "Benchmark Results",
     "The report: a line for each check, run and comparison", "RTL version benchmark is not stable",
     {.Wider = 1, .Taller = PaneShareOfExtraHeight}},

    // Each group's items follow it, from the variant table.
    {"FunctionSelectionSingleRadioGroup", ControlKind::GroupBox, "Function Selection Single", nullptr,
     SelectionGroupPlace(Precision::Single), nullptr, "The Single variant that the checks and runs use", nullptr,
     {.Right = 1}, Precision::Single},
    {"FunctionSelectionDoubleRadioGroup", ControlKind::GroupBox, "Function Selection Double", nullptr,
     SelectionGroupPlace(Precision::Double), nullptr, "The Double variant that the checks and runs use", nullptr,
     {.Right = 1}, Precision::Double},
    {"FunctionSelectionExtendedRadioGroup", ControlKind::GroupBox, "Function Selection Extended", nullptr,
     SelectionGroupPlace(Precision::Extended), nullptr, "The Extended variant that the checks and runs use",
     nullptr, {.Right = 1}, Precision::Extended},

    {"ChartLeftAxisLabel", ControlKind::Label, "", nullptr, {24, 344, 26, 13}, "Chart scale",
     "The factor by which the chart's errors are multiplied", nullptr, {.Down = PaneShareOfExtraHeight}},
    {"BenchmarkAllButton", ControlKind::PushButton, ButtonCaption(Button::BenchmarkAll), nullptr,
     {624, 344, 89, 41}, nullptr,
     "Time every variant in every precision and append the lines to the benchmark file", nullptr,
     {.Right = 1, .Down = PaneShareOfExtraHeight}},
    // A longer column of groups makes the chart taller and moves Close down.
    {"ErrorChart", ControlKind::Chart, "", nullptr, {24, 360, 585, 185 + Selection.Growth}, "Chart",
     "The last check's error curve, or Compare All's ratios to the baseline", nullptr,
     {.Wider = 1, .Down = PaneShareOfExtraHeight, .Taller = 1 - PaneShareOfExtraHeight}},
    {"CloseBitBtn", ControlKind::PushButton, "&Close", nullptr, {792, 520 + Selection.Growth, 75, 25}, nullptr,
     "Close the window; a pass under way is stopped first", nullptr, {.Right = 1, .Down = 1}, {}, true},
};

// The row of the name; std::out_of_range for a name the table does not hold.
const MainWindowControl& ControlNamed(std::string_view name);

// What assistive tools say of the control.
std::string AccessibleNameOf(const MainWindowControl& control);
std::string DescriptionOf(const MainWindowControl& control);
// Its tooltip; empty for none.
std::string ToolTipOf(const MainWindowControl& control);

// Whether a pass under way leaves the control disabled: the buttons that
// would start or change work, and the selection groups.
bool DisabledDuringAPass(const MainWindowControl& control);

// The Run button of the precision, whose caption a repeated run's progress shows.
const MainWindowControl& RunButtonOf(Precision precision);

// The place at the window's scale. The edges are scaled, not the width and
// height, so that controls that do not touch as designed never touch.
ControlPlace ScaledPlace(ControlPlace designed, double scale);

// The place moved and grown by its shares of the room the window has
// beyond its size at its scale.
ControlPlace FollowingExtraRoom(ControlPlace place, const ExtraRoomShare& share, WindowExtent extraRoom);

// The window's title: the program, its version, the build and the processor.
std::string MainWindowTitle();

// The title of the window's error boxes: the program's name as a user reads it, not its file's.
inline constexpr const char* ErrorBoxTitle = "Tolmerin";
