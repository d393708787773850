// The real window on the offscreen platform: the names of its result files,
// the report saved where the user chooses, and a pass's appended result
// file, JSON document and plot, refused before the pass when they cannot be
// written.

#include "BuildTexts.h"
#include "CommandLine.h"
#include "ComparePassPlan.h"
#include "FileTestSupport.h"
#include "KestranoCPUID.h"
#include "MainUnit.h"
#include "MainWindowTestCase.h"
#include "ProcessorDescription.h"
#include "TargetLabel.h"
#include "TimedPassPlan.h"
#include "Variants.h"
#include "WindowTestSupport.h"

#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <memory>
#include <string>

namespace {

// Types a file name into the save dialog, then confirms or cancels it.
std::function<void(QWidget*)> ChooseFile(const QString& path, bool confirm) {
  // The returned handler runs later, once the dialog is open, so it holds its own copies of the
  // path and the choice.
  return [path, confirm](QWidget* dialog) {
    // fileNameEdit is the name field inside Qt's own file dialog. The lookup finds nothing in a
    // native one, so callers set DontUseNativeDialog first.
    dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(path);
    // QFileDialog makes accept() protected. Called through QDialog it is public, and still reaches
    // the file dialog's override.
    if (confirm)
      static_cast<QDialog*>(dialog)->accept();
    else
      static_cast<QDialog*>(dialog)->reject();
  };
}

}  // namespace

// Each private slot is a test that QTest runs. Tests needing command line options build a window
// of their own; the others use the inherited window_ and count on its report pane being empty at
// the start.
class MainWindowFilesTest : public MainWindowTestCase {
  Q_OBJECT

 private slots:
  void titleAndFileNamesHaveTheirFormats() {
    const QString expected = QString::asprintf(
        "Tolmerin for Kestrano Version %s   (%s with %s) (%s : %s)", ProgramVersionText().c_str(),
        CompilerTag().c_str(), CompilerSettingsText().c_str(), TargetNames[ProcessorTarget],
        VendorAndFeaturesText().c_str());
    QCOMPARE(window_->windowTitle(), expected);
    // The text above takes its version from ProgramVersionText and would follow a wrong one, so
    // the version is also pinned here as a literal.
    QVERIFY(window_->windowTitle().startsWith(QStringLiteral("Tolmerin for Kestrano Version 2.5.1   (")));
    const std::string label = TargetLabel(ProcessorRecord, ProcessorTarget);
    QCOMPARE(window_->FileNames().Validation, "ArcSin_2.5.1_Validation_" + label + ".txt");
    QCOMPARE(window_->FileNames().Benchmark, "ArcSin_2.5.1_Benchmark_" + label + ".txt");
    QCOMPARE(window_->FileNames().Results, "ArcSin_2.5.1_Results_" + label + ".txt");
    QCOMPARE(window_->FileNames().Comparison, "ArcSin_2.5.1_Comparison_" + label + ".txt");
  }

  void saveWritesThePaneWithoutHeaderAndCancelWritesNothing() {
    QTemporaryDir folder;
    // With 0 as second argument a line goes below those already shown, so the saved file must have
    // these two in this order.
    window_->Face().ShowReportLine("ArcSin_QX_IA32_1\tDouble\t254", 0);
    window_->Face().ShowReportLine("ArcSin_RTL_IA32_1\tDouble\t250", 0);
    window_->SaveDialog->setOption(QFileDialog::DontUseNativeDialog);
    const QString cancelled = folder.filePath(QStringLiteral("cancelled.txt"));
    // It opens where the result files go, with the Results file's name.
    QString openedIn;
    // The answer is set up before the click, because click() returns only when the dialog has
    // closed.
    AnswerNextModal([&](QWidget* dialog) {
      openedIn = static_cast<QFileDialog*>(dialog)->directory().absolutePath();
      ChooseFile(cancelled, false)(dialog);
    });
    window_->SaveButton->click();
    QVERIFY(!QFile::exists(cancelled));
    // The result names carry no folder, so absoluteDir() resolves them against the working
    // directory.
    QCOMPARE(openedIn,
             QFileInfo(QString::fromLocal8Bit(window_->FileNames().Results.c_str())).absoluteDir().absolutePath());

    // A name typed without an extension gets the text files' one.
    const struct {
      // Typed goes into the dialog, Written is the file that must then exist: "typed" becomes
      // "typed.txt", while "report.log" keeps its own extension.
      const char* Typed;
      const char* Written;
    } names[] = {{"saved.txt", "saved.txt"}, {"typed", "typed.txt"}, {"report.log", "report.log"}};
    for (const auto& name : names) {
      AnswerNextModal(ChooseFile(folder.filePath(QString::fromLatin1(name.Typed)), true));
      window_->SaveButton->click();
      QFile file(folder.filePath(QString::fromLatin1(name.Written)));
      QVERIFY2(file.open(QIODevice::ReadOnly), name.Written);
      // The file is read without text translation, so the comparison sees the real line ends: CR
      // LF after every line, the last included.
      QCOMPARE(file.readAll(), QByteArray("ArcSin_QX_IA32_1\tDouble\t254\r\nArcSin_RTL_IA32_1\tDouble\t250\r\n"));
    }
  }

