#pragma once

#include "ChartExtent.h"
#include "PassSession.h"
#include "ThreadHandOver.h"
#include "WindowBatch.h"
#include "WindowFace.h"

#include <QElapsedTimer>
#include <QList>
#include <QPointF>
#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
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
struct CommandLine;

// The main window: its controls, their drawing, and their input, which it
// hands to its PassSession; the session decides what a pass does and draws
// it through this window as its face, on the window's thread.
class MainWindow final : public QWidget, public WindowFace, public ThreadHandOver {
  Q_OBJECT

 public:
  explicit MainWindow(const CommandLine& commandLine);
  // The About box, created after the window and outliving it; it follows
  // the window's scale and font.
  void SetAboutForm(TAboutForm& aboutForm);
  ~MainWindow() override;

  // A pass as it draws.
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

  // The item the user selected in the group: what its Validate and Run
  // buttons run.
  int SelectedVariant(Precision group) const override;

  // The report pane's lines, counted from 0, as they read back.
  int ReportLineCount() const;
  std::string ReportLine(int index) const;

  // How much larger than designed the window is, for the user's font and
  // the room its screen has; and the font it was designed for, as this
  // system has it, at which the scale is 1 where the screen has room.
  double Scale() const { return scale_; }
  QFont DesignedFont() const;

  // The three result file names, built at creation.
  const ResultFileNames& FileNames() const { return session_.FileNames(); }

  // The points the chart shows, once the waiting ones are drawn.
  QList<QPointF> ChartPoints();

  // The batch mode for the command line, once the event loop runs: it ends
  // the loop at its pass's end; without a display, errors go to standard
  // error alone.
  void StartBatch();

  // The event loop as the session hands work over to this window's thread.
  void Post(std::function<void()> operation) override;
  void ServeUntil(const std::function<bool()>& done) override;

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
  // The cancel button and Esc.
  void CancelPass() { session_.CancelPass(); }

 signals:
  // After a pass's end is shown: its lines, its error's box, its controls back.
  void PassFinished();

 protected:
  // Closed during a pass, the window cancels it and closes at its end.
  void closeEvent(QCloseEvent* event) override;
  // Beyond the designed size, the report pane and the chart take the room.
  void resizeEvent(QResizeEvent* event) override;

 private:
  // The session's listener: the window's signal.
  class PassEndSignal final : public PassListener {
   public:
    explicit PassEndSignal(MainWindow& window) : window_(window) {}
    void PassEnded(PassEnd, const std::string&) override { emit window_.PassFinished(); }

   private:
    MainWindow& window_;
  };

  // The lifecycle as it draws.
  void EnableWorkControls(bool enabled) override;
  void ShowProgress(std::string_view caption, int done, int total) override;
  void HideProgress() override;
  void ShowCancelHeard() override;
  void DrawWhatWaits() override { FlushPendingPoints(); }
  void ShowPassState(std::string_view text) override;
  void ShowPaneHint(std::string_view hint) override;
  void ShowNoiseWarnings(const std::vector<std::string>& warnings) override;
  void ShowErrorBox(std::string_view message) override;
  // Its ratios in the chart's place until the next check.
  void ShowComparisonChart(const std::vector<ComparisonOutcome>& comparisons) override;
  void WritePlot(const PassRecord& record, const std::string& fileName) override;
  void Close() override { close(); }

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
  // The state line, cut to the label's width.
  void FitPassState();
  void FlushPendingPoints();
  void ShowErrorChart();
  QButtonGroup* SelectionButtons(Precision group) const;
  QLineEdit* EditFor(Edit edit) const;
  QAbstractButton* ButtonFor(Button button) const;

  TAboutForm* aboutForm_ = nullptr;
  double designedPoints_ = 0;
  double scale_ = 1;
  QSize placedForExtraRoom_;  // the room beyond the designed size the controls were last placed for
  const CommandLine& commandLine_;
  std::array<QButtonGroup*, 3> selectionButtons_{};  // indexed by Precision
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
  PassEndSignal passEndSignal_{*this};
  // Last but the batch: a pass still running reaches the window until the session has ended it.
  PassSession session_{*this, *this, commandLine_};
  std::unique_ptr<WindowBatch> batch_;
};
