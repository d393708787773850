/*
 * Builds the tool's window in code and serves as the display of the checks and timed runs, which
 * get the form itself and set its edits, captions, curve points and report lines. The work buttons
 * run their action inside Guarded, so an exception becomes a message instead of leaving through
 * the event loop. Curve points are gathered and drawn at most once per frame, and report lines are
 * kept in a list beside the text pane. With command line parameters a posted event starts the
 * batch, which clears files if asked, presses the chosen pass button and then ends the program.
 */
#include "MainUnit.h"

#include "AboutUnit.h"
#include "BenchmarkAll.h"
#include "BuildTexts.h"
#include "CommandLine.h"
#include "ExecutableFile.h"
#include "KestranoCPUID.h"
#include "NoiseWarnings.h"
#include "PassJson.h"
#include "PassOutputs.h"
#include "PassPlot.h"
#include "ProcessorPin.h"
#include "ProgramIcon.h"
#include "ProcessorDescription.h"
#include "ResultFiles.h"
#include "SelectionLayout.h"
#include "SystemDescription.h"
#include "TimedRun.h"
#include "Validation.h"
#include "Variants.h"

#include <QApplication>
#include <QButtonGroup>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QTextBlock>
#include <QTextCursor>
#include <QToolButton>
#include <QValueAxis>

#include <iostream>

namespace {

constexpr int ClientWidth = 905;
// Growth is added alike to the window's height, the chart's height and the top of the Close
// button, so chart and button keep a common lower edge: 360 + 185 and 520 + 25 are both 545 before
// it.
constexpr SelectionLayout Selection = SelectionLayoutFor(ArcSinVariantCount);
constexpr int ClientHeight = 562 + Selection.Growth;
// Paint at most once per display frame while a check or a run goes on.
constexpr int MillisecondsPerFrame = 16;
constexpr double PointsPerInch = 72;
constexpr double ReportTabStopsInPoints[] = {100, 150};

const char* const DesignCaption = "Tolmerin for Kestrano Version ";

QColor ToQColor(Colour colour) { return QColor(colour.Red, colour.Green, colour.Blue); }

// The length is passed along because a string_view need not end in a null character. ToText is the
// way back, in the same local encoding.
QString FromText(std::string_view text) { return QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size())); }

std::string ToText(const QString& text) { return text.toLocal8Bit().toStdString(); }

// The position is relative to the control's parent, which also owns the control. The pointer comes
// back with its own type, so creating, naming and placing fit in one assignment.
template <typename Control>
Control* Place(Control* control, const char* name, int left, int top, int width, int height) {
  control->setObjectName(name);
  control->setGeometry(left, top, width, height);
  return control;
}

QFont CaptionFont() {
  QFont font(QStringLiteral("Serif"));
  font.setStyleHint(QFont::Serif);
  font.setBold(true);
  font.setPixelSize(13);
  return font;
}

// Background and text both in the hint colours; the checks and runs colour
// the background, which makes the text readable against it.
void UseHintColours(QWidget* control, QPalette::ColorRole textRole) {
  QPalette palette = control->palette();
  palette.setColor(QPalette::Base, palette.color(QPalette::ToolTipBase));
  // With ToolTipBase as textRole the text has the background's colour and stays hidden until
  // SetEditColour changes the background. The report pane passes ToolTipText and is readable from
  // the start.
  palette.setColor(QPalette::Text, palette.color(textRole));
  control->setPalette(palette);
}

// Labels grow to their text from their top-left corner, never below the
// designed size.
void GrowToText(QLabel* label) {
  const QSize needed = label->sizeHint();
  label->resize(std::max(label->width(), needed.width()), std::max(label->height(), needed.height()));
}

// On the offscreen platform nobody can see or close a dialog, so in a batch ReportError leaves it
// out and relies on standard error and the exit code.
bool Headless() { return QGuiApplication::platformName() == QLatin1String("offscreen"); }

// The nearest sans serif to the design's 8 points at which no caption of
// the window is cut.
void FitFontToCaptions(QWidget& window) {
  QFont font(QStringLiteral("Sans Serif"));
  font.setStyleHint(QFont::SansSerif);
  // Tries 8, 7.5, 7, 6.5 and 6 points and stops at the first size where each captioned button is
  // wide enough; if none fits, the window keeps 6. The window's font passes down to its children,
  // so their size hints answer for the size just set. The buttons must exist by now and must not
  // yet have fonts of their own.
  for (double points = 8; points >= 6; points -= 0.5) {
    font.setPointSizeF(points);
    window.setFont(font);
    bool fits = true;
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
      if (button->text().isEmpty()) continue;
      const int needed = button->sizeHint().width();
      if (needed > button->width()) fits = false;
    }
    if (fits) return;
  }
}

}  // namespace

