#pragma once

#include "AllPasses.h"
#include "ChartExtent.h"
#include "PassObserver.h"
#include "PassThread.h"
#include "PassView.h"

#include <QElapsedTimer>
#include <QList>
#include <QPointF>
#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

class QAbstractButton;
class QButtonGroup;
class QChart;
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
class QValueAxis;
class ReportPane;
class TAboutForm;
class WindowBatch;
struct CommandLine;

// The main window: its controls, their handlers, and the view of a pass
// through which the checks and the timed runs reach it. Started with
// parameters, it is driven by a WindowBatch.
class MainWindow final : public QWidget, public PassView {
  Q_OBJECT

 public:
  explicit MainWindow(const CommandLine& commandLine);
  // The About box, created after the window and outliving it; it follows
  // the window's scale and font.
  void SetAboutForm(TAboutForm& aboutForm);
  ~MainWindow() override;

  // The view of a pass, on the window's thread (a pass on its own thread
  // reaches it through a QueuedWindow).
  void SetEditText(Edit edit, std::string_view text) override;
  void SetEditColour(Edit edit, Colour colour) override;
  void SetAxisLabelText(std::string_view text) override;
  void ClearErrorSeries() override;
  void AddErrorPoint(double x, double y) override;
  void RepaintNow() override;
  // Checks the item's radio button; the group has no handler to run.
  void ShowSelectedVariant(Precision group, int item) override;
  void SetButtonCaption(Button button, std::string_view caption) override;
  void ShowReportLine(std::string_view line, int followingLines) override;
  void ShowReportInOrder(const std::vector<std::string>& lines) override;
  // Touched only by the pass under way, on its thread.
  Report& ShownReport() override { return shownReport_; }
  void ShowPassProgress(Button pass, int done, int total) override;
  bool PassCancelRequested() const override { return passThread_.CancelRequested(); }

  // The item the user selected in the group: what its Validate and Run
  // buttons run.
  int SelectedVariant(Precision group) const;

  // The report pane's lines, counted from 0, as they read back.
  int ReportLineCount() const;
  std::string ReportLine(int index) const;

  // How much larger than designed the window is, for the user's font and
  // the room its screen has; and the font it was designed for, as this
  // system has it, at which the scale is 1 where the screen has room.
  double Scale() const { return scale_; }
  QFont DesignedFont() const;

  // The three result file names, built at creation.
  const ResultFileNames& FileNames() const { return resultFiles_.Names; }

  // The points the chart shows, once the waiting ones are drawn.
  QList<QPointF> ChartPoints();

  // Clicks the pass's button for the batch, which hears what goes wrong and
  // the pass's end.
  void RunForBatch(Button pass, WindowBatch& batch);

  // Runs a handler; an error it raises is shown and ends only that action.
  void Guarded(const std::function<void()>& action);

  // Controls. Each keeps the object name of its row in MainWindowControls.
  QFrame* ToolStrip;
  QToolButton* SaveButton;
  QToolButton* ChartCopyButton;
  QToolButton* AboutButton;
  QToolButton* CompareAllButton;
  QProgressBar* PassProgressBar;
  QPushButton* PassCancelButton;
  QLabel* PassStateLabel;
  QGroupBox* ValidationGroupBox;
  QLabel* MaxErrorLabel;
  QLineEdit* MaxErrorEdit;
  QPushButton* ValidateSinglePrecisionButton;
  QPushButton* ValidateDoublePrecisionButton;
  QPushButton* ValidateExtendedPrecisionButton;
  QPushButton* ValidateAllButton;
  QGroupBox* BenchmarkGroupBox;
  QLineEdit* RuntimeEdit;
  QPushButton* RunSingleButton;
  QPushButton* RunDoubleButton;
  QPushButton* RunExtendedButton;
  QLabel* ResultLabel;
  QLineEdit* ResultEdit;
  QLabel* ReportHeading;
  ReportPane* ReportPaneView;
  QGroupBox* SingleSelectionGroup;
  QGroupBox* DoubleSelectionGroup;
  QGroupBox* ExtendedSelectionGroup;
  QLabel* ChartScaleLabel;
  QPushButton* BenchmarkAllButton;
  QChartView* ChartView;
  QLineSeries* ErrorSeries;
  QPushButton* CloseButton;
  QFileDialog* SaveDialog;

