#pragma once

#include "PassObserver.h"
#include "PassRecord.h"
#include "PassView.h"

#include <string>
#include <string_view>
#include <vector>

// What a toolkit's window draws for the window's logic (PassSession): a
// pass, and the states of its lifecycle. It decides nothing; everything is
// called on the window's thread. Beside it, the toolkit gives the session
// its event loop as a ThreadHandOver and calls the session from its input.
class WindowFace {
 public:
  virtual ~WindowFace() = default;

  // A pass as it shows, as PassView's operations of the same names say;
  // whether to stop, the report as data and the progress are the session's.
  virtual void SetEditText(Edit edit, std::string_view text) = 0;
  virtual void SetEditColour(Edit edit, Colour colour) = 0;
  virtual void SetAxisLabelText(std::string_view text) = 0;
  virtual void ClearErrorSeries() = 0;
  virtual void AddErrorPoint(double x, double y) = 0;
  virtual void RepaintNow() = 0;
  virtual void ShowSelectedVariant(Precision group, int item) = 0;
  virtual void SetButtonCaption(Button button, std::string_view caption) = 0;
  virtual void ShowReportLine(std::string_view line, int followingLines) = 0;
  virtual void ShowReportInOrder(const std::vector<std::string>& lines) = 0;

  // The item the user selected in the precision's group.
  virtual int SelectedVariant(Precision group) const = 0;

  // While a pass runs, the controls the table disables during one are
  // disabled (a toolkit keeps the focus they had until they are enabled).
  virtual void EnableWorkControls(bool enabled) = 0;
  // A pass's progress, with Cancel beside it: its caption, its steps done of all.
  virtual void ShowProgress(std::string_view caption, int done, int total) = 0;
  // The progress and Cancel hidden; Cancel usable again for the next pass.
  virtual void HideProgress() = 0;
  // Cancel was heard: it does nothing more until the pass ends.
  virtual void ShowCancelHeard() = 0;
  // What a pass drew and the face held back until its next repaint, drawn now.
  virtual void DrawWhatWaits() = 0;
  // The state line, whole: the face cuts it to the line's width and shows it whole as its tooltip.
  virtual void ShowPassState(std::string_view text) = 0;
  // The report pane's hint, as its tooltip.
  virtual void ShowPaneHint(std::string_view hint) = 0;
  // The noise warnings wherever else the window says them (the About box).
  virtual void ShowNoiseWarnings(const std::vector<std::string>& warnings) = 0;
  // A modal error box titled ErrorBoxTitle, with the message.
  virtual void ShowErrorBox(std::string_view message) = 0;
  // After Compare All, its ratios in the chart's place until the next check.
  virtual void ShowComparisonChart(const std::vector<ComparisonOutcome>& comparisons) = 0;
  // The plot a pass asked for, drawn by the toolkit's means or refused.
  virtual void WritePlot(const PassRecord& record, const std::string& fileName) = 0;
  // Closes the window, as its user would.
  virtual void Close() = 0;
};