// BuildControls has to come first: FormCreate clears the edits, sets the pane's tab stops and
// extends the title that it made.
TMainForm::TMainForm(const CommandLine& commandLine) : commandLine_(commandLine) {
  BuildControls();
  FormCreate();
}

TMainForm::~TMainForm() { FormDestroy(); }

// Creates the controls, then settles the fonts, then connects the handlers. With the connections
// last, nothing done while building can start a check, a run or a change of variant. The controls
// belong to their Qt parents, so they are not deleted by hand.
void TMainForm::BuildControls() {
  setObjectName(QStringLiteral("TMainForm"));
  setFixedSize(ClientWidth, ClientHeight);
  setWindowTitle(QString::fromLatin1(DesignCaption) + QString::fromStdString(ProgramVersionText()));
  setWindowIcon(ProgramIcon());

  Panel1 = Place(new QFrame(this), "Panel1", 0, 0, ClientWidth, 41);
  Panel1->setFrameShape(QFrame::StyledPanel);
  auto speedButton = [this](const char* name, int left, QStyle::StandardPixmap picture, const QString& theme) {
    auto* button = Place(new QToolButton(Panel1), name, left, 8, 23, 22);
    // The style's own picture stands in when the icon theme has none of that name.
    button->setIcon(QIcon::fromTheme(theme, style()->standardIcon(picture)));
    button->setAutoRaise(true);
    return button;
  };
  SaveSpeedButton = speedButton("SaveSpeedButton", 16, QStyle::SP_DialogSaveButton, QStringLiteral("document-save"));
  SpeedButton1 = speedButton("SpeedButton1", 48, QStyle::SP_FileDialogContentsView, QStringLiteral("edit-copy"));
  SpeedButton1->setToolTip(QStringLiteral("Copy Chart To Clipboard as Bitmap"));
  AboutSpeedButton = speedButton("AboutSpeedButton", 80, QStyle::SP_MessageBoxInformation, QStringLiteral("help-about"));

  ValidationGroupBox = Place(new QGroupBox(QStringLiteral("Validation"), this), "ValidationGroupBox", 16, 56, 161, 273);
  ErrorLabel = Place(new QLabel(QStringLiteral("Max Abs Error"), ValidationGroupBox), "ErrorLabel", 24, 32, 66, 13);
  MaxErrorEdit = Place(new QLineEdit(ValidationGroupBox), "MaxErrorEdit", 24, 48, 121, 21);
  MaxErrorEdit->setReadOnly(true);
  UseHintColours(MaxErrorEdit, QPalette::ToolTipBase);
  auto button = [](QWidget* parent, const char* name, const char* caption, int left, int top, int width, int height) {
    return Place(new QPushButton(QString::fromLatin1(caption), parent), name, left, top, width, height);
  };
  ValidateSinglePrecisionButton =
      button(ValidationGroupBox, "ValidateSinglePrecisionButton", "Run Single Precision", 24, 80, 113, 33);
  ValidateDoublePrecisionButton =
      button(ValidationGroupBox, "ValidateDoublePrecisionButton", "Run Double Precision", 24, 120, 113, 33);
  ValidateExtendedPrecisionButton =
      button(ValidationGroupBox, "ValidateExtendedPrecisionButton", "Run Ext Precision", 24, 160, 113, 33);
  ValidateAllButton = button(ValidationGroupBox, "ValidateAllButton", ButtonCaption(Button::ValidateAll), 24, 208, 113, 41);

  BenchmarkGroupBox = Place(new QGroupBox(QStringLiteral("Benchmark"), this), "BenchmarkGroupBox", 192, 56, 161, 273);
  RuntimeEdit = Place(new QLineEdit(BenchmarkGroupBox), "RuntimeEdit", 16, 64, 121, 21);
  UseHintColours(RuntimeEdit, QPalette::ToolTipBase);
  RunSingleButton = button(BenchmarkGroupBox, "RunSingleButton", "Run Single", 24, 120, 97, 25);
  RunDoubleButton = button(BenchmarkGroupBox, "RunDoubleButton", "Run Double", 24, 152, 97, 25);
  RunExtendedButton = button(BenchmarkGroupBox, "RunExtendedButton", "Run Extended", 24, 184, 97, 25);
  ResultLabel = Place(new QLabel(QStringLiteral("Result"), BenchmarkGroupBox), "ResultLabel", 16, 224, 30, 13);
  ResultEdit = Place(new QLineEdit(BenchmarkGroupBox), "ResultEdit", 16, 240, 121, 21);
  ResultEdit->setReadOnly(true);
  ResultEdit->setToolTip(QStringLiteral("Use result to make compiler happy"));
  UseHintColours(ResultEdit, QPalette::ToolTipBase);

  Label1 = Place(new QLabel(QStringLiteral("Benchmark Results"), this), "Label1", 368, 48, 123, 16);
  ReportRichEdit = Place(new QPlainTextEdit(this), "ReportRichEdit", 368, 64, 361, 265);
  ReportRichEdit->setReadOnly(true);
  ReportRichEdit->setLineWrapMode(QPlainTextEdit::NoWrap);
  ReportRichEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  ReportRichEdit->setToolTip(QStringLiteral("RTL version benchmark is not stable"));
  UseHintColours(ReportRichEdit, QPalette::ToolTipText);

  // These two arrays, and selectionHandlers further down, are indexed by the numeric value of a
  // Precision, so their order must follow that enumeration.
  const char* groupNames[] = {"FunctionSelectionSingleRadioGroup", "FunctionSelectionDoubleRadioGroup",
                              "FunctionSelectionExtendedRadioGroup"};
  QGroupBox** groups[] = {&FunctionSelectionSingleRadioGroup, &FunctionSelectionDoubleRadioGroup,
                          &FunctionSelectionExtendedRadioGroup};
  for (Precision precision : AllPassPrecisions) {
    const auto slot = static_cast<std::size_t>(precision);
    auto* group = Place(new QGroupBox(QStringLiteral("Function Selection ") + PrecisionWord(precision), this),
                        groupNames[slot], 736, Selection.GroupTops[slot], 153, Selection.GroupHeight);
    auto* buttons = new QButtonGroup(group);
    for (int item = 0; item < ArcSinVariantCount; ++item) {
      auto* radio = Place(new QRadioButton(QString::fromLatin1(ArcSinVariants[item].Name), group),
                          ArcSinVariants[item].Name, 8, SelectionItemTop(item), 140, 20);
      // The id is the variant's index in ArcSinVariants. SelectedItemIndex reads it back as the
      // checked id, and the selection handlers pass it to SelectArcSinVariant.
      buttons->addButton(radio, item);
    }
    // Item 0 is selected while the window is built, which runs no handler.
    buttons->button(0)->setChecked(true);
    *groups[slot] = group;
    selectionButtons_[slot] = buttons;
  }

  ChartLeftAxisLabel = Place(new QLabel(this), "ChartLeftAxisLabel", 24, 344, 26, 13);
  BenchmarkAllButton = button(this, "BenchmarkAllButton", ButtonCaption(Button::BenchmarkAll), 624, 344, 89, 41);

  chart_ = new QChart();
  chart_->legend()->hide();
  chart_->setPlotAreaBackgroundBrush(Qt::white);
  chart_->setPlotAreaBackgroundVisible(true);
  chart_->setBackgroundRoundness(0);
  chart_->setMargins(QMargins(4, 4, 4, 4));
  Series1 = new QLineSeries(chart_);
  Series1->setObjectName(QStringLiteral("Series1"));
  Series1->setColor(ToQColor(ColourRed));
  Series1->setPointsVisible(false);
  // The series and both axes must belong to the chart before attachAxis can join them.
  chart_->addSeries(Series1);
  axisX_ = new QValueAxis(chart_);
  axisY_ = new QValueAxis(chart_);
  chart_->addAxis(axisX_, Qt::AlignBottom);
  chart_->addAxis(axisY_, Qt::AlignLeft);
  Series1->attachAxis(axisX_);
  Series1->attachAxis(axisY_);
  // The view takes ownership of chart_, which was created without a parent.
  ErrorChart = Place(new QChartView(chart_, this), "ErrorChart", 24, 360, 585, 185 + Selection.Growth);
  ErrorChart->setRenderHint(QPainter::Antialiasing, false);

  CloseBitBtn = button(this, "CloseBitBtn", "&Close", 792, 520 + Selection.Growth, 75, 25);
  CloseBitBtn->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));

  SaveDialog = new QFileDialog(this);
  SaveDialog->setObjectName(QStringLiteral("SaveDialog"));
  SaveDialog->setAcceptMode(QFileDialog::AcceptSave);
  SaveDialog->setOption(QFileDialog::ReadOnly, false);
  SaveDialog->setSizeGripEnabled(true);

  FitFontToCaptions(*this);
  // The two group captions and the pane's heading in their own font; what
  // the groups hold keeps the window's.
  Label1->setFont(CaptionFont());
  // Every attribute set, so that nothing of the bold caption font is inherited.
  QFont plain = font();
  plain.setBold(false);
  plain.setItalic(false);
  for (QGroupBox* group : {ValidationGroupBox, BenchmarkGroupBox}) {
    group->setFont(CaptionFont());
    // The group's bold font would otherwise pass down to the controls inside it.
    for (QWidget* inner : group->findChildren<QWidget*>()) inner->setFont(plain);
  }
  QFont larger = plain;
  larger.setPixelSize(13);
  // Has to follow the loop above, which would put the plain font back on this button.
  ValidateAllButton->setFont(larger);
  // Measured last, since the labels have their final fonts only now.
  for (QLabel* label : findChildren<QLabel*>()) GrowToText(label);

  connect(SaveSpeedButton, &QToolButton::clicked, this, &TMainForm::SaveSpeedButtonClick);
  connect(SpeedButton1, &QToolButton::clicked, this, &TMainForm::SpeedButton1Click);
  connect(AboutSpeedButton, &QToolButton::clicked, this, &TMainForm::AboutSpeedButtonClick);
  connect(ValidateSinglePrecisionButton, &QPushButton::clicked, this, &TMainForm::ValidateSinglePrecisionButtonClick);
  connect(ValidateDoublePrecisionButton, &QPushButton::clicked, this, &TMainForm::ValidateDoublePrecisionButtonClick);
  connect(ValidateExtendedPrecisionButton, &QPushButton::clicked, this,
          &TMainForm::ValidateExtendedPrecisionButtonClick);
  connect(ValidateAllButton, &QPushButton::clicked, this, &TMainForm::ValidateAllButtonClick);
  connect(RunSingleButton, &QPushButton::clicked, this, &TMainForm::RunSingleButtonClick);
  connect(RunDoubleButton, &QPushButton::clicked, this, &TMainForm::RunDoubleButtonClick);
  connect(RunExtendedButton, &QPushButton::clicked, this, &TMainForm::RunExtendedButtonClick);
  connect(BenchmarkAllButton, &QPushButton::clicked, this, &TMainForm::BenchmarkAllButtonClick);
  connect(CloseBitBtn, &QPushButton::clicked, this, &QWidget::close);
  void (TMainForm::*selectionHandlers[])() = {&TMainForm::FunctionSelectionSingleRadioGroupClick,
                                             &TMainForm::FunctionSelectionDoubleRadioGroupClick,
                                             &TMainForm::FunctionSelectionExtendedRadioGroupClick};
  for (std::size_t slot = 0; slot < selectionButtons_.size(); ++slot) {
    // A newly checked item, by a click or from code: the group's selection changed.
    connect(selectionButtons_[slot], &QButtonGroup::idToggled, this,
            [this, handler = selectionHandlers[slot]](int, bool checked) {
              // Moving the selection toggles two buttons, the old one off and the new one on. Only
              // the second reaches the handler, so it runs once per change, and not at all when
              // the last item is merely unchecked.
              if (checked) (this->*handler)();
            });
  }
}

