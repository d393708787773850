#pragma once

#include "ControlPlace.h"
#include "ControlTable.h"
#include "MainFormWidgets.h"

#include <QSize>

class QChart;
class QWidget;

#include <cstddef>
#include <iterator>
#include <string_view>
#include <type_traits>
#include <variant>

// The widgets of the control table: the member of the window that keeps
// each row's widget, whose type is the row's kind, in the table's order.

using ControlMember =
    std::variant<QFrame* MainFormWidgets::*, QToolButton* MainFormWidgets::*, QProgressBar* MainFormWidgets::*,
                 QGroupBox* MainFormWidgets::*, QLabel* MainFormWidgets::*, QLineEdit* MainFormWidgets::*, QPushButton* MainFormWidgets::*,
                 ReportPane* MainFormWidgets::*, QChartView* MainFormWidgets::*>;

struct ControlWidget {
  const char* Name;  // the row's
  ControlMember Member;
};

inline constexpr ControlWidget MainWindowWidgets[] = {
    {"Panel1", &MainFormWidgets::ToolStrip},
    {"SaveSpeedButton", &MainFormWidgets::SaveButton},
    {"SpeedButton1", &MainFormWidgets::ChartCopyButton},
    {"AboutSpeedButton", &MainFormWidgets::AboutButton},
    {"CompareAllSpeedButton", &MainFormWidgets::CompareAllButton},
    {"PassProgressBar", &MainFormWidgets::PassProgressBar},
    {"PassCancelButton", &MainFormWidgets::PassCancelButton},
    {"PassStateLabel", &MainFormWidgets::PassStateLabel},
    {"ValidationGroupBox", &MainFormWidgets::ValidationGroupBox},
    {"ErrorLabel", &MainFormWidgets::MaxErrorLabel},
    {"MaxErrorEdit", &MainFormWidgets::MaxErrorEdit},
    {"ValidateSinglePrecisionButton", &MainFormWidgets::ValidateSinglePrecisionButton},
    {"ValidateDoublePrecisionButton", &MainFormWidgets::ValidateDoublePrecisionButton},
    {"ValidateExtendedPrecisionButton", &MainFormWidgets::ValidateExtendedPrecisionButton},
    {"ValidateAllButton", &MainFormWidgets::ValidateAllButton},
    {"BenchmarkGroupBox", &MainFormWidgets::BenchmarkGroupBox},
    {"RuntimeEdit", &MainFormWidgets::RuntimeEdit},
    {"RunSingleButton", &MainFormWidgets::RunSingleButton},
    {"RunDoubleButton", &MainFormWidgets::RunDoubleButton},
    {"RunExtendedButton", &MainFormWidgets::RunExtendedButton},
    {"ResultLabel", &MainFormWidgets::ResultLabel},
    {"ResultEdit", &MainFormWidgets::ResultEdit},
    {"Label1", &MainFormWidgets::ReportHeading},
    {"ReportRichEdit", &MainFormWidgets::ReportPaneView},
    {"FunctionSelectionSingleRadioGroup", &MainFormWidgets::SingleSelectionGroup},
    {"FunctionSelectionDoubleRadioGroup", &MainFormWidgets::DoubleSelectionGroup},
    {"FunctionSelectionExtendedRadioGroup", &MainFormWidgets::ExtendedSelectionGroup},
    {"ChartLeftAxisLabel", &MainFormWidgets::ChartScaleLabel},
    {"BenchmarkAllButton", &MainFormWidgets::BenchmarkAllButton},
    {"ErrorChart", &MainFormWidgets::ChartView},
    {"CloseBitBtn", &MainFormWidgets::CloseButton},
};

// The kind of control a member's type is.
template <typename Control>
constexpr ControlKind KindOf(Control* MainFormWidgets::*) {
  if constexpr (std::is_same_v<Control, QFrame>) return ControlKind::Panel;
  if constexpr (std::is_same_v<Control, QToolButton>) return ControlKind::ToolButton;
  if constexpr (std::is_same_v<Control, QProgressBar>) return ControlKind::ProgressBar;
  if constexpr (std::is_same_v<Control, QGroupBox>) return ControlKind::GroupBox;
  if constexpr (std::is_same_v<Control, QLabel>) return ControlKind::Label;
  if constexpr (std::is_same_v<Control, QLineEdit>) return ControlKind::Edit;
  if constexpr (std::is_same_v<Control, QPushButton>) return ControlKind::PushButton;
  if constexpr (std::is_same_v<Control, ReportPane>) return ControlKind::ReportPane;
  return ControlKind::Chart;
}

constexpr bool WidgetsFollowTheTable() {
  if (std::size(MainWindowWidgets) != std::size(MainWindowControls)) return false;
  for (std::size_t row = 0; row < std::size(MainWindowControls); ++row)
    if (std::string_view(MainWindowWidgets[row].Name) != MainWindowControls[row].Name ||
        std::visit([](auto member) { return KindOf(member); }, MainWindowWidgets[row].Member) !=
            MainWindowControls[row].Kind)
      return false;
  return true;
}
static_assert(WidgetsFollowTheTable(), "a widget for each row of the control table, of its kind, in its order");

// Creates the row's control in its parent in the form, which is created
// before it, and keeps it in its member of the widgets. The chart view
// shows the chart.
QWidget* CreateControl(QWidget& form, MainFormWidgets& widgets, const MainWindowControl& control,
                       const ControlMember& member, QChart* chart);

// Every control of the table and every item of the selection groups at its
// designed place at the scale, moved and grown by its shares of the room
// the window has beyond its size at that scale.
void PlaceControls(QWidget& form, double scale, QSize extraRoom = {});

// The variants as the group's items, below its title, with item 0 selected.
QButtonGroup* AddVariantItems(QGroupBox& group);

// Names, describes and gives its tooltip to every control of the table in
// the window, and names each selection item by its caption and its group.
void DescribeControls(QWidget& window);