 public slots:
  void AboutButtonClick();
  void ChartCopyButtonClick();
  void SaveButtonClick();
  void CompareAllButtonClick();
  void ValidateSinglePrecisionButtonClick();
  void ValidateDoublePrecisionButtonClick();
  void ValidateExtendedPrecisionButtonClick();
  void ValidateAllButtonClick();
  void RunSingleButtonClick();
  void RunDoubleButtonClick();
  void RunExtendedButtonClick();
  void BenchmarkAllButtonClick();
  // The cancel button and Esc: the pass under way stops at its next run or
  // check, and records nothing.
  void CancelPass();

 signals:
  // After a pass's end is shown: its lines, its error's box, its controls back.
  void PassFinished();

 protected:
  // Closed during a pass, the window cancels it and closes at its end.
  void closeEvent(QCloseEvent* event) override;
  // Beyond the designed size, the report pane and the chart take the room.
  void resizeEvent(QResizeEvent* event) override;

 private:
  void BuildControls();
  void BuildChart();
  void ShowAtDesignedSize(QSize designed);
  // Indicators and icons at the window's scale, like the captions beside them.
  void UseScaledStyle();
  // The scale and the window's font, the captions' own, and the labels
  // grown to their text.
  void ChooseFonts();
  void ConnectControls();
  void Initialise();
  // Before the first timed run, once: the noise warnings in the report
  // pane's hint and the About box (and the batch's notices).
  void ShowNoiseWarningsOnce();
  // A Validate button's run of the precision's selected item.
  void ValidateSelected(Precision precision);
  // A Run button's run of the precision's selected item, repeated and
  // pinned as the options say.
  void RunTimed(Precision precision);
  // An "All" pass or Compare All, then its JSON document and plot when the
  // options ask for them; the noise warnings are shown before its first
  // timed run.
  void RunRecordedPass(PassKind pass);
  // A check, a run or a pass on the pass thread; nothing while one runs.
  void StartPass(PassThread::Pass pass);
  void EndPass(PassEnd end, const std::string& message);
  // The pass's note and the noise warnings in the state line, cut to its width.
  void ShowPassState();
  void ShowProgress(const QString& pass, int done, int total);
  // While a pass runs, what would start or change work does nothing.
  void EnableWorkControls(bool enabled);
  void ReportError(const std::string& message);
  void FlushPendingPoints();
  // After Compare All, its ratios in the chart's place until the next check.
  void ShowComparisonChart(const std::vector<ComparisonOutcome>& comparisons);
  void ShowErrorChart();
  QButtonGroup* SelectionButtons(Precision group) const;
  QLineEdit* EditFor(Edit edit) const;
  QAbstractButton* ButtonFor(Button button) const;
  QPushButton* RunButtonFor(Precision precision) const;

  TAboutForm* aboutForm_ = nullptr;
  double designedPoints_ = 0;
  double scale_ = 1;
  QSize placedForExtraRoom_;  // the room beyond the designed size the controls were last placed for
  const CommandLine& commandLine_;
  std::array<QButtonGroup*, 3> selectionButtons_{};  // indexed by Precision
  ResultFileSession resultFiles_;  // the file names and the append's working buffer
  Report shownReport_;             // the pane's lines as data
  QChart* chart_ = nullptr;             // the error curve's
  QChart* comparisonChart_ = nullptr;  // Compare All's, while the view shows it
  QValueAxis* axisX_ = nullptr;
  QValueAxis* axisY_ = nullptr;
  QList<QPointF> chartPoints_;  // the curve so far
  int pendingPoints_ = 0;       // added since the chart last drew
  ChartExtent chartExtent_;     // of the curve so far, which the axes show
  QElapsedTimer sinceLastPaint_;  // since the chart's points were last drawn
  std::set<Button> passCaptions_;  // showing a pass's caption, not their own
  WindowBatch* batch_ = nullptr;  // running the batch's pass
  bool noiseWarningsShown_ = false;
  std::vector<std::string> noiseWarnings_;
  QPointer<QWidget> focusBeforePass_;
  QString paneHint_;  // the report pane's hint, with the warnings, without a pass's note
  QString passNote_;  // what the last pass left to say, until the next
  // A Run button's repeated run: its caption and how many measurements it makes and has begun.
  struct RepeatedRun {
    QString Caption;
    int Total = 0, Begun = 0;
  };
  std::optional<RepeatedRun> repeatedRun_;
  bool closeAfterPass_ = false;
  bool destroying_ = false;
  PassThread passThread_{*this, [this](PassEnd end, const std::string& message) { EndPass(end, message); }};
};