void TMainForm::FormCreate() {
  ResetCurrentVariants();
  for (QLineEdit* edit : {RuntimeEdit, ResultEdit, MaxErrorEdit}) edit->clear();
  ChartLeftAxisLabel->clear();

  ReportRichEdit->clear();
  reportLines_.clear();
  QTextOption option = ReportRichEdit->document()->defaultTextOption();
  QList<QTextOption::Tab> stops;
  // Qt takes tab stops in pixels. At 96 dots per inch the factor is 96 / 72, so the stops at 100
  // and 150 points fall at about 133 and 200 pixels.
  const double pixelsPerPoint = ReportRichEdit->logicalDpiX() / PointsPerInch;
  for (double points : ReportTabStopsInPoints) stops.append(QTextOption::Tab(points * pixelsPerPoint, QTextOption::LeftTab));
  option.setTabs(stops);
  ReportRichEdit->document()->setDefaultTextOption(option);

  // Extends the title that BuildControls set, so a second call would add the same details again.
  // The temporary strings live until asprintf returns, as long as their pointers are needed.
  setWindowTitle(QString::asprintf("%s   (%s with %s) (%s : %s)", windowTitle().toLocal8Bit().constData(),
                                   CompilerTag().c_str(), CompilerSettingsText().c_str(),
                                   TargetNames[ProcessorTarget], VendorAndFeaturesText().c_str()));
  resultFiles_ = ResultFileSession{MachineResultFileNames(), {}};
  // Posted rather than called, because this runs inside the constructor: QCoreApplication::exit
  // has no effect before the event loop has started, and the batch needs a finished window.
  if (commandLine_.HasParameters) QCoreApplication::postEvent(this, new QEvent(QEvent::Type(BatchStartMessage)));
}

