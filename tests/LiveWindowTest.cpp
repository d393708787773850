// The real window on a real X server (run-on-xvfb), driven as a user drives
// it: clicks and keys through the server (xdotool), what the screen shows
// read back from the server.

#include "CommandLine.h"
#include "FloatingPointFault.h"
#include "KestranoCPUID.h"
#include "MainUnit.h"
#include "ReportPane.h"
#include "TimedPassPlan.h"
#include "WindowScaling.h"
#include "WindowTestSupport.h"

#include <QApplication>
#include <QChartView>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// xdotool with the arguments; whether it ran and ended with 0.
bool Xdotool(const QStringList& arguments) { return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0; }

// The middle of the control in the server's pixels.
QPoint ScreenPixelOf(const QWidget* control) {
  return control->mapToGlobal(control->rect().center()) * control->devicePixelRatioF();
}

bool ClickThroughTheServer(const QWidget* control) {
  const QPoint at = ScreenPixelOf(control);
  return Xdotool({"mousemove", "--sync", QString::number(at.x()), QString::number(at.y()), "click", "1"});
}

// The share of the control's pixels on the screen that are of the colour.
double ShareOnScreen(const QWidget* control, const QColor& colour) {
  const QPoint topLeft = control->mapToGlobal(QPoint(0, 0));
  const QImage shown = control->screen()->grabWindow(0, topLeft.x(), topLeft.y(), control->width(), control->height())
                           .toImage();
  int matching = 0;
  for (int y = 0; y < shown.height(); ++y)
    for (int x = 0; x < shown.width(); ++x) matching += shown.pixelColor(x, y) == colour;
  return static_cast<double>(matching) / (shown.width() * shown.height());
}

CommandLine WithPasses(const char* passes) {
  const char* parameters[] = {"--passes", passes};
  return ParseCommandLine(parameters);
}

}  // namespace

class LiveWindowTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<MainWindow> ShownWindow(const CommandLine& commandLine) {
    auto window = std::make_unique<MainWindow>(commandLine);
    CentreOnScreen(*window);
    window->show();
    window->activateWindow();
    return window;
  }

 private slots:
  void initTestCase() {
    EstablishToolFloatingPointEnvironment();
    IdentifyProcessor();
  }

  void cleanup() { ResetCurrentVariants(); }

  // While the timed loop runs, the screen shows the runtime edit on blue.
  void aRunShowsBlueOnTheScreenWhileItRuns() {
    const CommandLine commandLine = WithPasses("1000");
    const auto window = ShownWindow(commandLine);
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    window->Face().ShowSelectedVariant(Precision::Double, 1);
    const ScopedStandInRoutine<double> held(1, HeldRoutine::ArcSinDouble);
    HeldRoutine::Reset();
    QSignalSpy finished(window.get(), &MainWindow::PassFinished);
    QVERIFY(ClickThroughTheServer(window->RunDoubleButton));
    QTRY_VERIFY(HeldRoutine::Entered);
    // Most of the edit: its frame and the word are not blue.
    QTRY_VERIFY(ShareOnScreen(window->RuntimeEdit, QColor(0, 0, 255)) > 0.5);
    HeldRoutine::Released = true;
    QVERIFY(finished.wait(PassWaitLimitMilliseconds));
    QTRY_VERIFY(ShareOnScreen(window->RuntimeEdit, QColor(0, 255, 0)) > 0.5);
  }

  // A run whose round trip fails and whose last check passes ends with the
  // Max Abs Error box red on the screen, not green.
  void aRunWithAFailedCheckEndsRedOnTheScreen() {
    const auto window = ShownWindow(CommandLine{});
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    window->Face().ShowSelectedVariant(Precision::Single, 2);
    QSignalSpy finished(window.get(), &MainWindow::PassFinished);
    QVERIFY(ClickThroughTheServer(window->ValidateSinglePrecisionButton));
    QVERIFY(finished.wait(PassWaitLimitMilliseconds));
    QVERIFY(window->ReportLine(1).find("\tFailed\t") != std::string::npos);
    QVERIFY(window->ReportLine(2).find("\tPassed\t") != std::string::npos);
    QTRY_VERIFY(ShareOnScreen(window->MaxErrorEdit, QColor(255, 0, 0)) > 0.5);
    QCOMPARE(window->MaxErrorEdit->text(), QStringLiteral("3.99257833586105E-5"));
  }

  // Asked through the server for more room, the window grows, and the
  // report pane and the chart take the room; Close stays in the corner.
  void theWindowGrowsWhenTheServerResizesIt() {
    const auto window = ShownWindow(CommandLine{});
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    const QSize designed = window->size();
    const QSize pane = window->ReportPaneView->size(), chart = window->ChartView->size();
    const QPoint closeFromCorner = QPoint(window->width(), window->height()) - window->CloseButton->pos();
    const QSize asked = (designed + QSize(300, 200)) * window->devicePixelRatioF();
    QVERIFY(Xdotool({"windowsize", "--sync", QString::number(window->winId()), QString::number(asked.width()),
                     QString::number(asked.height())}));
    QTRY_COMPARE(window->size(), designed + QSize(300, 200));
    QCOMPARE(window->ReportPaneView->size(), pane + QSize(300, 100));
    QCOMPARE(window->ChartView->size(), chart + QSize(300, 100));
    QCOMPARE(QPoint(window->width(), window->height()) - window->CloseButton->pos(), closeFromCorner);
  }

  // After a run the keyboard focus is back on the button that started it.
  void theFocusReturnsToTheRunButton() {
    const CommandLine commandLine = WithPasses("1000");
    const auto window = ShownWindow(commandLine);
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QSignalSpy finished(window.get(), &MainWindow::PassFinished);
    QVERIFY(ClickThroughTheServer(window->RunSingleButton));
    QVERIFY(finished.wait(PassWaitLimitMilliseconds));
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(window->RunSingleButton));
  }

  // Esc from the keyboard, once Benchmark All has made a run: it stops with
  // the lines made and writes no result file.
  void escCancelsBenchmarkAll() {
    QTemporaryDir folder;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(folder.path());
    const CommandLine commandLine = WithPasses("200000");
    const auto window = ShownWindow(commandLine);
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QSignalSpy finished(window.get(), &MainWindow::PassFinished);
    QVERIFY(ClickThroughTheServer(window->BenchmarkAllButton));
    QTRY_VERIFY(window->PassProgressBar->isVisible() && window->PassProgressBar->value() >= 1);
    QVERIFY(Xdotool({"key", "--window", QString::number(window->winId()), "Escape"}));
    QVERIFY(finished.wait(PassWaitLimitMilliseconds));
    QDir::setCurrent(previous);
    QVERIFY(window->ReportLineCount() >= 1 && window->ReportLineCount() < BenchmarkAllRunCount);
    QVERIFY(window->ReportPaneView->toolTip().contains(QStringLiteral("The last pass was cancelled")));
    QVERIFY(QDir(folder.path()).isEmpty());
  }

  // Run at QT_SCALE_FACTOR=2 on a 1600 by 1000 screen as well: the window,
  // as the server has it, lies inside the screen.
  void theWindowLiesInsideTheScreen() {
    const auto window = ShownWindow(CommandLine{});
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QProcess geometry;
    geometry.start(QStringLiteral("xdotool"), {"getwindowgeometry", "--shell", QString::number(window->winId())});
    QVERIFY(geometry.waitForFinished());
    QMap<QString, int> values;
    for (const QString& line : QString::fromLatin1(geometry.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts))
      values[line.section('=', 0, 0)] = line.section('=', 1).toInt();
    const QSize screen = window->screen()->geometry().size() * window->screen()->devicePixelRatio();
    const QRect onServer(values["X"], values["Y"], values["WIDTH"], values["HEIGHT"]);
    QVERIFY2(QRect(QPoint(0, 0), screen).contains(onServer),
             qPrintable(QStringLiteral("%1,%2 %3x%4").arg(onServer.x()).arg(onServer.y()).arg(onServer.width())
                            .arg(onServer.height())));
  }
};

QTEST_MAIN(LiveWindowTest)
#include "LiveWindowTest.moc"
