// The real window on the offscreen platform, driven through its controls.

#include "AboutUnit.h"
#include "ComparePassPlan.h"
#include "TimedPassPlan.h"
#include "Validation.h"
#include "BuildTexts.h"
#include "CommandLine.h"
#include "FloatingPointFault.h"
#include "KestranoCPUID.h"
#include "MainFormControls.h"
#include "MainUnit.h"
#include "ProcessorDescription.h"
#include "ProcessorPin.h"
#include "ReportPane.h"
#include "ReportText.h"
#include "SelectionLayout.h"
#include "TargetLabel.h"
#include "TextContrast.h"
#include "Variants.h"
#include "WindowScaling.h"
#include "WindowTestSupport.h"
#include "X87.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QLineSeries>
#include <QValueAxis>
#include <QClipboard>
#include <QCloseEvent>
#include <QImage>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <QToolButton>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

namespace {

// Routes the Double variant into an unmasked x87 fault.
long double ARCSIN_CALL FaultingArcSinDouble(double) { return ArcSinVAPDouble(2.0); }

QColor BaseColour(const QWidget* control) { return control->palette().color(QPalette::Base); }

// Answers the next modal box or dialog once it is up; what a message box
// said is kept.
std::shared_ptr<QString> AnswerNextModal(const std::function<void(QWidget*)>& answer) {
  auto said = std::make_shared<QString>();
  // A run may handle events before its box opens: look until one is up.
  auto* poll = new QTimer(qApp);
  QObject::connect(poll, &QTimer::timeout, poll, [poll, answer, said] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr) return;
    if (auto* box = qobject_cast<QMessageBox*>(modal)) *said = box->text();
    poll->stop();
    poll->deleteLater();
    answer(modal);
  });
  poll->start(10);
  return said;
}

// A button's text, a label's or a group's title.
QString CaptionOf(const QWidget* control) {
  if (auto* button = qobject_cast<const QAbstractButton*>(control)) return button->text();
  if (auto* label = qobject_cast<const QLabel*>(control)) return label->text();
  if (auto* group = qobject_cast<const QGroupBox*>(control)) return group->title();
  return {};
}

// What the window places itself: the table's controls and the selection groups' items.
QList<QWidget*> PlacedWidgets(const QWidget& window) {
  QList<QWidget*> placed;
  for (const MainFormControl& control : MainFormControls) {
    auto* widget = window.findChild<QWidget*>(QString::fromLatin1(control.Name));
    placed.append(widget);
    for (QRadioButton* item : widget->findChildren<QRadioButton*>(QString(), Qt::FindDirectChildrenOnly))
      placed.append(item);
  }
  return placed;
}

QString PathOf(const QWidget* control) { return control->parentWidget()->objectName() + '/' + control->objectName(); }

void Accept(QWidget* dialog) { static_cast<QDialog*>(dialog)->accept(); }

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

// Types a file name into the save dialog, then confirms or cancels it.
std::function<void(QWidget*)> ChooseFile(const QString& path, bool confirm) {
  return [path, confirm](QWidget* dialog) {
    dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(path);
    if (confirm)
      static_cast<QDialog*>(dialog)->accept();
    else
      static_cast<QDialog*>(dialog)->reject();
  };
}

}  // namespace

class MainWindowTest : public QObject {
  Q_OBJECT

 private:
  CommandLine noParameters_;
  std::unique_ptr<TAboutForm> about_;
  std::unique_ptr<TMainForm> window_;

 private slots:
  void initTestCase() {
    // The test framework's crash handler took SIGFPE; the tool turns it into errors.
    EstablishToolFloatingPointEnvironment();
    IdentifyProcessor();
    // The user's font is the one the window was designed for: at scale 1.
    QApplication::setFont(TMainForm(noParameters_).DesignedFont());
  }

  void init() {
    about_ = std::make_unique<TAboutForm>();
    window_ = std::make_unique<TMainForm>(noParameters_);
    window_->SetAboutForm(*about_);
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  }

  void cleanup() {
    window_.reset();
    about_.reset();
    ResetCurrentVariants();
  }