void TMainForm::FormDestroy() { resultFiles_.ResultFileLines.clear(); }

bool TMainForm::event(QEvent* event) {
  // The batch runs to its end inside this call; returning true then marks the event as handled.
  if (event->type() == QEvent::Type(BatchStartMessage)) {
    HandleBatchStart();
    return true;
  }
  return QWidget::event(event);
}

void TMainForm::HandleBatchStart() {
  QPushButton* pass = nullptr;
  if (commandLine_.BenchmarkAll)
    pass = BenchmarkAllButton;
  else if (commandLine_.ValidateAll)
    pass = ValidateAllButton;
  // A pass after files that could not be deleted would mix old and new.
  inBatch_ = pass != nullptr;
  // inBatch_ is already set here, so with a pass to follow a failed deletion goes to standard
  // error and sets batchFailed_, which stops the pass below. With -C alone the failure is shown as
  // in interactive use.
  if (commandLine_.ClearResultFiles) Guarded([this] { ClearResultFiles(resultFiles_.Names); });
  if (pass == nullptr) return;  // the window stays open for interactive use
  if (batchFailed_) {
    QCoreApplication::exit(1);
    return;
  }
  show();
  // Paint the window fully; input that waits goes to a disabled window.
  setEnabled(false);
  // Delivers the waiting events while the window is disabled, so an early key or click is dropped
  // and cannot start another action. The window must be enabled again before click(), which does
  // nothing on a disabled button.
  QCoreApplication::processEvents();
  setEnabled(true);
  // click() runs the connected handler directly and returns when the pass is over. Guarded has by
  // then turned an exception into batchFailed_, so the exit code is known on the next line.
  pass->click();
  QCoreApplication::exit(batchFailed_ ? 1 : 0);
}

