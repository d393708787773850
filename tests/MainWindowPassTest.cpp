// The real window on the offscreen platform, driven through its controls:
// its checks, runs and passes on their thread, what the report pane and the
// chart show of them, and how a pass is cancelled or fails.

#include "CommandLine.h"
#include "MainUnit.h"
#include "MainWindowTestCase.h"
#include "ProcessorPin.h"
#include "ReportPane.h"
#include "TimedPassPlan.h"
#include "Validation.h"
#include "Variants.h"
#include "WindowTestSupport.h"
#include "X87.h"

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QValueAxis>
#include <QWindow>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

namespace {

// Routes the Double variant into an unmasked x87 fault.
long double ARCSIN_CALL FaultingArcSinDouble(double) { return ArcSinVAPDouble(2.0); }

QColor BaseColour(const QWidget* control) { return control->palette().color(QPalette::Base); }

// The background colour of a control each time it was painted.
class PaintedColours : public QObject {
 public:
  explicit PaintedColours(QWidget* control) : control_(control) { control->installEventFilter(this); }
  const std::vector<QColor>& Colours() const { return colours_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == control_ && event->type() == QEvent::Paint) colours_.push_back(BaseColour(control_));
    return false;
  }

 private:
  QWidget* control_;
  std::vector<QColor> colours_;
};

}  // namespace

class MainWindowPassTest : public MainWindowTestCase {
  Q_OBJECT

 private slots:
  // The buttons run the item the user clicked in their precision's group.
  void theButtonsRunTheClickedItem() {
    auto* vap = window_->DoubleSelectionGroup->findChild<QRadioButton*>("ArcSin_VAP_IA32_1");
    QTest::mouseClick(vap, Qt::LeftButton);
    QCOMPARE(window_->Face().SelectedVariant(Precision::Double), 2);
    QVERIFY(ClickAndWaitForPass(*window_, window_->ValidateDoublePrecisionButton));
    QCOMPARE(window_->ReportLineCount(), 3);
    for (int line = 0; line < 3; ++line)
      QVERIFY2(window_->ReportLine(line).starts_with("ArcSin_VAP_IA32_1\tDouble\tPassed\t"),
               window_->ReportLine(line).c_str());
    QCOMPARE(window_->Face().SelectedVariant(Precision::Double), 2);
  }

  void validationRunAppendsThreeLinesAndColoursTheEdit() {
    QSignalSpy finished(window_.get(), &MainWindow::PassFinished);
    QTest::mouseClick(window_->ValidateDoublePrecisionButton, Qt::LeftButton);
    QVERIFY(finished.wait(PassWaitLimitMilliseconds));
    const QStringList lines = window_->ReportPaneView->toPlainText().split('\n');
    QCOMPARE(lines.size(), 3);
    for (const QString& line : lines) QVERIFY(line.startsWith(QStringLiteral("ArcSin_RTL_IA32_1\tDouble\tPassed\t")));
    QCOMPARE(BaseColour(window_->MaxErrorEdit), QColor(0, 128, 0));
    QCOMPARE(window_->ChartScaleLabel->text(), QStringLiteral("Error*1E15"));
    // The chart shows the round trip's curve.
    QCOMPARE(window_->Face().ChartPoints().size(), 3142);
    QCOMPARE(window_->ReportLineCount(), 3);
  }

  // The newest line in sight as lines come, unless the user scrolled away;
  // every line of a pass within the pane's width.
  void thePaneFollowsNewLinesAndFitsTheLongestLine() {
    QTemporaryDir folder;
    const ScopedWorkingDirectory here(folder.path().toStdString());
    QVERIFY(ClickAndWaitForPass(*window_, window_->ValidateAllButton));
    QCoreApplication::processEvents();
    QScrollBar* vertical = window_->ReportPaneView->verticalScrollBar();
    QVERIFY(vertical->maximum() > 0);
    QCOMPARE(vertical->value(), vertical->maximum());
    QCOMPARE(window_->ReportPaneView->horizontalScrollBar()->maximum(), 0);
    vertical->triggerAction(QAbstractSlider::SliderToMinimum);
    window_->ReportPaneView->ShowLine("after the user scrolled up", 0);
    QCOMPARE(vertical->value(), 0);
    vertical->triggerAction(QAbstractSlider::SliderToMaximum);
    window_->ReportPaneView->ShowLine("after the user came back", 0);
    QCOMPARE(vertical->value(), vertical->maximum());

    // Lines shown afresh in a new order keep the reader's place too.
    std::vector<std::string> reordered = window_->ReportPaneView->Lines();
    std::ranges::reverse(reordered);
    vertical->triggerAction(QAbstractSlider::SliderToMinimum);
    window_->ReportPaneView->ShowLinesInOrder(reordered);
    QCOMPARE(window_->ReportPaneView->Lines(), reordered);
    QCOMPARE(window_->ReportPaneView->toPlainText().split('\n').front(), QStringLiteral("after the user came back"));
    QCOMPARE(vertical->value(), 0);
    vertical->triggerAction(QAbstractSlider::SliderToMaximum);
    std::ranges::reverse(reordered);
    window_->ReportPaneView->ShowLinesInOrder(reordered);
    QCOMPARE(vertical->value(), vertical->maximum());
  }

