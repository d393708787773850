// The window started with parameters, on the offscreen platform: what it
// does once its loop runs, with a pass to run and without one.

#include "CommandLine.h"
#include "MainUnit.h"
#include "MainWindowTestCase.h"
#include "Validation.h"
#include "WindowTestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <string>
#include <vector>

class MainWindowBatchTest : public MainWindowTestCase {
  Q_OBJECT

 private slots:
  void batchParametersWithoutAPassLeaveTheWindowOpen_data() {
    QTest::addColumn<QStringList>("parameters");
    QTest::addColumn<bool>("deletes");
    QTest::newRow("file name") << QStringList{QStringLiteral("results.txt")} << false;
    // Either prefix and either letter case ask for the deletion, while "-cb" further down must not
    // be taken for "-c" with something after it.
    QTest::newRow("-C") << QStringList{QStringLiteral("-C")} << true;
    QTest::newRow("/c") << QStringList{QStringLiteral("/c")} << true;
    QTest::newRow("-cb") << QStringList{QStringLiteral("-cb")} << false;
  }

  void batchParametersWithoutAPassLeaveTheWindowOpen() {
    QFETCH(QStringList, parameters);
    QFETCH(bool, deletes);
    QTemporaryDir folder;
    const ScopedWorkingDirectory here(folder.path().toStdString());
    const ResultFileNames names = window_->FileNames();
    for (const std::string& name : {names.Validation, names.Benchmark, names.Comparison, names.Results}) {
      QFile file(QString::fromStdString(name));
      QVERIFY(file.open(QIODevice::WriteOnly));
    }
    std::vector<QByteArray> bytes;
    for (const QString& parameter : parameters) bytes.push_back(parameter.toLocal8Bit());
    std::vector<const char*> arguments;
    for (const QByteArray& parameter : bytes) arguments.push_back(parameter.constData());
    const CommandLine commandLine = ParseCommandLine(arguments);
    MainWindow batchWindow(commandLine);
    batchWindow.StartBatch();
    batchWindow.show();
    QCoreApplication::processEvents();  // the posted batch start
    QCOMPARE(QFile::exists(QString::fromStdString(names.Validation)), !deletes);
    QCOMPARE(QFile::exists(QString::fromStdString(names.Benchmark)), !deletes);
    QCOMPARE(QFile::exists(QString::fromStdString(names.Comparison)), !deletes);
    QVERIFY(QFile::exists(QString::fromStdString(names.Results)));
    QVERIFY(batchWindow.isVisible());
    QCOMPARE(batchWindow.ReportLineCount(), 0);
  }

  // Closed during its pass, the window started for a batch cancels the pass,
  // records nothing and ends the program's loop with exit code 1.
  void aBatchPassClosedBeforeItsEndEndsWithExitCodeOne() {
    QTemporaryDir folder;
    const ScopedWorkingDirectory here(folder.path().toStdString());
    const char* parameters[] = {"-V"};
    const CommandLine commandLine = ParseCommandLine(parameters);
    MainWindow batchWindow(commandLine);
    batchWindow.StartBatch();
    batchWindow.show();  // as the program shows it
    connect(batchWindow.PassProgressBar, &QProgressBar::valueChanged, this, [&](int done) {
      if (done == 1) batchWindow.close();
    });
    // A guard against a batch that never ends the loop.
    QTimer guard;
    guard.setSingleShot(true);
    connect(&guard, &QTimer::timeout, this, [] { QCoreApplication::exit(-1); });
    guard.start(PassWaitLimitMilliseconds);
    QCOMPARE(QCoreApplication::exec(), 1);
    QVERIFY(batchWindow.ReportLineCount() < ValidateAllCheckCount);
    QVERIFY(QDir(folder.path()).isEmpty());
  }
};

QTEST_MAIN(MainWindowBatchTest)
#include "MainWindowBatchTest.moc"