void TMainForm::ShowNoiseWarningsOnce() {
  if (noiseWarningsShown_) return;
  // Set before the readings are taken, so they are tried once per window even if that attempt
  // throws.
  noiseWarningsShown_ = true;
  noiseWarnings_ = NoiseWarnings(ReadNoiseReadings(commandLine_.Timing.Pin.has_value()));
  // Stands before the return for an empty list, so a batch gets its timing notices even without a
  // noise warning.
  if (inBatch_) WriteTimingNotices(std::cerr, noiseWarnings_, commandLine_.Timing);
  if (noiseWarnings_.empty()) return;
  QString hint = ReportRichEdit->toolTip();
  for (const std::string& warning : noiseWarnings_) hint += QStringLiteral("\n\n") + FromText(warning);
  ReportRichEdit->setToolTip(hint);
  if (aboutForm_) aboutForm_->ShowNoiseWarnings(noiseWarnings_);
}

void TMainForm::RunTimed(Precision precision) {
  ShowNoiseWarningsOnce();
  // Lives until the function is left, also when a run throws. The noise warnings are dealt with
  // before it, outside its scope.
  const ScopedProcessorPin pin(commandLine_.Timing.Pin);
  RunSelectedBenchmarkRepeatedly(*this, precision, commandLine_.Timing);
}