  // The error names the file chosen, never a temporary file beside it.
  void aSaveThatFailsNamesTheFileChosen() {
    QTemporaryDir folder;
    window_->Face().ShowReportLine("line", 0);
    window_->SaveDialog->setOption(QFileDialog::DontUseNativeDialog);
    // An overwrite question would be one more modal box and could use up the answer meant for the
    // error.
    window_->SaveDialog->setOption(QFileDialog::DontConfirmOverwrite);
    // A link is never replaced: the write fails after the dialog.
    const QString chosen = folder.filePath(QStringLiteral("linked.txt"));
    // The link's target is never created, so the link points at nothing.
    QVERIFY(QFile::link(folder.filePath(QStringLiteral("elsewhere.txt")), chosen));
    std::shared_ptr<QString> shown;
    // One click opens two modal boxes in turn. The second answer is set up from within the first,
    // since set up earlier it could be spent on the save dialog. Until then shown is null, which
    // the check after the click relies on.
    AnswerNextModal([&shown, chosen](QWidget* dialog) {
      ChooseFile(chosen, true)(dialog);
      shown = AnswerNextModal(Accept);  // the error's box, which opens next
    });
    window_->SaveButton->click();
    QVERIFY(shown);
    QCOMPARE(*shown, "Cannot replace file \"" + chosen + "\". Is a symbolic link");
  }

  void benchmarkAllWithRepeatWritesItsDocumentAndPlot() {
    QTemporaryDir folder;
    // The relative names below, and the window's result files, land in the temporary folder.
    // Declared after folder, this object is destroyed before the folder is removed.
    const ScopedWorkingDirectory here(folder.path().toStdString());
    const char* parameters[] = {"--repeat", "2", "--passes", "1000", "--json", "pass.json", "--plot", "pass.png"};
    const CommandLine commandLine = ParseCommandLine(parameters);
    MainWindow repeating(commandLine);
    repeating.show();
    QVERIFY(ClickAndWaitForPass(repeating, repeating.BenchmarkAllButton));
    // Two measurements per run still give one line per run, not two.
    QCOMPARE(repeating.ReportLineCount(), BenchmarkAllRunCount);
    QFile document(QStringLiteral("pass.json"));
    QVERIFY(document.open(QIODevice::ReadOnly));
    const QByteArray text = document.readAll();
    QVERIFY(text.contains("\"program\": \"tolmerin\""));
    QCOMPARE(text.count("\"variant\""), BenchmarkAllRunCount);
    // An image that is missing or cannot be read has width 0, so the width check covers both.
    QImage picture(QStringLiteral("pass.png"));
    QCOMPARE(picture.width(), 960);
    QVERIFY(QFile::exists(QString::fromStdString(repeating.FileNames().Benchmark)));
  }

