#pragma once

#include <array>

class QButtonGroup;
class QChartView;
class QFileDialog;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QLineSeries;
class QProgressBar;
class QPushButton;
class QToolButton;
class ReportPane;

// The widgets of the main window, made by the window from the control
// table, drawn on by its face. Each keeps the object name of its row.
struct MainFormWidgets {
  QFrame* ToolStrip = nullptr;
  QToolButton* SaveButton = nullptr;
  QToolButton* ChartCopyButton = nullptr;
  QToolButton* AboutButton = nullptr;
  QToolButton* CompareAllButton = nullptr;
  QProgressBar* PassProgressBar = nullptr;
  QPushButton* PassCancelButton = nullptr;
  QLabel* PassStateLabel = nullptr;
  QGroupBox* ValidationGroupBox = nullptr;
  QLabel* MaxErrorLabel = nullptr;
  QLineEdit* MaxErrorEdit = nullptr;
  QPushButton* ValidateSinglePrecisionButton = nullptr;
  QPushButton* ValidateDoublePrecisionButton = nullptr;
  QPushButton* ValidateExtendedPrecisionButton = nullptr;
  QPushButton* ValidateAllButton = nullptr;
  QGroupBox* BenchmarkGroupBox = nullptr;
  QLineEdit* RuntimeEdit = nullptr;
  QPushButton* RunSingleButton = nullptr;
  QPushButton* RunDoubleButton = nullptr;
  QPushButton* RunExtendedButton = nullptr;
  QLabel* ResultLabel = nullptr;
  QLineEdit* ResultEdit = nullptr;
  QLabel* ReportHeading = nullptr;
  ReportPane* ReportPaneView = nullptr;
  QGroupBox* SingleSelectionGroup = nullptr;
  QGroupBox* DoubleSelectionGroup = nullptr;
  QGroupBox* ExtendedSelectionGroup = nullptr;
  QLabel* ChartScaleLabel = nullptr;
  QPushButton* BenchmarkAllButton = nullptr;
  QChartView* ChartView = nullptr;
  QPushButton* CloseButton = nullptr;
  QLineSeries* ErrorSeries = nullptr;
  QFileDialog* SaveDialog = nullptr;
  std::array<QButtonGroup*, 3> SelectionButtons{};  // each group's items, indexed by Precision
};