// Checks the outputs before the pass, so that a bad file name does not cost a long run, and writes
// the JSON document and then the plot after it. If the pass throws, neither is written; if the
// JSON document fails, the plot is not reached. noiseWarnings must stay a reference, as the pass
// itself may fill that list.
void TMainForm::RunRecordedPass(const char* passName, const std::string& resultFile,
                                const std::vector<std::string>& noiseWarnings, const std::function<void()>& pass) {
  CheckPassOutputs({resultFile, commandLine_.JsonFile, commandLine_.PlotFile}, resultFiles_.Names);
  if (commandLine_.JsonFile.empty() && commandLine_.PlotFile.empty()) {
    pass();
    return;
  }
  PassRecorder recorder;
  {
    // The inner block ends the observation before the record is read, so what is written below is
    // the finished pass and nothing later.
    const ScopedPassObserver observing(recorder);
    pass();
  }
  if (!commandLine_.JsonFile.empty())
    WritePassJson(commandLine_.JsonFile,
                  {"tolmerin", passName, commandLine_.Timing, SystemDescriptionFields(), noiseWarnings},
                  recorder.Record());
  if (!commandLine_.PlotFile.empty()) WritePassPlot(recorder.Record(), commandLine_.PlotFile);
}

// An exception must not travel through Qt's event handling, so button actions are wrapped in this.
// The window goes on after the message, and what the action had changed before it failed stays
// changed.
void TMainForm::Guarded(const std::function<void()>& action) {
  try {
    action();
  } catch (const std::exception& error) {
    ReportError(error.what());
  }
}

void TMainForm::ReportError(const std::string& message) {
  if (inBatch_) {
    // Unattended: say it where a script sees it, and do not wait forever.
    std::cerr << "tolmerin: " << message << '\n';
    if (!Headless()) QMessageBox::critical(this, QCoreApplication::applicationName(), FromText(message));
    // Read by HandleBatchStart, where it keeps a pass from starting after a failed clearing and
    // makes the exit code 1.
    batchFailed_ = true;
    return;
  }
  QMessageBox::critical(this, QCoreApplication::applicationName(), FromText(message));
}

QButtonGroup* TMainForm::SelectionButtons(Precision group) const {
  return selectionButtons_[static_cast<std::size_t>(group)];
}

QLineEdit* TMainForm::EditFor(Edit edit) const {
  switch (edit) {
    case Edit::Runtime: return RuntimeEdit;
    case Edit::Result: return ResultEdit;
    case Edit::MaxError: break;
  }
  return MaxErrorEdit;
}

QPushButton* TMainForm::ButtonFor(Button button) const {
  return button == Button::ValidateAll ? ValidateAllButton : BenchmarkAllButton;
}

void TMainForm::SetEditText(Edit edit, std::string_view text) { EditFor(edit)->setText(FromText(text)); }

void TMainForm::SetEditColour(Edit edit, Colour colour) {
  QLineEdit* control = EditFor(edit);
  QPalette palette = control->palette();
  palette.setColor(QPalette::Base, ToQColor(colour));
  control->setPalette(palette);
}

void TMainForm::SetAxisLabelText(std::string_view text) {
  ChartLeftAxisLabel->setText(FromText(text));
  // The label was laid out 26 pixels wide; a longer text would be cut without this.
  GrowToText(ChartLeftAxisLabel);
}

// Forgetting anyPoint_ makes the next point start new extremes, so the old curve's range does not
// widen the axes of the new one. The axes themselves keep their range until points are next
// flushed.
void TMainForm::ClearErrorSeries() {
  chartPoints_.clear();
  pendingPoints_ = 0;
  Series1->clear();
  anyPoint_ = false;
}

// Only gathers the point and the extremes; drawing is left to FlushPendingPoints. The first point
// after a clear sets all four extremes, so a curve from 0.5 to 1 is not stretched to 0 by a
// starting value.
void TMainForm::AddErrorPoint(double x, double y, Colour, std::string_view) {
  // Every point of the curve is red, the series' own colour, without a label.
  chartPoints_.append(QPointF(x, y));
  ++pendingPoints_;
  if (!anyPoint_) {
    minimumX_ = maximumX_ = x;
    minimumY_ = maximumY_ = y;
    anyPoint_ = true;
  }
  minimumX_ = std::min(minimumX_, x);
  maximumX_ = std::max(maximumX_, x);
  minimumY_ = std::min(minimumY_, y);
  maximumY_ = std::max(maximumY_, y);
}

