#pragma once

#include <QString>

class QWidget;

// What assistive tools and tooltips say of the main window's controls: each
// control's accessible name and description, and the tooltips it shows. A
// control not named here is named by its caption.

struct ControlDescription {
  const char* Name;            // the control's object name
  const char* AccessibleName;  // nullptr: its caption, without the accelerator's mark
  const char* Description;
  const char* ToolTip;  // nullptr for none
};

inline constexpr ControlDescription ControlDescriptions[] = {
    {"Panel1", "Tool strip", "Save, copy, About, Compare All and the progress of a pass", nullptr},
    {"SaveSpeedButton", "Save report", "Save the report's lines to a text file (Ctrl+S)",
     "Save the report's lines to a text file (Ctrl+S)"},
    {"SpeedButton1", "Copy chart", "Copy the chart, with its scale, to the clipboard as a picture (Ctrl+Shift+C)",
     "Copy Chart To Clipboard as Bitmap"},
    {"AboutSpeedButton", "About", "What this program is, its version, licence and the machine's notes (F1)",
     "About this program (F1)"},
    // Its description and tooltip go on with the rule of the verdicts.
    {"CompareAllSpeedButton", nullptr,
     "Time every variant against the baseline in each precision and append the verdicts to the comparison file",
     nullptr},
    {"PassProgressBar", "Pass progress", "How many of the pass's runs or checks are done", nullptr},
    {"PassCancelButton", nullptr, "Stop the pass after the run or check under way (Esc)",
     "Stop the pass after the run or check under way (Esc)"},
    {"PassStateLabel", "Pass state", "Whether the last pass was cancelled, and what may disturb the timings", nullptr},
    {"ValidationGroupBox", nullptr, "The accuracy checks of the selected variants", nullptr},
    {"ErrorLabel", nullptr, "Names the box below it", nullptr},
    {"MaxErrorEdit", "Max Abs Error",
     "The largest absolute error of the last check; red when a check of the last run failed", nullptr},
    {"ValidateSinglePrecisionButton", nullptr,
     "Check the selected Single variant: sweep, round trip and special values", nullptr},
    {"ValidateDoublePrecisionButton", nullptr,
     "Check the selected Double variant: sweep, round trip and special values", nullptr},
    {"ValidateExtendedPrecisionButton", nullptr,
     "Check the selected Extended variant: sweep, round trip and special values", nullptr},
    {"ValidateAllButton", nullptr, "Check every variant in every precision and append the lines to the validation file",
     nullptr},
    {"BenchmarkGroupBox", nullptr, "The timed runs of the selected variants", nullptr},
    {"RuntimeEdit", "Runtime", "The runtime of the last timed run; blue while it runs", nullptr},
    {"RunSingleButton", nullptr, "Time the selected Single variant", nullptr},
    {"RunDoubleButton", nullptr, "Time the selected Double variant", nullptr},
    {"RunExtendedButton", nullptr, "Time the selected Extended variant", nullptr},
    {"ResultLabel", nullptr, "Names the box below it", nullptr},
    {"ResultEdit", "Result", "The average result of the last timed run", "Use result to make compiler happy"},
    {"Label1", nullptr, "Names the report below it", nullptr},
    {"ReportRichEdit", "Benchmark Results", "The report: a line for each check, run and comparison", nullptr},
    {"FunctionSelectionSingleRadioGroup", nullptr, "The Single variant that the checks and runs use", nullptr},
    {"FunctionSelectionDoubleRadioGroup", nullptr, "The Double variant that the checks and runs use", nullptr},
    {"FunctionSelectionExtendedRadioGroup", nullptr, "The Extended variant that the checks and runs use", nullptr},
    {"ChartLeftAxisLabel", "Chart scale", "The factor by which the chart's errors are multiplied", nullptr},
    {"BenchmarkAllButton", nullptr, "Time every variant in every precision and append the lines to the benchmark file",
     nullptr},
    {"ErrorChart", "Chart", "The last check's error curve, or Compare All's ratios to the baseline", nullptr},
    {"CloseBitBtn", nullptr, "Close the window; a pass under way is stopped first", nullptr},
};

// Names, describes and gives its tooltip to every control of the table in
// the window, and names each selection item by its caption and its group;
// `compareAllNote` goes on Compare All's description and tooltip.
void DescribeControls(QWidget& window, const QString& compareAllNote);
