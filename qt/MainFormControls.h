#pragma once

#include "ControlPlace.h"
#include "MainUnit.h"
#include "SelectionLayout.h"
#include "Variants.h"
#include "PassView.h"

#include <optional>
#include <string_view>
#include <variant>

// The main window's controls as data: what the window creates, in this
// order (which is also the order the Tab key follows), and what its layout
// test reads.

// The places that follow the number of variants.
inline constexpr SelectionLayout Selection = SelectionLayoutFor(ArcSinVariantCount);

inline constexpr int ClientWidth = 905;
inline constexpr int ClientHeight = 562 + Selection.Growth;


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

// The member that keeps a control; its type is the control's kind.
using ControlMember =
    std::variant<QFrame* MainWindow::*, QToolButton* MainWindow::*, QProgressBar* MainWindow::*,
                 QGroupBox* MainWindow::*, QLabel* MainWindow::*, QLineEdit* MainWindow::*, QPushButton* MainWindow::*,
                 ReportPane* MainWindow::*, QChartView* MainWindow::*>;

// How a control follows a window made larger than designed: the shares of
// the extra width and height by which it moves right and down and grows
// wider and taller. The report pane and the chart take the room; what lies
// right of or below them moves along.
struct ExtraRoomShare {
  double Right = 0, Wider = 0, Down = 0, Taller = 0;
};

// Of the extra height, the report pane takes this share and the chart below it the rest.
inline constexpr double PaneShareOfExtraHeight = 0.5;

struct MainWindowControl {
  const char* Name;     // the object name, which tests and the accessible descriptions find it by
  const char* Caption;  // title, text or button caption; empty for none
  const char* Parent;   // the panel or group it sits in; nullptr for the window
  ControlPlace Place;
  ControlMember Member;
  ExtraRoomShare FollowsExtraRoom{};
};