void TMainForm::FlushPendingPoints() {
  // Nothing was added since the last replacement, so the drawn curve and its axes are current.
  if (pendingPoints_ == 0) return;
  // One replacement per frame: the series redraws once, not once per point.
  Series1->replace(chartPoints_);
  pendingPoints_ = 0;
  // An axis needs some width: a single point at x = 0.5 gives the range 0.5 to 1.5.
  axisX_->setRange(minimumX_, maximumX_ > minimumX_ ? maximumX_ : minimumX_ + 1);
  const double spread = maximumY_ - minimumY_;
  // Leaves 5 % of the spread free below and above: values from 1 to 3 give 0.9 to 3.1. For a flat
  // curve the comparison counts as 1, so a constant 0 gives -1 to 1.
  axisY_->setRange(minimumY_ - spread * 0.05 - (spread == 0), maximumY_ + spread * 0.05 + (spread == 0));
}

void TMainForm::RepaintNow() {
  // The first call finds the timer not yet started and paints. A call less than 16 ms after the
  // last painting returns at once and leaves its points pending, so frequent calls cost the work
  // little.
  if (sinceLastPaint_.isValid() && sinceLastPaint_.elapsed() < MillisecondsPerFrame) return;
  FlushPendingPoints();
  // User input stays queued, so a click made during a pass cannot start a second one inside the
  // first; it is delivered when the event loop next takes input.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  // Started after the events are handled, so the wait counts from the end of the painting and slow
  // painting cannot take up all the time.
  sinceLastPaint_.start();
}

QList<QPointF> TMainForm::ChartPoints() {
  // The series may still lack points that RepaintNow held back since the last frame.
  FlushPendingPoints();
  return Series1->points();
}

int TMainForm::SelectionItemCount(Precision group) const {
  return static_cast<int>(SelectionButtons(group)->buttons().size());
}

std::string TMainForm::SelectionItemCaption(Precision group, int index) const {
  QAbstractButton* item = SelectionButtons(group)->button(index);
  if (item == nullptr) throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
  return ToText(item->text());
}

// Gives -1 when no item is checked.
int TMainForm::SelectedItemIndex(Precision group) const { return SelectionButtons(group)->checkedId(); }

void TMainForm::SetSelectedItemIndex(Precision group, int index) {
  QButtonGroup* buttons = SelectionButtons(group);
  if (index == buttons->checkedId()) return;
  if (index == -1) {
    // Nothing selected: the handler sees no item and changes nothing.
    buttons->setExclusive(false);
    // An exclusive group refuses to uncheck its checked button, hence the switch around this line.
    // checkedButton() is not null, because -1 with nothing checked has already returned above.
    buttons->checkedButton()->setChecked(false);
    buttons->setExclusive(true);
    return;
  }
  QAbstractButton* item = buttons->button(index);
  if (item == nullptr) throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
  item->setChecked(true);  // runs the group's handler through idToggled
}

void TMainForm::SetButtonCaption(Button button, std::string_view caption) { ButtonFor(button)->setText(FromText(caption)); }

int TMainForm::ReportLineCount() const { return static_cast<int>(reportLines_.size()); }

std::string TMainForm::ReportLine(int index) const {
  if (index < 0 || index >= ReportLineCount())
    throw std::out_of_range("Line index out of bounds (" + std::to_string(index) + ")");
  return reportLines_[static_cast<std::size_t>(index)];
}

void TMainForm::ExchangeReportLines(int first, int second) {
  // ReportLine throws for an index out of range, so both indexes are checked before the list or
  // the pane is touched.
  const std::string upper = ReportLine(first), lower = ReportLine(second);
  std::swap(reportLines_[static_cast<std::size_t>(first)], reportLines_[static_cast<std::size_t>(second)]);
  QTextDocument* document = ReportRichEdit->document();
  // The line at first receives the old text of second and the other way round; both texts are
  // copies, so the swap above does not disturb them. A block's number stands for a line's index,
  // which holds only while a report line contains no line break.
  for (auto [index, text] : {std::pair{first, &lower}, std::pair{second, &upper}}) {
    QTextCursor cursor(document->findBlockByNumber(index));
    cursor.select(QTextCursor::BlockUnderCursor);
    // BlockUnderCursor can take in the break before the block as well. Selecting again from the
    // block's start to its end leaves that break alone, so the number of lines does not change.
    cursor.movePosition(QTextCursor::StartOfBlock);
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    cursor.insertText(FromText(*text));
  }
}