  void compareAllButtonAppendsALinePerVariantAndPrecisionToItsFile() {
    QTemporaryDir folder;
    const ScopedWorkingDirectory here(folder.path().toStdString());
    const char* parameters[] = {"--passes", "600", "--chunk", "10"};
    const CommandLine commandLine = ParseCommandLine(parameters);
    MainWindow comparing(commandLine);
    comparing.show();
    comparing.Face().ShowSelectedVariant(Precision::Double, 2);
    // Noted after the selection and before the pass, to be compared when the pass has ended.
    const auto pointer = ArcSinDoubleFunc;
    QVERIFY(ClickAndWaitForPass(comparing, comparing.CompareAllButton));
    QCOMPARE(comparing.ReportLineCount(), ComparedItemCount * static_cast<int>(std::size(AllPassPrecisions)));
    QVERIFY(comparing.ReportLine(0).find("\tExtended\tRatio : ") != std::string::npos);
    QCOMPARE(comparing.CompareAllButton->text(), QStringLiteral("Compare All"));
    // The groups and the pointers stay as the user left them.
    QCOMPARE(comparing.Face().SelectedVariant(Precision::Double), 2);
    QVERIFY(ArcSinDoubleFunc == pointer);
    QVERIFY(QFile::exists(QString::fromStdString(comparing.FileNames().Comparison)));
    // A comparison appends to its own file and leaves no benchmark file behind.
    QVERIFY(!QFile::exists(QString::fromStdString(comparing.FileNames().Benchmark)));
    // The chart shows the comparison: a category per routine, the floor's band, each routine's interval.
    QChart* shown = comparing.ChartView->chart();
    // The size is checked first, because front() on an empty list is undefined.
    QVERIFY(shown->axes(Qt::Horizontal).size() == 1);
    auto* routines = qobject_cast<QBarCategoryAxis*>(shown->axes(Qt::Horizontal).front());
    QVERIFY(routines != nullptr);
    // The axis refuses a category it already has, so equal counts also show that no two routines
    // share a label.
    QCOMPARE(routines->count(), comparing.ReportLineCount());
    QVERIFY(routines->categories().contains(QStringLiteral("RTL S")));
    QVERIFY(routines->categories().contains(QStringLiteral("RTL copy S")));
    const QList<QAbstractSeries*> series = shown->series();
    QVERIFY(std::any_of(series.begin(), series.end(),
                        [](QAbstractSeries* one) { return qobject_cast<QAreaSeries*>(one) != nullptr; }));
    // More than two series for each line: 10 lines would need at least 21.
    QVERIFY(series.size() > 2 * comparing.ReportLineCount());
    // The next check shows its error curve again.
    QVERIFY(ClickAndWaitForPass(comparing, comparing.ValidateDoublePrecisionButton));
    // The chart is asked for anew, as the view may hold another one than shown by now.
    QCOMPARE(comparing.ChartView->chart()->series().size(), 1);
    QCOMPARE(comparing.Face().ChartPoints().size(), 3142);
  }

  // Refused before the pass, with the file named, rather than after it.
  void anOutputThatCannotBeWrittenStopsThePassBeforeItStarts() {
    QTemporaryDir folder;
    const ScopedWorkingDirectory here(folder.path().toStdString());
    const std::string resultFile = window_->FileNames().Validation;
    // A result file's name with another label than this machine's: it must be recognised by its
    // form, not by matching this window's own names.
    const std::string otherMachines = "ArcSin_2.5.1_Comparison_Dothan.txt";
    WriteBytes(otherMachines, "history");
    const struct {
      std::string JsonFile, Message;
    } cases[] = {
        {resultFile, "--json \"" + resultFile + "\" names a result file of the tool, whose history it would replace"},
        {otherMachines,
         "--json \"" + otherMachines + "\" names a result file of the tool, whose history it would replace"},
        {"missing/pass.json", "Cannot create file \"missing/pass.json\". No such file or directory"},
    };
    for (const auto& row : cases) {
      // The pointer stays valid for the whole round, because row refers to the string inside
      // cases.
      const char* parameters[] = {"--json", row.JsonFile.c_str()};
      const CommandLine commandLine = ParseCommandLine(parameters);
      MainWindow refusing(commandLine);
      refusing.show();
      const auto shown = AnswerNextModal(Accept);
      // A refused pass must still report its end, or this wait would fail.
      QVERIFY(ClickAndWaitForPass(refusing, refusing.ValidateAllButton));
      QCOMPARE(*shown, QString::fromStdString(row.Message));
      QCOMPARE(refusing.ReportLineCount(), 0);
      // In the first case this is the JSON file's own name, in the others the file to which the
      // checks would have been appended. Neither may appear.
      QVERIFY(!QFile::exists(QString::fromStdString(resultFile)));
    }
    // Still the bytes written before the loop: the refusal neither emptied nor replaced the file.
    QCOMPARE(ReadBytes(otherMachines), std::string("history"));
  }
};

// Supplies main() with the QApplication that widgets need. The moc file is included below because
// the Q_OBJECT class is declared in this source file, not in a header.
QTEST_MAIN(MainWindowFilesTest)
#include "MainWindowFilesTest.moc"