  void aLineShownBeforeOthersShowsThereInThePane() {
    window_->Face().ShowReportLine("a\tSingle\t2", 0);
    window_->Face().ShowReportLine("b\tExtended\t1", 1);
    QCOMPARE(window_->ReportPaneView->toPlainText(), QStringLiteral("b\tExtended\t1\na\tSingle\t2"));
    QCOMPARE(window_->ReportLine(0), std::string("b\tExtended\t1"));
  }

  void chartGoesToTheClipboardAsAPicture() {
    QGuiApplication::clipboard()->clear();
    window_->Face().SetAxisLabelText("Error*1E7");
    window_->ChartCopyButton->click();
    const QImage picture = QGuiApplication::clipboard()->image();
    // The chart with its scale label above it, on white.
    const int labelHeight = window_->ChartScaleLabel->height();
    QCOMPARE(picture.size(), window_->ChartView->size() + QSize(0, labelHeight));
    QCOMPARE(picture.pixelColor(picture.width() - 1, 0), QColor(Qt::white));
    bool labelDrawn = false;
    for (int y = 0; y < labelHeight && !labelDrawn; ++y)
      for (int x = 0; x < window_->ChartScaleLabel->width() && !labelDrawn; ++x)
        labelDrawn = picture.pixelColor(x, y).lightness() < 128;
    QVERIFY(labelDrawn);
  }

  // A sweep's axis is labelled at both of its ends.
  void theHorizontalAxisIsLabelledAtItsEnds() {
    window_->Face().AddErrorPoint(-1.5707963, 0);
    window_->Face().AddErrorPoint(1.5707963, 1);
    window_->Face().ChartPoints();
    auto* axis = qobject_cast<QValueAxis*>(window_->ChartView->chart()->axes(Qt::Horizontal).front());
    QCOMPARE(axis->tickType(), QValueAxis::TicksFixed);
    QVERIFY(axis->tickCount() >= 3);
    QCOMPARE(axis->min(), -1.5707963);
    QCOMPARE(axis->max(), 1.5707963);
  }

  // While the timed loop runs, the window draws Running on blue and answers
  // what is posted to it; then the runtime on lime.
  void aRunShowsRunningOnBlueWhileTheWindowGoesOnAnswering() {
    const char* parameters[] = {"--passes", "1000"};
    const CommandLine commandLine = ParseCommandLine(parameters);
    MainWindow timing(commandLine);
    timing.show();
    QVERIFY(QTest::qWaitForWindowExposed(&timing));
    const PaintedColours painted(timing.RuntimeEdit);
    timing.Face().ShowSelectedVariant(Precision::Double, 1);
    const ScopedStandInRoutine<double> held(1, HeldRoutine::ArcSinDouble);
    HeldRoutine::Reset();
    QSignalSpy finished(&timing, &MainWindow::PassFinished);
    timing.RunDoubleButton->click();
    QTRY_VERIFY(HeldRoutine::Entered);
    const auto& colours = painted.Colours();
    QTRY_VERIFY(std::find(colours.begin(), colours.end(), QColor(0, 0, 255)) != colours.end());
    bool answered = false;
    QTimer::singleShot(0, &timing, [&answered] { answered = true; });
    QTRY_VERIFY(answered);
    QCOMPARE(timing.RuntimeEdit->text(), QStringLiteral("Running"));
    HeldRoutine::Released = true;
    QVERIFY(finished.wait(PassWaitLimitMilliseconds));
    QCOMPARE(BaseColour(timing.RuntimeEdit), QColor(0, 255, 0));
    QTRY_COMPARE(colours.back(), QColor(0, 255, 0));
  }