// Adds to the list and the pane together, which keeps their line numbers equal for
// ExchangeReportLines. It also draws the points that the frame limit held back, so the curve is
// complete up to this line.
void TMainForm::AppendReportLine(std::string_view line) {
  reportLines_.emplace_back(line);
  ReportRichEdit->appendPlainText(FromText(line));
  FlushPendingPoints();
}

void TMainForm::AboutSpeedButtonClick() {
  Guarded([this] {
    // Without an about window the button does nothing.
    if (aboutForm_) aboutForm_->exec();
  });
}

void TMainForm::SpeedButton1Click() {
  Guarded([this] {
    QPixmap picture(ErrorChart->size());
    picture.fill(Qt::white);
    QPainter painter(&picture);
    ErrorChart->render(&painter);
    // The painter has to finish with the pixmap before the clipboard gets it.
    painter.end();
    QGuiApplication::clipboard()->setPixmap(picture);
  });
}

void TMainForm::NoOfClocksPerRunEditClick() {
  RuntimeEdit->selectAll();
  RuntimeEdit->copy();
}

void TMainForm::SaveSpeedButtonClick() {
  Guarded([this] {
    // The dialog matches patterns in any letter case.
    SaveDialog->setNameFilter(QStringLiteral("Text files (*.txt)"));
    // The dialog opens in the program's own folder, whatever the current directory is, and
    // proposes a result file's name; cancelling it leaves without writing.
    SaveDialog->setDirectory(QFileInfo(QString::fromLocal8Bit(ExecutablePath().c_str())).absolutePath());
    SaveDialog->selectFile(QString::fromLocal8Bit(resultFiles_.Names.Results.c_str()));
    if (SaveDialog->exec() != QDialog::Accepted || SaveDialog->selectedFiles().isEmpty()) return;
    // Saves the kept lines and not the pane's text, so they do not pass through the conversion to
    // QString and back.
    SaveReport(ToText(SaveDialog->selectedFiles().front()), reportLines_);
  });
}

void TMainForm::ValidateSinglePrecisionButtonClick() {
  Guarded([this] { ValidatePrecision(*this, Precision::Single); });
}

void TMainForm::ValidateDoublePrecisionButtonClick() {
  Guarded([this] { ValidatePrecision(*this, Precision::Double); });
}

void TMainForm::ValidateExtendedPrecisionButtonClick() {
  Guarded([this] { ValidatePrecision(*this, Precision::Extended); });
}

void TMainForm::ValidateAllButtonClick() {
  Guarded([this] {
    // ShowNoiseWarningsOnce has no part in this pass, so the list of warnings is passed empty.
    RunRecordedPass("validation", resultFiles_.Names.Validation, {},
                    [this] { ValidateAllAndRecord(*this, resultFiles_); });
  });
}

void TMainForm::RunSingleButtonClick() {
  Guarded([this] { RunTimed(Precision::Single); });
}

void TMainForm::RunDoubleButtonClick() {
  Guarded([this] { RunTimed(Precision::Double); });
}

void TMainForm::RunExtendedButtonClick() {
  Guarded([this] { RunTimed(Precision::Extended); });
}

void TMainForm::BenchmarkAllButtonClick() {
  Guarded([this] {
    // noiseWarnings_ may still be empty when it is passed, but it goes by reference:
    // ShowNoiseWarningsOnce fills it during the pass, before the JSON document is written. A
    // second press reuses the list of the first.
    RunRecordedPass("benchmark", resultFiles_.Names.Benchmark, noiseWarnings_, [this] {
      ShowNoiseWarningsOnce();
      BenchmarkAllAndRecord(*this, resultFiles_, commandLine_.Timing);
    });
  });
}

// Runs for a click and for SetSelectedItemIndex alike, so the variant in use follows the radio
// buttons whichever way they change. The other two precisions work the same way, each with its own
// group.
void TMainForm::FunctionSelectionSingleRadioGroupClick() {
  SelectArcSinVariant(Precision::Single, SelectedItemIndex(Precision::Single));
}

void TMainForm::FunctionSelectionDoubleRadioGroupClick() {
  SelectArcSinVariant(Precision::Double, SelectedItemIndex(Precision::Double));
}

void TMainForm::FunctionSelectionExtendedRadioGroupClick() {
  SelectArcSinVariant(Precision::Extended, SelectedItemIndex(Precision::Extended));
}