inline constexpr MainWindowControl MainWindowControls[] = {
    {"Panel1", "", nullptr, {0, 0, ClientWidth, 41}, &MainWindow::ToolStrip, {.Wider = 1}},
    {"SaveSpeedButton", "", "Panel1", {16, 8, 23, 22}, &MainWindow::SaveButton},
    {"SpeedButton1", "", "Panel1", {48, 8, 23, 22}, &MainWindow::ChartCopyButton},
    {"AboutSpeedButton", "", "Panel1", {80, 8, 23, 22}, &MainWindow::AboutButton},
    {"CompareAllSpeedButton", ButtonCaption(Button::CompareAll), "Panel1", {112, 8, 81, 22},
     &MainWindow::CompareAllButton},
    // Shown while an "All" pass runs, right of the tool buttons.
    {"PassProgressBar", "", "Panel1", {208, 10, 300, 21}, &MainWindow::PassProgressBar},
    {"PassCancelButton", "Cancel", "Panel1", {520, 8, 75, 25}, &MainWindow::PassCancelButton},
    // What the last pass left to say (cancelled) and the machine's noise
    // warnings, in one line, whole in its tooltip.
    {"PassStateLabel", "", "Panel1", {608, 12, 289, 17}, &MainWindow::PassStateLabel, {.Wider = 1}},

    {"ValidationGroupBox", "Validation", nullptr, {16, 56, 161, 273}, &MainWindow::ValidationGroupBox},
    {"ErrorLabel", "Max Abs Error", "ValidationGroupBox", {24, 32, 66, 13}, &MainWindow::MaxErrorLabel},
    {"MaxErrorEdit", "", "ValidationGroupBox", {24, 48, 121, 21}, &MainWindow::MaxErrorEdit},
    {"ValidateSinglePrecisionButton", "Run Single Precision", "ValidationGroupBox", {24, 80, 113, 33},
     &MainWindow::ValidateSinglePrecisionButton},
    {"ValidateDoublePrecisionButton", "Run Double Precision", "ValidationGroupBox", {24, 120, 113, 33},
     &MainWindow::ValidateDoublePrecisionButton},
    {"ValidateExtendedPrecisionButton", "Run Ext Precision", "ValidationGroupBox", {24, 160, 113, 33},
     &MainWindow::ValidateExtendedPrecisionButton},
    {"ValidateAllButton", ButtonCaption(Button::ValidateAll), "ValidationGroupBox", {24, 208, 113, 41},
     &MainWindow::ValidateAllButton},

    {"BenchmarkGroupBox", "Benchmark", nullptr, {192, 56, 161, 273}, &MainWindow::BenchmarkGroupBox},
    {"RuntimeEdit", "", "BenchmarkGroupBox", {16, 64, 121, 21}, &MainWindow::RuntimeEdit},
    {"RunSingleButton", "Run Single", "BenchmarkGroupBox", {24, 120, 97, 25}, &MainWindow::RunSingleButton},
    {"RunDoubleButton", "Run Double", "BenchmarkGroupBox", {24, 152, 97, 25}, &MainWindow::RunDoubleButton},
    {"RunExtendedButton", "Run Extended", "BenchmarkGroupBox", {24, 184, 97, 25}, &MainWindow::RunExtendedButton},
    {"ResultLabel", "Result", "BenchmarkGroupBox", {16, 224, 30, 13}, &MainWindow::ResultLabel},
    {"ResultEdit", "", "BenchmarkGroupBox", {16, 240, 121, 21}, &MainWindow::ResultEdit},

    {"Label1", "Benchmark Results", nullptr, {368, 48, 123, 16}, &MainWindow::ReportHeading},
    {"ReportRichEdit", "", nullptr, {368, 64, 361, 265}, &MainWindow::ReportPaneView,
     {.Wider = 1, .Taller = PaneShareOfExtraHeight}},

    // Each group's items follow it, from the variant table.
    {"FunctionSelectionSingleRadioGroup", "Function Selection Single", nullptr, SelectionGroupPlace(Precision::Single),
     &MainWindow::SingleSelectionGroup, {.Right = 1}},
    {"FunctionSelectionDoubleRadioGroup", "Function Selection Double", nullptr, SelectionGroupPlace(Precision::Double),
     &MainWindow::DoubleSelectionGroup, {.Right = 1}},
    {"FunctionSelectionExtendedRadioGroup", "Function Selection Extended", nullptr,
     SelectionGroupPlace(Precision::Extended), &MainWindow::ExtendedSelectionGroup, {.Right = 1}},

    {"ChartLeftAxisLabel", "", nullptr, {24, 344, 26, 13}, &MainWindow::ChartScaleLabel,
     {.Down = PaneShareOfExtraHeight}},
    {"BenchmarkAllButton", ButtonCaption(Button::BenchmarkAll), nullptr, {624, 344, 89, 41},
     &MainWindow::BenchmarkAllButton, {.Right = 1, .Down = PaneShareOfExtraHeight}},
    // A longer column of groups makes the chart taller and moves Close down.
    {"ErrorChart", "", nullptr, {24, 360, 585, 185 + Selection.Growth}, &MainWindow::ChartView,
     {.Wider = 1, .Down = PaneShareOfExtraHeight, .Taller = 1 - PaneShareOfExtraHeight}},
    {"CloseBitBtn", "&Close", nullptr, {792, 520 + Selection.Growth, 75, 25}, &MainWindow::CloseButton,
     {.Right = 1, .Down = 1}},
};

// The buttons a pass leaves usable: they keep, copy or show what is there,
// or stop the pass or close the window.
inline constexpr std::string_view ButtonsUsableDuringAPass[] = {"SaveSpeedButton", "SpeedButton1", "AboutSpeedButton",
                                                                "PassCancelButton", "CloseBitBtn"};

// Creates the control in its parent, which is created before it, and keeps
// it in its member of the form. The chart view shows the chart.
QWidget* CreateControl(MainWindow& form, const MainWindowControl& control, QChart* chart);

// Every control of the table and every item of the selection groups at its
// designed place at the scale, moved and grown by its shares of the room
// the window has beyond its size at that scale.
void PlaceControls(MainWindow& form, double scale, QSize extraRoom = {});

// The precision whose selection group the member keeps, if it keeps one.
std::optional<Precision> SelectionGroupOf(const ControlMember& member);

// The variants as the group's items, below its title, with item 0 selected.
QButtonGroup* AddVariantItems(QGroupBox& group);