  // The timed loops run on the pass's thread, pinned there and under the
  // tool's control word whatever the window's thread has; the window's
  // thread keeps its processors.
  void theTimedLoopsRunOnAThreadOfTheirOwnUnderThePinAndTheToolsControlWord() {
    const std::vector<int> processors = AllowedProcessors();
    const std::string pin = std::to_string(processors.back());
    const char* parameters[] = {"--passes", "1000", "--pin", pin.c_str()};
    const CommandLine commandLine = ParseCommandLine(parameters);
    MainWindow timing(commandLine);
    timing.Face().ShowSelectedVariant(Precision::Double, 1);
    const ScopedStandInRoutine<double> held(1, HeldRoutine::ArcSinDouble);
    HeldRoutine::Reset();
    HeldRoutine::Released = true;
    LoadX87ControlWord(0x037F);  // every fault masked
    const bool ended = ClickAndWaitForPass(timing, timing.RunDoubleButton);
    LoadX87ControlWord(ToolX87ControlWord);
    QVERIFY(ended);
    QVERIFY(HeldRoutine::Thread != std::this_thread::get_id());
    QVERIFY(HeldRoutine::ToolControlWord);
    QCOMPARE(HeldRoutine::Processors, std::vector<int>{processors.back()});
    QCOMPARE(AllowedProcessors(), processors);
    QCOMPARE(timing.ReportLineCount(), 1);
  }

  // A click that reaches a control through the window system while a pass
  // runs starts nothing, neither then nor after the pass.
  void clicksDuringAPassStartNothingThenOrLater() {
    QTemporaryDir folder;
    const ScopedWorkingDirectory here(folder.path().toStdString());
    QWindow* window = window_->windowHandle();
    const auto clickThroughTheWindow = [this, window](QWidget* control) {
      QTest::mouseClick(window, Qt::LeftButton, {}, control->mapTo(window_.get(), control->rect().center()));
    };
    auto* lastSingle = window_->SingleSelectionGroup->findChildren<QRadioButton*>().back();
    bool clicked = false;
    // At the pass's first line, when it has just begun.
    connect(window_->ReportPaneView, &QPlainTextEdit::textChanged, this, [&] {
      if (std::exchange(clicked, true)) return;
      clickThroughTheWindow(window_->RunSingleButton);
      clickThroughTheWindow(lastSingle);
      clickThroughTheWindow(window_->ValidateAllButton);
    });
    QVERIFY(ClickAndWaitForPass(*window_, window_->ValidateAllButton));
    QVERIFY(clicked);
    QTest::qWait(100);  // what a replay would need to come
    // Every check of every item in the table's order, each as the pass chose it.
    QCOMPARE(window_->ReportLineCount(), ValidateAllCheckCount);
    for (int line = 0; line < ValidateAllCheckCount; ++line) {
      const int item = line / ChecksPerValidationRun % ArcSinVariantCount;
      QVERIFY2(window_->ReportLine(line).starts_with(ArcSinVariants[item].Name), window_->ReportLine(line).c_str());
    }
    // Afterwards a click selects.
    window_->Face().ShowSelectedVariant(Precision::Single, 0);
    clickThroughTheWindow(lastSingle);
    QCOMPARE(window_->Face().SelectedVariant(Precision::Single), ArcSinVariantCount - 1);
  }

  // An "All" pass shows in the top strip where it is; at its end the strip
  // is as before.
  void anAllPassShowsHowManyOfItsRunsAreMade() {
    QTemporaryDir folder;
    const ScopedWorkingDirectory here(folder.path().toStdString());
    const char* parameters[] = {"--passes", "1000"};
    const CommandLine commandLine = ParseCommandLine(parameters);
    MainWindow timing(commandLine);
    timing.show();
    QStringList shown;
    connect(timing.PassProgressBar, &QProgressBar::valueChanged, this, [&] {
      if (timing.PassProgressBar->isVisible() && timing.PassCancelButton->isVisible())
        shown.append(timing.PassProgressBar->text());
    });
    QVERIFY(ClickAndWaitForPass(timing, timing.BenchmarkAllButton));
    QStringList expected;
    for (int done = 0; done <= BenchmarkAllRunCount; ++done)
      expected.append(QStringLiteral("Benchmark All: %1 of %2").arg(done).arg(BenchmarkAllRunCount));
    QCOMPARE(shown, expected);
    QVERIFY(!timing.PassProgressBar->isVisible() && !timing.PassCancelButton->isVisible());
  }

