#pragma once

#include "ChartExtent.h"
#include "MainFormWidgets.h"
#include "WindowFace.h"

#include <QElapsedTimer>
#include <QFont>
#include <QList>
#include <QPointF>
#include <QPointer>
#include <QString>

#include <string>
#include <vector>

class QAbstractButton;
class QChart;
class QValueAxis;
class QWidget;
class TAboutForm;

// The main window's drawing for its session: the pass on the window's
// widgets and the chart, and the states of a pass's lifecycle. It draws
// only; the window's input goes to the session.
class MainWindowFace final : public WindowFace {
 public:
  // Made before the widgets, which the window makes into `widgets`; the
  // error chart is the face's, made here for the chart view to show.
  MainWindowFace(QWidget& window, MainFormWidgets& widgets);
  ~MainWindowFace() override;
  MainWindowFace(const MainWindowFace&) = delete;
  MainWindowFace& operator=(const MainWindowFace&) = delete;

  QChart* ErrorChart() const { return chart_; }
  // The About box, which shows the noise warnings too; none while it is gone.
  void SetAboutForm(TAboutForm* aboutForm) { aboutForm_ = aboutForm; }
  // The chart's labels in the window's font.
  void FollowFont(const QFont& font);
  // The state line cut to the label's width anew, after the label's width changed.
  void FitPassState();
  // The points the chart shows, once the waiting ones are drawn.
  QList<QPointF> ChartPoints();

  void SetEditText(Edit edit, std::string_view text) override;
  void SetEditColour(Edit edit, Colour colour) override;
  void SetAxisLabelText(std::string_view text) override;
  void ClearErrorSeries() override;
  void AddErrorPoint(double x, double y) override;
  // The pass runs on a thread of its own: the event loop draws whatever
  // changed. A sweep asks after every point, and its points are handed to
  // the chart at most once a frame.
  void RepaintNow() override;
  // Checks the item's radio button; the group has no handler to run.
  void ShowSelectedVariant(Precision group, int item) override;
  void SetButtonCaption(Button button, std::string_view caption) override;
  void ShowReportLine(std::string_view line, int followingLines) override;
  void ShowReportInOrder(const std::vector<std::string>& lines) override;
  int SelectedVariant(Precision group) const override;

  void EnableWorkControls(bool enabled) override;
  void ShowProgress(std::string_view caption, int done, int total) override;
  void HideProgress() override;
  void ShowCancelHeard() override;
  void DrawWhatWaits() override { FlushPendingPoints(); }
  void ShowPassState(std::string_view text) override;
  void ShowPaneHint(std::string_view hint) override;
  void ShowNoiseWarnings(const std::vector<std::string>& warnings) override;
  void ShowErrorBox(std::string_view message) override;
  void ShowComparisonChart(const std::vector<ComparisonOutcome>& comparisons) override;
  void WritePlot(const PassRecord& record, const std::string& fileName) override;
  void Close() override;

 private:
  void FlushPendingPoints();
  // The error chart in the view again, Compare All's gone.
  void ShowErrorChart();
  QLineEdit* EditFor(Edit edit) const;
  QAbstractButton* ButtonFor(Button button) const;

  QWidget& window_;
  MainFormWidgets& widgets_;
  TAboutForm* aboutForm_ = nullptr;
  QChart* chart_ = nullptr;             // the error curve's
  QChart* comparisonChart_ = nullptr;  // Compare All's, while the view shows it
  QValueAxis* axisX_ = nullptr;
  QValueAxis* axisY_ = nullptr;
  QList<QPointF> chartPoints_;  // the curve so far
  int pendingPoints_ = 0;       // added since the chart last drew
  ChartExtent chartExtent_;     // of the curve so far, which the axes show
  QElapsedTimer sinceLastPaint_;  // since the chart's points were last drawn
  QPointer<QWidget> focusBeforePass_;
  QString passState_;  // the state line, whole
};
