#pragma once

#include "EventLoopHandOver.h"
#include "MainFormWidgets.h"
#include "MainWindowFace.h"
#include "PassSession.h"
#include "WindowBatch.h"

#include <QFont>
#include <QWidget>

#include <memory>
#include <string>

class TAboutForm;
struct CommandLine;

// The main window: it builds its controls from the control table, sizes
// them to the user's font and screen, and hands its input to its
// PassSession, which decides what a pass does and draws it through the
// window's face.
class MainWindow final : public QWidget, public MainFormWidgets {
  Q_OBJECT

 public:
  explicit MainWindow(const CommandLine& commandLine);
  // The About box, created after the window and outliving it; it follows
  // the window's scale and font.
  void SetAboutForm(TAboutForm& aboutForm);
  ~MainWindow() override;

  // What the window draws a pass with, on its thread.
  MainWindowFace& Face() { return face_; }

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

  // The batch mode for the command line, once the event loop runs: it ends
  // the loop at its pass's end; without a display, errors go to standard
  // error alone.
  void StartBatch();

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

  void BuildControls();
  void ShowAtDesignedSize(QSize designed);
  // Indicators and icons at the window's scale, like the captions beside them.
  void UseScaledStyle();
  // The scale and the window's font, the captions' own, and the labels
  // grown to their text.
  void ChooseFonts();
  void ConnectControls();
  void Initialise();

  TAboutForm* aboutForm_ = nullptr;
  double designedPoints_ = 0;
  double scale_ = 1;
  QSize placedForExtraRoom_;  // the room beyond the designed size the controls were last placed for
  const CommandLine& commandLine_;
  MainWindowFace face_{*this, *this};
  EventLoopHandOver handOver_;
  PassEndSignal passEndSignal_{*this};
  // After the face and the hand-over: a pass still running reaches them
  // until the session has ended it.
  PassSession session_{face_, handOver_, commandLine_};
  std::unique_ptr<WindowBatch> batch_;
};