  // Esc or the cancel button, once the pass has made a run or check: it
  // stops at the end of the one under way, keeps the lines made, appends
  // nothing and says so in the report pane's hint; the window is ready again.
  void aCancelledPassKeepsItsLinesAndRecordsNothing_data() {
    QTest::addColumn<bool>("benchmark");
    QTest::addColumn<bool>("byKey");
    QTest::newRow("Esc during Benchmark All") << true << true;
    QTest::newRow("Cancel during Validate All") << false << false;
  }

  void aCancelledPassKeepsItsLinesAndRecordsNothing() {
    QFETCH(bool, benchmark);
    QFETCH(bool, byKey);
    QTemporaryDir folder;
    const ScopedWorkingDirectory here(folder.path().toStdString());
    const char* parameters[] = {"--passes", "1000"};
    const CommandLine commandLine = ParseCommandLine(parameters);
    MainWindow passing(commandLine);
    passing.show();
    QApplication::setActiveWindow(&passing);
    QVERIFY(QTest::qWaitForWindowActive(&passing));
    const QString hint = passing.ReportPaneView->toolTip();
    int linesAtCancel = -1;
    connect(passing.PassProgressBar, &QProgressBar::valueChanged, this, [&](int done) {
      if (done != 1) return;
      linesAtCancel = passing.ReportLineCount();
      if (byKey)
        QTest::keyClick(passing.windowHandle(), Qt::Key_Escape);
      else
        passing.PassCancelButton->click();
    });
    QPushButton* start = benchmark ? passing.BenchmarkAllButton : passing.ValidateAllButton;
    QVERIFY(ClickAndWaitForPass(passing, start));
    const int all = benchmark ? BenchmarkAllRunCount : ValidateAllCheckCount;
    QVERIFY(linesAtCancel >= 0);
    QVERIFY(passing.ReportLineCount() >= linesAtCancel && passing.ReportLineCount() < all);
    QVERIFY(QDir(folder.path()).isEmpty());
    // After the hint and the warnings that Benchmark All adds to it.
    const QString cancelledNote = QStringLiteral("\n\nThe last pass was cancelled");
    QVERIFY(passing.ReportPaneView->toolTip().startsWith(hint));
    QVERIFY(passing.ReportPaneView->toolTip().contains(cancelledNote));
    QVERIFY(passing.PassStateLabel->toolTip().startsWith(QStringLiteral("The last pass was cancelled")));
    QCOMPARE(start->text(), QString::fromLatin1(ButtonCaption(benchmark ? Button::BenchmarkAll : Button::ValidateAll)));
    QVERIFY(start->isEnabled() && !passing.PassProgressBar->isVisible());
    // The next pass runs to its end and clears the note.
    QVERIFY(ClickAndWaitForPass(passing, passing.ValidateDoublePrecisionButton));
    QVERIFY(!passing.ReportPaneView->toolTip().contains(cancelledNote));
    QVERIFY(!passing.PassStateLabel->toolTip().contains(QStringLiteral("cancelled")));
  }

  // Closed from the window system during a pass, the window stays until the
  // pass has stopped, then closes.
  void closingDuringAPassCancelsItThenCloses() {
    QTemporaryDir folder;
    const ScopedWorkingDirectory here(folder.path().toStdString());
    bool stayedOpen = false;
    connect(window_->PassProgressBar, &QProgressBar::valueChanged, this, [&](int done) {
      if (done != 1) return;
      QCloseEvent close;
      QCoreApplication::sendEvent(window_->windowHandle(), &close);
      stayedOpen = !close.isAccepted() && window_->isVisible();
    });
    QVERIFY(ClickAndWaitForPass(*window_, window_->ValidateAllButton));
    QVERIFY(stayedOpen);
    QVERIFY(!window_->isVisible());
    QVERIFY(window_->ReportLineCount() < ValidateAllCheckCount);
    QVERIFY(QDir(folder.path()).isEmpty());
  }