  void controlsHaveTheirPlacesAndCaptions_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<QString>("caption");
    for (const MainFormControl& control : MainFormControls)
      QTest::newRow(control.Name) << QString::fromLatin1(control.Name)
                                  << QString::fromLatin1(control.Parent ? control.Parent : "TMainForm")
                                  << GeometryOf(control.Place) << QString::fromLatin1(control.Caption);
  }

  void controlsHaveTheirPlacesAndCaptions() {
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QRect, place);
    QFETCH(QString, caption);
    auto* control = window_->findChild<QWidget*>(name);
    QVERIFY2(control, qPrintable(name));
    QCOMPARE(control->parentWidget()->objectName(), parent);
    if (auto* label = qobject_cast<QLabel*>(control)) {
      // A label grows to its text from its place, as an auto-sized label does.
      QCOMPARE(label->pos(), place.topLeft());
      QVERIFY(label->width() >= place.width() && label->width() >= label->sizeHint().width());
    } else {
      QCOMPARE(control->geometry(), place);
    }
    QCOMPARE(CaptionOf(control), caption);
  }

  // Pinned, so that a slip in the table shows.
  void aFewControlsKeepTheirDesignedPlaces_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<QString>("caption");
    QTest::newRow("panel") << "Panel1" << QRect(0, 0, 905, 41) << "";
    QTest::newRow("Validate All") << "ValidationGroupBox/ValidateAllButton" << QRect(24, 208, 113, 41) << "Validate All";
    QTest::newRow("a label") << "BenchmarkGroupBox/ResultLabel" << QRect(16, 224, 30, 13) << "Result";
    // What follows the number of variants as the selection layout has it,
    // whose rule is pinned below for four items.
    constexpr SelectionLayout selection = SelectionLayoutFor(ArcSinVariantCount);
    constexpr int lastItem = ArcSinVariantCount - 1;
    const QString lastName = QString::fromLatin1(ArcSinVariants[lastItem].Name);
    QTest::newRow("the first group") << "FunctionSelectionSingleRadioGroup"
                                     << QRect(736, 56, 153, selection.GroupHeight) << "Function Selection Single";
    QTest::newRow("the last group") << "FunctionSelectionExtendedRadioGroup"
                                    << QRect(736, selection.GroupTops[2], 153, selection.GroupHeight)
                                    << "Function Selection Extended";
    QTest::newRow("its last item") << "FunctionSelectionExtendedRadioGroup/" + lastName
                                   << QRect(8, SelectionItemTop(lastItem), 140, 20) << lastName;
    QTest::newRow("the chart") << "ErrorChart" << QRect(24, 360, 585, 185 + selection.Growth) << "";
    QTest::newRow("Close") << "CloseBitBtn" << QRect(792, 520 + selection.Growth, 75, 25) << "&Close";
  }

  void aFewControlsKeepTheirDesignedPlaces() {
    QFETCH(QString, path);
    QFETCH(QRect, place);
    QFETCH(QString, caption);
    QWidget* control = window_.get();
    for (const QString& name : path.split('/')) {
      control = control->findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
      QVERIFY2(control, qPrintable(path));
    }
    if (qobject_cast<QLabel*>(control))
      QCOMPARE(control->pos(), place.topLeft());
    else
      QCOMPARE(control->geometry(), place);
    QCOMPARE(CaptionOf(control), caption);
  }

  void noControlOverlapsAnotherInItsParent() {
    const QList<QWidget*> placed = PlacedWidgets(*window_);
    for (qsizetype first = 0; first < placed.size(); ++first)
      for (qsizetype second = first + 1; second < placed.size(); ++second)
        if (placed[first]->parentWidget() == placed[second]->parentWidget())
          QVERIFY2(!placed[first]->geometry().intersects(placed[second]->geometry()),
                   qPrintable(PathOf(placed[first]) + " and " + PathOf(placed[second])));
  }

  // Every item lies inside its selection group, and every control inside
  // its panel, group or the window.
  void everyControlLiesInsideItsParent() {
    for (const QWidget* control : PlacedWidgets(*window_))
      QVERIFY2(control->parentWidget()->rect().contains(control->geometry()), qPrintable(PathOf(control)));
  }

  void noCaptionIsCut() {
    for (const QWidget* control : PlacedWidgets(*window_))
      if (!CaptionOf(control).isEmpty()) QVERIFY2(CaptionFits(*control), qPrintable(PathOf(control)));
  }

  // As designed for four items; each further item lengthens every group by
  // an item's pitch, and what lies below the column moves down by three.
  void selectionLayoutFollowsTheItems_data() {
    QTest::addColumn<int>("items");
    QTest::addColumn<int>("groupHeight");
    QTest::addColumn<QList<int>>("groupTops");
    QTest::addColumn<int>("growth");
    QTest::newRow("1") << 1 << 42 << QList<int>{56, 105, 154} << 0;
    QTest::newRow("4") << 4 << 105 << QList<int>{56, 168, 280} << 0;
    QTest::newRow("5") << 5 << 126 << QList<int>{56, 189, 322} << 63;
    QTest::newRow("8") << 8 << 189 << QList<int>{56, 252, 448} << 252;
  }

  void selectionLayoutFollowsTheItems() {
    QFETCH(int, items);
    QFETCH(int, groupHeight);
    QFETCH(QList<int>, groupTops);
    QFETCH(int, growth);
    const SelectionLayout layout = SelectionLayoutFor(items);
    QCOMPARE(layout.GroupHeight, groupHeight);
    QCOMPARE(QList<int>(layout.GroupTops.begin(), layout.GroupTops.end()), groupTops);
    QCOMPARE(layout.Growth, growth);
  }

  void everyItemLiesInItsGroupInTheTablesOrder() {
    for (QGroupBox* group : {window_->FunctionSelectionSingleRadioGroup, window_->FunctionSelectionDoubleRadioGroup,
                             window_->FunctionSelectionExtendedRadioGroup}) {
      const QList<QRadioButton*> items = group->findChildren<QRadioButton*>();
      QCOMPARE(items.size(), ArcSinVariantCount);
      for (int item = 0; item < ArcSinVariantCount; ++item) {
        const QRadioButton* radio = items[item];
        QCOMPARE(radio->text(), QString::fromLatin1(ArcSinVariants[item].Name));
        QVERIFY2(group->rect().contains(radio->geometry()), ArcSinVariants[item].Name);
        if (item > 0) QVERIFY(radio->geometry().top() > items[item - 1]->geometry().bottom());
      }
    }
    // The column ends above the Close button.
    QVERIFY(window_->FunctionSelectionExtendedRadioGroup->geometry().bottom() < window_->CloseBitBtn->geometry().top());
  }

  void seriesAndDialogCarryTheirNames() {
    // The series belongs to the chart, which is no child widget of the window.
    QCOMPARE(window_->Series1->objectName(), QStringLiteral("Series1"));
    QVERIFY(window_->ErrorChart->chart()->series().contains(window_->Series1));
    QVERIFY(window_->findChild<QFileDialog*>(QStringLiteral("SaveDialog")));
  }

  void chartGoesToTheClipboardAsAPicture() {
    QGuiApplication::clipboard()->clear();
    window_->SetAxisLabelText("Error*1E7");
    window_->SpeedButton1->click();
    const QImage picture = QGuiApplication::clipboard()->image();
    // The chart with its scale label above it, on white.
    const int labelHeight = window_->ChartLeftAxisLabel->height();
    QCOMPARE(picture.size(), window_->ErrorChart->size() + QSize(0, labelHeight));
    QCOMPARE(picture.pixelColor(picture.width() - 1, 0), QColor(Qt::white));
    bool labelDrawn = false;
    for (int y = 0; y < labelHeight && !labelDrawn; ++y)
      for (int x = 0; x < window_->ChartLeftAxisLabel->width() && !labelDrawn; ++x)
        labelDrawn = picture.pixelColor(x, y).lightness() < 128;
    QVERIFY(labelDrawn);
  }

  // A sweep's axis is labelled at both of its ends.
  void theHorizontalAxisIsLabelledAtItsEnds() {
    window_->AddErrorPoint(-1.5707963, 0, ColourRed, "");
    window_->AddErrorPoint(1.5707963, 1, ColourRed, "");
    window_->ChartPoints();
    auto* axis = qobject_cast<QValueAxis*>(window_->ErrorChart->chart()->axes(Qt::Horizontal).front());
    QCOMPARE(axis->tickType(), QValueAxis::TicksFixed);
    QVERIFY(axis->tickCount() >= 3);
    QCOMPARE(axis->min(), -1.5707963);
    QCOMPARE(axis->max(), 1.5707963);
  }

  void batchParametersWithoutAPassLeaveTheWindowOpen_data() {
    QTest::addColumn<QStringList>("parameters");
    QTest::addColumn<bool>("deletes");
    QTest::newRow("file name") << QStringList{QStringLiteral("results.txt")} << false;
    QTest::newRow("-C") << QStringList{QStringLiteral("-C")} << true;
    QTest::newRow("/c") << QStringList{QStringLiteral("/c")} << true;
    QTest::newRow("-cb") << QStringList{QStringLiteral("-cb")} << false;
  }

  void batchParametersWithoutAPassLeaveTheWindowOpen() {
    QFETCH(QStringList, parameters);
    QFETCH(bool, deletes);
    QTemporaryDir folder;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(folder.path());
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
    TMainForm batchWindow(commandLine);
    batchWindow.show();
    QCoreApplication::processEvents();  // the posted batch start
    QCOMPARE(QFile::exists(QString::fromStdString(names.Validation)), !deletes);
    QCOMPARE(QFile::exists(QString::fromStdString(names.Benchmark)), !deletes);
    QCOMPARE(QFile::exists(QString::fromStdString(names.Comparison)), !deletes);
    QVERIFY(QFile::exists(QString::fromStdString(names.Results)));
    QVERIFY(batchWindow.isVisible());
    QCOMPARE(batchWindow.ReportLineCount(), 0);
    QDir::setCurrent(previous);
  }

  void windowIsTheDesignedSizeAndNamesItsHints() {
    QCOMPARE(window_->Scale(), 1.0);
    QCOMPARE(window_->size(), QSize(905, 562 + SelectionLayoutFor(ArcSinVariantCount).Growth));
    QCOMPARE(window_->SpeedButton1->toolTip(), QStringLiteral("Copy Chart To Clipboard as Bitmap"));
    QCOMPARE(window_->ResultEdit->toolTip(), QStringLiteral("Use result to make compiler happy"));
    QCOMPARE(window_->ReportRichEdit->toolTip(), QStringLiteral("RTL version benchmark is not stable"));
    QVERIFY(window_->ReportRichEdit->isReadOnly());
    QVERIFY(!window_->RuntimeEdit->isReadOnly());
    // A stop after every field but the last of the longest lines, Compare All's seven.
    QCOMPARE(window_->ReportRichEdit->document()->defaultTextOption().tabs().size(), 6);
  }

  // Every control the window shows, as assistive tools see it: a name and
  // a description; the icon-only buttons and Compare All with a tooltip.
  void everyControlHasAnAccessibleNameAndDescription() {
    int controls = 0;
    for (QWidget* control : window_->findChildren<QWidget*>()) {
      const bool shown = qobject_cast<QAbstractButton*>(control) || qobject_cast<QLineEdit*>(control) ||
                         qobject_cast<QProgressBar*>(control) || qobject_cast<QGroupBox*>(control) ||
                         qobject_cast<QLabel*>(control) || qobject_cast<ReportPane*>(control) ||
                         qobject_cast<QChartView*>(control) || control->parentWidget() == window_.get();
      if (!shown || control->window() != window_.get()) continue;
      ++controls;
      QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
      QVERIFY2(accessible != nullptr, qPrintable(PathOf(control)));
      QVERIFY2(!accessible->text(QAccessible::Name).trimmed().isEmpty(), qPrintable(PathOf(control)));
      QVERIFY2(!accessible->text(QAccessible::Description).trimmed().isEmpty(), qPrintable(PathOf(control)));
    }
    QVERIFY(controls >= static_cast<int>(std::size(MainFormControls)));
    QCOMPARE(window_->MaxErrorEdit->accessibleName(), QStringLiteral("Max Abs Error"));
    QCOMPARE(window_->CloseBitBtn->accessibleName(), QStringLiteral("Close"));
    for (const QWidget* button :
         {window_->SaveSpeedButton, window_->SpeedButton1, window_->AboutSpeedButton, window_->CompareAllSpeedButton})
      QVERIFY2(!button->toolTip().isEmpty(), qPrintable(button->objectName()));
    QVERIFY(window_->CompareAllSpeedButton->toolTip().contains(QStringLiteral("between-blocks interval")));
  }

  // At the designed size a comparison line's variant, precision, ratio and
  // verdict show without scrolling; the line itself keeps its order.
  void thePaneShowsAComparisonsAnswerWithoutScrolling() {
    const QList<QTextOption::Tab> stops = window_->ReportRichEdit->document()->defaultTextOption().tabs();
    QVERIFY(stops.size() >= 4);
    QVERIFY2(stops[3].position <= window_->ReportRichEdit->viewport()->width(),
             qPrintable(QString::number(stops[3].position) + " > " +
                        QString::number(window_->ReportRichEdit->viewport()->width())));
    const std::string line = ComparisonLine("ArcSin_ZEB_IA32_1", Precision::Single, {1.1, 1.09, 1.11, 1.05, 1.15},
                                            "slower");
    window_->ShowReportLine(line, 0);
    QCOMPARE(window_->ReportLine(0), line);
    QVERIFY(window_->ReportRichEdit->toPlainText().startsWith(
        QStringLiteral("ArcSin_ZEB_IA32_1\tSingle\tRatio : 1.10000\tVerdict : slower\t")));
  }

  // The pane and the chart show that they have the focus.
  void thePaneAndTheChartShowTheFocus() {
    for (QFrame* control : {static_cast<QFrame*>(window_->ReportRichEdit), static_cast<QFrame*>(window_->ErrorChart)}) {
      const int resting = control->frameStyle(), width = control->frameWidth();
      control->setFocus();
      QTRY_VERIFY(control->hasFocus());
      QVERIFY2(control->frameStyle() != resting, qPrintable(control->objectName()));
      QCOMPARE(control->frameWidth(), width);
      window_->CloseBitBtn->setFocus();
      QTRY_COMPARE(control->frameStyle(), resting);
    }
  }

  void titleAndFileNamesHaveTheirFormats() {
    const QString expected = QString::asprintf(
        "Tolmerin for Kestrano Version %s   (%s with %s) (%s : %s)", ProgramVersionText().c_str(),
        CompilerTag().c_str(), CompilerSettingsText().c_str(), TargetNames[ProcessorTarget],
        VendorAndFeaturesText().c_str());
    QCOMPARE(window_->windowTitle(), expected);
    QVERIFY(window_->windowTitle().startsWith(QStringLiteral("Tolmerin for Kestrano Version 2.5.1   (")));
    const std::string label = TargetLabel(ProcessorRecord, ProcessorTarget);
    QCOMPARE(window_->FileNames().Validation, "ArcSin_2.5.1_Validation_" + label + ".txt");
    QCOMPARE(window_->FileNames().Benchmark, "ArcSin_2.5.1_Benchmark_" + label + ".txt");
    QCOMPARE(window_->FileNames().Results, "ArcSin_2.5.1_Results_" + label + ".txt");
    QCOMPARE(window_->FileNames().Comparison, "ArcSin_2.5.1_Comparison_" + label + ".txt");
  }

  void radioGroupsSetThePointers() {
    QVERIFY(ArcSinDoubleFunc == ArcSinRTLDouble);
    auto* vap = window_->FunctionSelectionDoubleRadioGroup->findChild<QRadioButton*>("ArcSin_VAP_IA32_1");
    QTest::mouseClick(vap, Qt::LeftButton);
    QVERIFY(ArcSinDoubleFunc == ArcSinVAPDouble);
    // Clicking the selected item again, or selecting it from code, runs nothing.
    ArcSinDoubleFunc = ArcSinQXDouble;
    QTest::mouseClick(vap, Qt::LeftButton);
    window_->SetSelectedItemIndex(Precision::Double, 2);
    QVERIFY(ArcSinDoubleFunc == ArcSinQXDouble);
    window_->SetSelectedItemIndex(Precision::Double, 0);
    QVERIFY(ArcSinDoubleFunc == ArcSinRTLDouble);
    QVERIFY(ArcSinExtendedFunc == ArcSinRTLExtended);
  }

  void validationRunAppendsThreeLinesAndColoursTheEdit() {
    QSignalSpy finished(window_.get(), &TMainForm::PassFinished);
    QTest::mouseClick(window_->ValidateDoublePrecisionButton, Qt::LeftButton);
    QVERIFY(finished.wait(PassWaitLimitMilliseconds));
    const QStringList lines = window_->ReportRichEdit->toPlainText().split('\n');
    QCOMPARE(lines.size(), 3);
    for (const QString& line : lines) QVERIFY(line.startsWith(QStringLiteral("ArcSin_RTL_IA32_1\tDouble\tPassed\t")));
    QCOMPARE(BaseColour(window_->MaxErrorEdit), QColor(0, 128, 0));
    QCOMPARE(window_->ChartLeftAxisLabel->text(), QStringLiteral("Error*1E15"));
    // The chart shows the round trip's curve.
    QCOMPARE(window_->ChartPoints().size(), 3142);
    QCOMPARE(window_->ReportLineCount(), 3);
  }

  // The newest line in sight as lines come, unless the user scrolled away;
  // every line of a pass within the pane's width.
  void thePaneFollowsNewLinesAndFitsTheLongestLine() {
    QTemporaryDir folder;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(folder.path());
    QVERIFY(ClickAndWaitForPass(*window_, window_->ValidateAllButton));
    QDir::setCurrent(previous);
    QCoreApplication::processEvents();
    QScrollBar* vertical = window_->ReportRichEdit->verticalScrollBar();
    QVERIFY(vertical->maximum() > 0);
    QCOMPARE(vertical->value(), vertical->maximum());
    QCOMPARE(window_->ReportRichEdit->horizontalScrollBar()->maximum(), 0);
    vertical->triggerAction(QAbstractSlider::SliderToMinimum);
    window_->ReportRichEdit->ShowLine("after the user scrolled up", 0);
    QCOMPARE(vertical->value(), 0);
    vertical->triggerAction(QAbstractSlider::SliderToMaximum);
    window_->ReportRichEdit->ShowLine("after the user came back", 0);
    QCOMPARE(vertical->value(), vertical->maximum());
  }

  // While the timed loop runs, the window draws Running on blue and answers
  // what is posted to it; then the runtime on lime.
  void aRunShowsRunningOnBlueWhileTheWindowGoesOnAnswering() {
    const char* parameters[] = {"--passes", "1000"};
    const CommandLine commandLine = ParseCommandLine(parameters);
    TMainForm timing(commandLine);
    timing.show();
    QVERIFY(QTest::qWaitForWindowExposed(&timing));
    const PaintedColours painted(timing.RuntimeEdit);
    timing.SetSelectedItemIndex(Precision::Double, 1);
    ArcSinDoubleFunc = HeldRoutine::ArcSinDouble;
    HeldRoutine::Reset();
    QSignalSpy finished(&timing, &TMainForm::PassFinished);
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
    TMainForm timing(commandLine);
    timing.SetSelectedItemIndex(Precision::Double, 1);
    ArcSinDoubleFunc = HeldRoutine::ArcSinDouble;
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
    const QString previous = QDir::currentPath();
    QDir::setCurrent(folder.path());
    QWindow* window = window_->windowHandle();
    const auto clickThroughTheWindow = [this, window](QWidget* control) {
      QTest::mouseClick(window, Qt::LeftButton, {}, control->mapTo(window_.get(), control->rect().center()));
    };
    auto* lastSingle = window_->FunctionSelectionSingleRadioGroup->findChildren<QRadioButton*>().back();
    bool clicked = false;
    // At the pass's first line, when it has just begun.
    connect(window_->ReportRichEdit, &QPlainTextEdit::textChanged, this, [&] {
      if (std::exchange(clicked, true)) return;
      clickThroughTheWindow(window_->RunSingleButton);
      clickThroughTheWindow(lastSingle);
      clickThroughTheWindow(window_->ValidateAllButton);
    });
    QVERIFY(ClickAndWaitForPass(*window_, window_->ValidateAllButton));
    QDir::setCurrent(previous);
    QVERIFY(clicked);
    QTest::qWait(100);  // what a replay would need to come
    // Every check of every item in the table's order, each as the pass chose it.
    QCOMPARE(window_->ReportLineCount(), ValidateAllCheckCount);
    for (int line = 0; line < ValidateAllCheckCount; ++line) {
      const int item = line / ChecksPerValidationRun % ArcSinVariantCount;
      QVERIFY2(window_->ReportLine(line).starts_with(ArcSinVariants[item].Name), window_->ReportLine(line).c_str());
    }
    // Afterwards a click selects.
    window_->SetSelectedItemIndex(Precision::Single, 0);
    clickThroughTheWindow(lastSingle);
    QCOMPARE(window_->SelectedItemIndex(Precision::Single), ArcSinVariantCount - 1);
  }

  void aLineShownBeforeOthersShowsThereInThePane() {
    window_->ShowReportLine("a\tSingle\t2", 0);
    window_->ShowReportLine("b\tExtended\t1", 1);
    QCOMPARE(window_->ReportRichEdit->toPlainText(), QStringLiteral("b\tExtended\t1\na\tSingle\t2"));
    QCOMPARE(window_->ReportLine(0), std::string("b\tExtended\t1"));
  }

  void saveWritesThePaneWithoutHeaderAndCancelWritesNothing() {
    QTemporaryDir folder;
    window_->ShowReportLine("ArcSin_QX_IA32_1\tDouble\t254", 0);
    window_->ShowReportLine("ArcSin_RTL_IA32_1\tDouble\t250", 0);
    window_->SaveDialog->setOption(QFileDialog::DontUseNativeDialog);
    const QString cancelled = folder.filePath(QStringLiteral("cancelled.txt"));
    // It opens where the result files go, with the Results file's name.
    QString openedIn;
    AnswerNextModal([&](QWidget* dialog) {
      openedIn = static_cast<QFileDialog*>(dialog)->directory().absolutePath();
      ChooseFile(cancelled, false)(dialog);
    });
    window_->SaveSpeedButton->click();
    QVERIFY(!QFile::exists(cancelled));
    QCOMPARE(openedIn,
             QFileInfo(QString::fromLocal8Bit(window_->FileNames().Results.c_str())).absoluteDir().absolutePath());

    // A name typed without an extension gets the text files' one.
    const struct {
      const char* Typed;
      const char* Written;
    } names[] = {{"saved.txt", "saved.txt"}, {"typed", "typed.txt"}, {"report.log", "report.log"}};
    for (const auto& name : names) {
      AnswerNextModal(ChooseFile(folder.filePath(QString::fromLatin1(name.Typed)), true));
      window_->SaveSpeedButton->click();
      QFile file(folder.filePath(QString::fromLatin1(name.Written)));
      QVERIFY2(file.open(QIODevice::ReadOnly), name.Written);
      QCOMPARE(file.readAll(), QByteArray("ArcSin_QX_IA32_1\tDouble\t254\r\nArcSin_RTL_IA32_1\tDouble\t250\r\n"));
    }
  }

  // The error names the file chosen, never a temporary file beside it.
  void aSaveThatFailsNamesTheFileChosen() {
    QTemporaryDir folder;
    window_->ShowReportLine("line", 0);
    window_->SaveDialog->setOption(QFileDialog::DontUseNativeDialog);
    window_->SaveDialog->setOption(QFileDialog::DontConfirmOverwrite);
    // A link is never replaced: the write fails after the dialog.
    const QString chosen = folder.filePath(QStringLiteral("linked.txt"));
    QVERIFY(QFile::link(folder.filePath(QStringLiteral("elsewhere.txt")), chosen));
    std::shared_ptr<QString> shown;
    AnswerNextModal([&shown, chosen](QWidget* dialog) {
      ChooseFile(chosen, true)(dialog);
      shown = AnswerNextModal(Accept);  // the error's box, which opens next
    });
    window_->SaveSpeedButton->click();
    QVERIFY(shown);
    QCOMPARE(*shown, "Cannot replace file \"" + chosen + "\". Is a symbolic link");
  }

  // A fault on the pass's thread is shown as the window's thread finds it,
  // whichever control word that has.
  // An "All" pass shows in the top strip where it is; at its end the strip
  // is as before.
  void anAllPassShowsHowManyOfItsRunsAreMade() {
    QTemporaryDir folder;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(folder.path());
    const char* parameters[] = {"--passes", "1000"};
    const CommandLine commandLine = ParseCommandLine(parameters);
    TMainForm timing(commandLine);
    timing.show();
    QStringList shown;
    connect(timing.PassProgressBar, &QProgressBar::valueChanged, this, [&] {
      if (timing.PassProgressBar->isVisible() && timing.PassCancelButton->isVisible())
        shown.append(timing.PassProgressBar->text());
    });
    QVERIFY(ClickAndWaitForPass(timing, timing.BenchmarkAllButton));
    QDir::setCurrent(previous);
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
    const QString previous = QDir::currentPath();
    QDir::setCurrent(folder.path());
    const char* parameters[] = {"--passes", "1000"};
    const CommandLine commandLine = ParseCommandLine(parameters);
    TMainForm passing(commandLine);
    passing.show();
    QApplication::setActiveWindow(&passing);
    QVERIFY(QTest::qWaitForWindowActive(&passing));
    const QString hint = passing.ReportRichEdit->toolTip();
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
    QDir::setCurrent(previous);
    const int all = benchmark ? BenchmarkAllRunCount : ValidateAllCheckCount;
    QVERIFY(linesAtCancel >= 0);
    QVERIFY(passing.ReportLineCount() >= linesAtCancel && passing.ReportLineCount() < all);
    QVERIFY(QDir(folder.path()).isEmpty());
    // After the hint and the warnings that Benchmark All adds to it.
    const QString cancelledNote = QStringLiteral("\n\nThe last pass was cancelled");
    QVERIFY(passing.ReportRichEdit->toolTip().startsWith(hint));
    QVERIFY(passing.ReportRichEdit->toolTip().contains(cancelledNote));
    QVERIFY(passing.PassStateLabel->toolTip().startsWith(QStringLiteral("The last pass was cancelled")));
    QCOMPARE(start->text(), QString::fromLatin1(ButtonCaption(benchmark ? Button::BenchmarkAll : Button::ValidateAll)));
    QVERIFY(start->isEnabled() && !passing.PassProgressBar->isVisible());
    // The next pass runs to its end and clears the note.
    QDir::setCurrent(folder.path());
    QVERIFY(ClickAndWaitForPass(passing, passing.ValidateDoublePrecisionButton));
    QDir::setCurrent(previous);
    QVERIFY(!passing.ReportRichEdit->toolTip().contains(cancelledNote));
    QVERIFY(!passing.PassStateLabel->toolTip().contains(QStringLiteral("cancelled")));
  }

  // Closed from the window system during a pass, the window stays until the
  // pass has stopped, then closes.
  void closingDuringAPassCancelsItThenCloses() {
    QTemporaryDir folder;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(folder.path());
    bool stayedOpen = false;
    connect(window_->PassProgressBar, &QProgressBar::valueChanged, this, [&](int done) {
      if (done != 1) return;
      QCloseEvent close;
      QCoreApplication::sendEvent(window_->windowHandle(), &close);
      stayedOpen = !close.isAccepted() && window_->isVisible();
    });
    QVERIFY(ClickAndWaitForPass(*window_, window_->ValidateAllButton));
    QDir::setCurrent(previous);
    QVERIFY(stayedOpen);
    QVERIFY(!window_->isVisible());
    QVERIFY(window_->ReportLineCount() < ValidateAllCheckCount);
    QVERIFY(QDir(folder.path()).isEmpty());
  }

  void anErrorInAHandlerIsShownAndTheWindowStays() {
    window_->SetSelectedItemIndex(Precision::Double, 1);
    ArcSinDoubleFunc = FaultingArcSinDouble;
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
    window_->SetSelectedItemIndex(Precision::Double, 0);
    QVERIFY(ClickAndWaitForPass(*window_, window_->ValidateDoublePrecisionButton));
    QCOMPARE(window_->ReportLineCount(), 3);
  }

  void aRunButtonWithRepeatShowsOneLineAndTheWarningsAfterTheHint() {
    const char* parameters[] = {"--repeat", "3", "--passes", "1000"};
    const CommandLine commandLine = ParseCommandLine(parameters);
    TAboutForm about;
    TMainForm repeating(commandLine);
    repeating.SetAboutForm(about);
    repeating.show();
    const QString hint = repeating.ReportRichEdit->toolTip();
    const QSize aboutSize = about.size();
    repeating.SetSelectedItemIndex(Precision::Extended, 3);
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
    const QString warned = repeating.ReportRichEdit->toolTip();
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
    QCOMPARE(repeating.ReportRichEdit->toolTip(), warned);
    QCOMPARE(repeating.ReportLineCount(), 2);
  }

  void benchmarkAllWithRepeatWritesItsDocumentAndPlot() {
    QTemporaryDir folder;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(folder.path());
    const char* parameters[] = {"--repeat", "2", "--passes", "1000", "--json", "pass.json", "--plot", "pass.png"};
    const CommandLine commandLine = ParseCommandLine(parameters);
    TMainForm repeating(commandLine);
    repeating.show();
    QVERIFY(ClickAndWaitForPass(repeating, repeating.BenchmarkAllButton));
    QCOMPARE(repeating.ReportLineCount(), BenchmarkAllRunCount);
    QFile document(QStringLiteral("pass.json"));
    QVERIFY(document.open(QIODevice::ReadOnly));
    const QByteArray text = document.readAll();
    QVERIFY(text.contains("\"program\": \"tolmerin\""));
    QCOMPARE(text.count("\"variant\""), BenchmarkAllRunCount);
    QImage picture(QStringLiteral("pass.png"));
    QCOMPARE(picture.width(), 960);
    QVERIFY(QFile::exists(QString::fromStdString(repeating.FileNames().Benchmark)));
    QDir::setCurrent(previous);
  }

  void compareAllButtonAppendsALinePerVariantAndPrecisionToItsFile() {
    QTemporaryDir folder;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(folder.path());
    const char* parameters[] = {"--passes", "600", "--chunk", "10"};
    const CommandLine commandLine = ParseCommandLine(parameters);
    TMainForm comparing(commandLine);
    comparing.show();
    comparing.SetSelectedItemIndex(Precision::Double, 2);
    QVERIFY(ClickAndWaitForPass(comparing, comparing.CompareAllSpeedButton));
    QCOMPARE(comparing.ReportLineCount(), ComparedItemCount * static_cast<int>(std::size(AllPassPrecisions)));
    QVERIFY(comparing.ReportLine(0).find("\tExtended\tRatio : ") != std::string::npos);
    QCOMPARE(comparing.CompareAllSpeedButton->text(), QStringLiteral("Compare All"));
    // The groups and the pointers stay as the user left them.
    QCOMPARE(comparing.SelectedItemIndex(Precision::Double), 2);
    QVERIFY(ArcSinDoubleFunc == ArcSinVariants[2].Double);
    QVERIFY(QFile::exists(QString::fromStdString(comparing.FileNames().Comparison)));
    QVERIFY(!QFile::exists(QString::fromStdString(comparing.FileNames().Benchmark)));
    // The chart shows the comparison: a category per routine, the floor's band, each routine's interval.
    QChart* shown = comparing.ErrorChart->chart();
    QVERIFY(shown->axes(Qt::Horizontal).size() == 1);
    auto* routines = qobject_cast<QBarCategoryAxis*>(shown->axes(Qt::Horizontal).front());
    QVERIFY(routines != nullptr);
    QCOMPARE(routines->count(), comparing.ReportLineCount());
    QVERIFY(routines->categories().contains(QStringLiteral("RTL S")));
    QVERIFY(routines->categories().contains(QStringLiteral("RTL copy S")));
    const QList<QAbstractSeries*> series = shown->series();
    QVERIFY(std::any_of(series.begin(), series.end(),
                        [](QAbstractSeries* one) { return qobject_cast<QAreaSeries*>(one) != nullptr; }));
    QVERIFY(series.size() > 2 * comparing.ReportLineCount());
    // The next check shows its error curve again.
    QVERIFY(ClickAndWaitForPass(comparing, comparing.ValidateDoublePrecisionButton));
    QCOMPARE(comparing.ErrorChart->chart()->series().size(), 1);
    QCOMPARE(comparing.ChartPoints().size(), 3142);
    QDir::setCurrent(previous);
  }

  // Refused before the pass, with the file named, rather than after it.
  void anOutputThatCannotBeWrittenStopsThePassBeforeItStarts() {
    QTemporaryDir folder;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(folder.path());
    const std::string resultFile = window_->FileNames().Validation;
    const struct {
      std::string JsonFile, Message;
    } cases[] = {
        {resultFile, "--json \"" + resultFile + "\" names a result file of the tool, whose history it would replace"},
        {"missing/pass.json", "Cannot create file \"missing/pass.json\". No such file or directory"},
    };
    for (const auto& row : cases) {
      const char* parameters[] = {"--json", row.JsonFile.c_str()};
      const CommandLine commandLine = ParseCommandLine(parameters);
      TMainForm refusing(commandLine);
      refusing.show();
      const auto shown = AnswerNextModal(Accept);
      QVERIFY(ClickAndWaitForPass(refusing, refusing.ValidateAllButton));
      QCOMPARE(*shown, QString::fromStdString(row.Message));
      QCOMPARE(refusing.ReportLineCount(), 0);
      QVERIFY(!QFile::exists(QString::fromStdString(resultFile)));
    }
    QDir::setCurrent(previous);
  }

  void theTopStripsButtonsAnswerTheirKeys() {
    // Shortcuts reach the active window only.
    QApplication::setActiveWindow(window_.get());
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    QGuiApplication::clipboard()->clear();
    // Through the window system, where the shortcuts are looked up.
    QWindow* window = window_->windowHandle();
    // A button's shortcut clicks it a moment later, as a click would show.
    QTest::keyClick(window, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QTRY_COMPARE(QGuiApplication::clipboard()->image().width(), window_->ErrorChart->width());
    const struct {
      int Key;
      Qt::KeyboardModifiers Modifiers;
      const char* Opened;
    } keys[] = {{Qt::Key_S, Qt::ControlModifier, "SaveDialog"}, {Qt::Key_F1, Qt::NoModifier, "TAboutForm"}};
    for (const auto& key : keys) {
      auto opened = std::make_shared<QString>();
      AnswerNextModal([opened](QWidget* dialog) {
        *opened = dialog->objectName().isEmpty() ? QString::fromLatin1(dialog->metaObject()->className())
                                                 : dialog->objectName();
        static_cast<QDialog*>(dialog)->reject();
      });
      // The dialog before took the window's activation with it.
      QApplication::setActiveWindow(window_.get());
      QTest::keyClick(window, static_cast<Qt::Key>(key.Key), key.Modifiers);
      QTRY_COMPARE(*opened, QString::fromLatin1(key.Opened));
    }
  }

  // Under a dark theme as under a light one, the text of an edit the tool
  // colours stays readable on every colour it takes.
  void colouredEditsKeepReadableTextUnderADarkTheme() {
    const QPalette saved = QApplication::palette();
    QPalette dark = saved;
    for (const auto role : {QPalette::Window, QPalette::Base, QPalette::ToolTipBase, QPalette::Button})
      dark.setColor(role, QColor(30, 30, 30));
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ToolTipText, QPalette::ButtonText})
      dark.setColor(role, QColor(220, 220, 220));
    QApplication::setPalette(dark);
    {
      TMainForm themed(noParameters_);
      for (const Edit edit : {Edit::MaxError, Edit::Runtime})
        for (const Colour colour : {ColourBlue, ColourGreen, ColourRed, ColourLime}) {
          themed.SetEditColour(edit, colour);
          QLineEdit* control = edit == Edit::MaxError ? themed.MaxErrorEdit : themed.RuntimeEdit;
          const QColor text = control->palette().color(QPalette::Text);
          const Colour shown{static_cast<std::uint8_t>(text.red()), static_cast<std::uint8_t>(text.green()),
                             static_cast<std::uint8_t>(text.blue())};
          QVERIFY(ContrastRatio(shown, colour) >= 4.5);
        }
    }
    QApplication::setPalette(saved);
  }

  // A larger font of the user's makes the window and the About box larger
  // by as much, as far as the screen has room; every caption shows whole.
  void aLargerFontScalesTheWindowAsFarAsTheScreenHasRoom_data() {
    QTest::addColumn<double>("points");
    QTest::newRow("12 points") << 12.0;
    QTest::newRow("20 points, more than the screen has room for") << 20.0;
  }

  void aLargerFontScalesTheWindowAsFarAsTheScreenHasRoom() {
    QFETCH(double, points);
    const QFont designed = QApplication::font();
    QFont users = designed;
    users.setPointSizeF(points);
    QApplication::setFont(users);
    TAboutForm about;
    TMainForm scaled(noParameters_);
    scaled.SetAboutForm(about);
    QApplication::setFont(designed);
    const double ratio = points / designed.pointSizeF();
    QVERIFY(scaled.Scale() > 1 && scaled.Scale() <= ratio);
    if (scaled.Scale() == ratio) QCOMPARE(scaled.font().pointSizeF(), points);
    QCOMPARE(scaled.size(), QSize(ScaledLength(ClientWidth, scaled.Scale()), ScaledLength(ClientHeight, scaled.Scale())));
    CentreOnScreen(scaled);
    scaled.show();
    QVERIFY(QTest::qWaitForWindowExposed(&scaled));
    QVERIFY(scaled.screen()->availableGeometry().contains(scaled.frameGeometry()));
    const QList<QWidget*> placed = PlacedWidgets(scaled);
    for (const QWidget* control : placed) {
      QVERIFY2(control->parentWidget()->rect().contains(control->geometry()), qPrintable(PathOf(control)));
      if (!CaptionOf(control).isEmpty()) QVERIFY2(CaptionFits(*control), qPrintable(PathOf(control)));
    }
    for (qsizetype first = 0; first < placed.size(); ++first)
      for (qsizetype second = first + 1; second < placed.size(); ++second)
        if (placed[first]->parentWidget() == placed[second]->parentWidget())
          QVERIFY2(!placed[first]->geometry().intersects(placed[second]->geometry()),
                   qPrintable(PathOf(placed[first]) + " and " + PathOf(placed[second])));
    QVERIFY(about.width() > 227 && about.height() > 213);
    for (const QLabel* label : {about.ProductName, about.Version, about.Compiler})
      QVERIFY2(label->width() >= label->sizeHint().width() || label->wordWrap(), qPrintable(label->objectName()));
  }

  // Placed as the program places it: inside the screen's available area,
  // frame and all, with every caption whole. Run on a 1600 by 1000 screen
  // at QT_SCALE_FACTOR=2 too, where the designed window is too large.
  void theWindowFitsItsScreen() {
    CentreOnScreen(*window_);
    QTRY_VERIFY(window_->screen()->availableGeometry().contains(window_->frameGeometry()));
    QVERIFY(window_->Scale() <= 1);
    for (const QWidget* control : PlacedWidgets(*window_))
      if (!CaptionOf(control).isEmpty()) QVERIFY2(CaptionFits(*control), qPrintable(PathOf(control)));
  }

  void aboutBoxIsModalWithItsTexts() {
    QCOMPARE(about_->windowTitle(), QStringLiteral("About"));
    // As designed, and taller by what the tool does, its licence and copyright.
    QCOMPARE(about_->width(), 227);
    QVERIFY(about_->height() > 213);
    QVERIFY(about_->PurposeAndLicence->text().contains(QStringLiteral("arcsine")));
    QVERIFY(about_->PurposeAndLicence->text().contains(QStringLiteral("MIT License")));
    QVERIFY(about_->PurposeAndLicence->text().contains(QStringLiteral("Copyright (c) 2026")));
    QVERIFY(about_->OKButton->geometry().top() > about_->PurposeAndLicence->geometry().bottom());
    QVERIFY(about_->OKButton->isDefault());
    QVERIFY(about_->Version->text().contains(QStringLiteral("2.5.1")));
    AnswerNextModal(Accept);
    window_->AboutSpeedButton->click();
    QVERIFY(!about_->isVisible());
  }
};

QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