  // A fault on the pass's thread is shown in the window's error box, whatever
  // control word the window's thread has; the window stays and the next
  // action runs normally.
  void anErrorInAHandlerIsShownAndTheWindowStays() {
    window_->Face().ShowSelectedVariant(Precision::Double, 1);
    const ScopedStandInRoutine<double> faulting(1, FaultingArcSinDouble);
    QString title;
    const auto shown = AnswerNextModal([&title](QWidget* box) {
      title = box->windowTitle();
      Accept(box);
    });
    LoadX87ControlWord(0x037F);  // every fault masked
    const bool ended = ClickAndWaitForPass(*window_, window_->RunDoubleButton);
    LoadX87ControlWord(ToolX87ControlWord);
    QVERIFY(ended);
    QCOMPARE(*shown, QStringLiteral("Invalid floating point operation"));
    QCOMPARE(title, QStringLiteral("Tolmerin"));
    QVERIFY(window_->isVisible());
    // The next action runs normally.
    window_->Face().ShowSelectedVariant(Precision::Double, 0);
    QVERIFY(ClickAndWaitForPass(*window_, window_->ValidateDoublePrecisionButton));
    QCOMPARE(window_->ReportLineCount(), 3);
  }

  void aRunButtonWithRepeatShowsOneLineAndTheWarningsAfterTheHint() {
    const char* parameters[] = {"--repeat", "3", "--passes", "1000"};
    const CommandLine commandLine = ParseCommandLine(parameters);
    TAboutForm about;
    MainWindow repeating(commandLine);
    repeating.SetAboutForm(about);
    repeating.show();
    const QString hint = repeating.ReportPaneView->toolTip();
    const QSize aboutSize = about.size();
    repeating.Face().ShowSelectedVariant(Precision::Extended, 3);
    // Its measurements show as a pass's steps, with Cancel beside them.
    QList<int> shownSteps;
    connect(repeating.PassProgressBar, &QProgressBar::valueChanged, this, [&](int done) {
      if (repeating.PassCancelButton->isVisible()) shownSteps.append(done);
    });
    QVERIFY(ClickAndWaitForPass(repeating, repeating.RunExtendedButton));
    QCOMPARE(shownSteps, (QList<int>{0, 1, 2}));
    QCOMPARE(repeating.PassProgressBar->maximum(), 3);
    QVERIFY(!repeating.PassProgressBar->isVisible() && !repeating.PassCancelButton->isVisible());
    QCOMPARE(repeating.ReportLineCount(), 1);
    // The median's figure, whatever the machine made of the few passes.
    const QString runtime = repeating.RuntimeEdit->text();
    QVERIFY(QRegularExpression(QStringLiteral("^[0-9]+$")).match(runtime).hasMatch());
    QCOMPARE(repeating.ReportLine(0), "ArcSin_ZEB_IA32_1\tExtended\t" + runtime.toStdString());
    QCOMPARE(BaseColour(repeating.RuntimeEdit), QColor(0, 255, 0));
    // Not pinned: there is always at least that warning, after the hint as it was.
    const QString warned = repeating.ReportPaneView->toolTip();
    QVERIFY(warned.startsWith(hint + QStringLiteral("\n\n")));
    QVERIFY(warned.contains(QStringLiteral("not pinned")));
    QVERIFY(about.NoiseWarningsLabel->text().contains(QStringLiteral("not pinned")));
    // ... and in the state line, cut to its width, whole in its tooltip.
    QVERIFY(repeating.PassStateLabel->toolTip().contains(QStringLiteral("not pinned")));
    QVERIFY(!repeating.PassStateLabel->text().isEmpty());
    QVERIFY(repeating.PassStateLabel->sizeHint().width() <= repeating.PassStateLabel->width());
    QVERIFY(about.height() > aboutSize.height());
    QVERIFY(about.OKButton->geometry().top() >= about.NoiseWarningsLabel->geometry().bottom());
    // Said once: a second run adds nothing.
    QVERIFY(ClickAndWaitForPass(repeating, repeating.RunExtendedButton));
    QCOMPARE(repeating.ReportPaneView->toolTip(), warned);
    QCOMPARE(repeating.ReportLineCount(), 2);
  }
};

QTEST_MAIN(MainWindowPassTest)
#include "MainWindowPassTest.moc"
