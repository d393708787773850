#include "MainUnit.h"

#include "AboutUnit.h"
#include "ComparisonChart.h"
#include "ComparisonStatistics.h"
#include "ControlTable.h"
#include "ErrorText.h"
#include "FocusOutline.h"
#include "LocalText.h"
#include "MainFormControls.h"
#include "PassPlot.h"
#include "ProgramIcon.h"
#include "ReportPane.h"
#include "ReportText.h"
#include "ScaledStyle.h"
#include "TextContrast.h"
#include "Validation.h"
#include "Variants.h"
#include "WindowPlatforms.h"
#include "WindowScale.h"
#include "WindowScaling.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <QToolButton>
#include <QAbstractAxis>
#include <QValueAxis>

#include <algorithm>
#include <iostream>
#include <utility>

namespace {

// Paint at most once per display frame while a check or a run goes on.
constexpr int MillisecondsPerFrame = 16;

QColor ToQColor(Colour colour) { return QColor(colour.Red, colour.Green, colour.Blue); }

// A line of every variant in every precision with either verdict, and
// comparison lines a tenth faster and slower with each verdict: the texts
// the report's columns hold before its figures.
std::vector<std::string> WidestReportLines() {
  std::vector<std::string> lines;
  for (const ArcSinVariant& variant : ArcSinVariants)
    for (const Precision precision : AllPassPrecisions)
      for (const bool passed : {true, false}) lines.push_back(ValidationLine(variant.Name, precision, passed, 0));
  for (const double ratio : {0.88888, 1.11111})
    for (const ComparisonVerdict verdict :
         {ComparisonVerdict::Reference, ComparisonVerdict::IdenticalCode, ComparisonVerdict::Faster,
          ComparisonVerdict::Slower, ComparisonVerdict::NotResolved})
      lines.push_back(ComparisonLine(BaselineVariant.Name, Precision::Extended, {ratio, ratio, ratio, ratio, ratio},
                                     ComparisonVerdictText(verdict)));
  return lines;
}

// Intervals of an axis: as many as the chart's height shows readably.
constexpr int MostAxisTicks = 4;

// The horizontal axis labelled at both ends, the sweep's and the round
// trip's inputs, and between them at equal steps, with zero in the middle
// of a range about it.
constexpr int HorizontalAxisTicks = 5;

void ShowHorizontalAxisRange(QValueAxis& axis, AxisRange range) {
  axis.setTickType(QValueAxis::TicksFixed);
  axis.setRange(range.Minimum, range.Maximum);
  axis.setTickCount(HorizontalAxisTicks);
  axis.setLabelFormat(QStringLiteral("%.3g"));
}

void ShowAxisRange(QValueAxis& axis, AxisRange range) {
  // A fixed count of ticks while the range and the interval change: the old
  // interval over the new range could mean millions of ticks.
  axis.setTickType(QValueAxis::TicksFixed);
  axis.setRange(range.Minimum, range.Maximum);
  const AxisTicks ticks = RoundTicks(range, MostAxisTicks);
  axis.setTickAnchor(0);
  axis.setTickInterval(ticks.Interval);
  axis.setLabelFormat(QStringLiteral("%.") + QString::number(ticks.Decimals) + QStringLiteral("f"));
  axis.setTickType(QValueAxis::TicksDynamic);
}

// As designed, in pixels.
constexpr int CaptionFontPixels = 13;

QFont CaptionFont(double scale) {
  QFont font(QStringLiteral("Serif"));
  font.setStyleHint(QFont::Serif);
  font.setBold(true);
  font.setPixelSize(ScaledLength(CaptionFontPixels, scale));
  return font;
}

// Labels grow to their text from their top-left corner, never below the
// designed size.
void GrowToText(QLabel* label) {
  const QSize needed = label->sizeHint();
  label->resize(std::max(label->width(), needed.width()), std::max(label->height(), needed.height()));
}

}  // namespace

MainWindow::MainWindow(const CommandLine& commandLine) : commandLine_(commandLine) {
  session_.Listen(passEndSignal_);
  BuildControls();
  Initialise();
}

void MainWindow::SetAboutForm(TAboutForm& aboutForm) {
  aboutForm_ = &aboutForm;
  aboutForm.FollowScale(scale_, font());
}

QFont MainWindow::DesignedFont() const {
  QFont designed = font();
  designed.setPointSizeF(designedPoints_);
  return designed;
}

MainWindow::~MainWindow() {
  // A pass still running reaches this window until it has ended; the About
  // box may already be gone.
  aboutForm_ = nullptr;
  batch_.reset();
  session_.Stop();
  ShowErrorChart();  // the view owns the chart it shows
}

void MainWindow::BuildControls() {
  setObjectName(QStringLiteral("TMainForm"));
  ShowAtDesignedSize({ClientWidth, ClientHeight});
  setWindowIcon(ProgramIcon());

  BuildChart();
  for (std::size_t row = 0; row < std::size(MainWindowControls); ++row) {
    const MainWindowControl& control = MainWindowControls[row];
    QWidget* created = CreateControl(*this, control, MainWindowWidgets[row].Member, chart_);
    // A group's items follow it, and so follow it in the Tab order.
    if (control.SelectionGroup)
      selectionButtons_[static_cast<std::size_t>(*control.SelectionGroup)] =
          AddVariantItems(*qobject_cast<QGroupBox*>(created));
  }
  const struct {
    QAbstractButton* Control;
    const char* Theme;
    QStyle::StandardPixmap Fallback;
  } icons[] = {
      {SaveButton, "document-save", QStyle::SP_DialogSaveButton},
      {ChartCopyButton, "edit-copy", QStyle::SP_FileDialogContentsView},
      {AboutButton, "help-about", QStyle::SP_MessageBoxInformation},
  };
  for (const auto& icon : icons)
    icon.Control->setIcon(QIcon::fromTheme(QString::fromLatin1(icon.Theme), style()->standardIcon(icon.Fallback)));
  CloseButton->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
  DescribeControls(*this);
  for (QFrame* shown : {static_cast<QFrame*>(ReportPaneView), static_cast<QFrame*>(ChartView)})
    new FocusOutline(*shown);
  PassCancelButton->hide();
  MaxErrorEdit->setReadOnly(true);
  ResultEdit->setReadOnly(true);

  SaveDialog = new QFileDialog(this);
  SaveDialog->setObjectName(QStringLiteral("SaveDialog"));
  SaveDialog->setAcceptMode(QFileDialog::AcceptSave);
  SaveDialog->setOption(QFileDialog::ReadOnly, false);
  SaveDialog->setSizeGripEnabled(true);
  SaveDialog->setDefaultSuffix(QStringLiteral("txt"));

  ChooseFonts();
  ConnectControls();
}

void MainWindow::ChooseFonts() {
  // The design's font as this system has it: the user's family, shrunk
  // from the design's size until the captions fit the designed places. A
  // larger font of the user's makes the window larger by as much.
  designedPoints_ = FitFontToCaptions(*this, DesignedFontPoints);
  scale_ = WindowScale(UserFontPoints() / designedPoints_, {ClientWidth, ClientHeight}, WindowRoom(*screen()));
  if (scale_ != 1) {
    ShowAtDesignedSize({ScaledLength(ClientWidth, scale_), ScaledLength(ClientHeight, scale_)});
    PlaceControls(*this, scale_);
    UseScaledStyle();
    // Places are whole pixels and text is hinted: a caption may need a little less.
    FitFontToCaptions(*this, designedPoints_ * scale_);
  }
  // The two group captions and the pane's heading in their own font; what
  // the groups hold keeps the window's.
  ReportHeading->setFont(CaptionFont(scale_));
  // Every attribute set, so that nothing of the bold caption font is inherited.
  QFont plain = font();
  plain.setBold(false);
  plain.setItalic(false);
  for (QGroupBox* group : {ValidationGroupBox, BenchmarkGroupBox}) {
    group->setFont(CaptionFont(scale_));
    for (QWidget* inner : group->findChildren<QWidget*>()) inner->setFont(plain);
  }
  QFont larger = plain;
  larger.setPixelSize(ScaledLength(CaptionFontPixels, scale_));
  ValidateAllButton->setFont(larger);
  for (QLabel* label : findChildren<QLabel*>()) GrowToText(label);
  ReportPaneView->AlignFieldsOf(WidestReportLines());
  // The chart's labels in the window's font, at its scale as the captions are.
  for (QValueAxis* axis : {axisX_, axisY_}) axis->setLabelsFont(font());
}

void MainWindow::UseScaledStyle() {
  // Made after the controls, and their child, so that it outlives them.
  auto* scaled = new ScaledStyle(scale_);
  scaled->setParent(this);
  setStyle(scaled);
  for (QWidget* control : findChildren<QWidget*>())
    if (!control->isWindow()) control->setStyle(scaled);
}

void MainWindow::ShowAtDesignedSize(QSize designed) {
  // No smaller than designed; larger as the user or the window manager asks.
  setMinimumSize(designed);
  resize(designed);
}

void MainWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const QSize extraRoom = size() - minimumSize();
  if (extraRoom == placedForExtraRoom_) return;
  placedForExtraRoom_ = extraRoom;
  PlaceControls(*this, scale_, extraRoom);
  FitPassState();  // cut to the line's new width before the labels grow to their text
  for (QLabel* label : findChildren<QLabel*>()) GrowToText(label);
}

void MainWindow::BuildChart() {
  chart_ = new QChart();
  chart_->legend()->hide();
  chart_->setPlotAreaBackgroundBrush(Qt::white);
  chart_->setPlotAreaBackgroundVisible(true);
  chart_->setBackgroundRoundness(0);
  chart_->setMargins(QMargins(4, 4, 4, 4));
  ErrorSeries = new QLineSeries(chart_);
  ErrorSeries->setObjectName(QStringLiteral("Series1"));
  ErrorSeries->setColor(ToQColor(ColourRed));
  ErrorSeries->setPointsVisible(false);
  chart_->addSeries(ErrorSeries);
  axisX_ = new QValueAxis(chart_);
  axisY_ = new QValueAxis(chart_);
  chart_->addAxis(axisX_, Qt::AlignBottom);
  chart_->addAxis(axisY_, Qt::AlignLeft);
  ErrorSeries->attachAxis(axisX_);
  ErrorSeries->attachAxis(axisY_);
}

void MainWindow::ConnectControls() {
  const struct {
    QAbstractButton* Control;
    void (MainWindow::*Handler)();
  } clicks[] = {
      {SaveButton, &MainWindow::SaveButtonClick},
      {CompareAllButton, &MainWindow::CompareAllButtonClick},
      {ChartCopyButton, &MainWindow::ChartCopyButtonClick},
      {AboutButton, &MainWindow::AboutButtonClick},
      {ValidateSinglePrecisionButton, &MainWindow::ValidateSinglePrecisionButtonClick},
      {ValidateDoublePrecisionButton, &MainWindow::ValidateDoublePrecisionButtonClick},
      {ValidateExtendedPrecisionButton, &MainWindow::ValidateExtendedPrecisionButtonClick},
      {ValidateAllButton, &MainWindow::ValidateAllButtonClick},
      {RunSingleButton, &MainWindow::RunSingleButtonClick},
      {RunDoubleButton, &MainWindow::RunDoubleButtonClick},
      {RunExtendedButton, &MainWindow::RunExtendedButtonClick},
      {BenchmarkAllButton, &MainWindow::BenchmarkAllButtonClick},
  };
  for (const auto& click : clicks) connect(click.Control, &QAbstractButton::clicked, this, click.Handler);
  connect(CloseButton, &QPushButton::clicked, this, &QWidget::close);
  connect(PassCancelButton, &QPushButton::clicked, this, &MainWindow::CancelPass);
  connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &MainWindow::CancelPass);
  // The top strip's buttons from the keyboard, beside the captions' accelerators.
  const struct {
    QAbstractButton* Control;
    QKeySequence Keys;
  } shortcuts[] = {
      {SaveButton, QKeySequence::Save},
      {ChartCopyButton, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C)},
      {AboutButton, QKeySequence(Qt::Key_F1)},
  };
  for (const auto& shortcut : shortcuts) shortcut.Control->setShortcut(shortcut.Keys);
}

void MainWindow::Initialise() {
  for (QLineEdit* edit : {RuntimeEdit, ResultEdit, MaxErrorEdit}) edit->clear();
  ChartScaleLabel->clear();
  ReportPaneView->ClearLines();
  setWindowTitle(FromText(MainWindowTitle()));
}

void MainWindow::StartBatch() {
  const bool showsErrorBoxes = QGuiApplication::platformName().toStdString() != OffscreenPlatform;
  batch_ = std::make_unique<WindowBatch>(
      session_, *this, commandLine_,
      WindowBatch::Ending{showsErrorBoxes, [](int exitCode) { QCoreApplication::exit(exitCode); }}, std::cerr);
}

void MainWindow::Post(std::function<void()> operation) {
  QMetaObject::invokeMethod(this, std::move(operation), Qt::QueuedConnection);
}

void MainWindow::ServeUntil(const std::function<bool()>& done) {
  while (!done()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::ExcludeUserInputEvents);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (session_.CloseRequested())
    QWidget::closeEvent(event);
  else
    event->ignore();  // closed at the pass's end
}

void MainWindow::ShowPassState(std::string_view text) {
  passState_ = FromText(text);
  FitPassState();
}

void MainWindow::FitPassState() {
  PassStateLabel->setText(
      PassStateLabel->fontMetrics().elidedText(passState_, Qt::ElideRight, PassStateLabel->width()));
  PassStateLabel->setToolTip(passState_);
}

void MainWindow::ShowPaneHint(std::string_view hint) { ReportPaneView->setToolTip(FromText(hint)); }

void MainWindow::ShowNoiseWarnings(const std::vector<std::string>& warnings) {
  if (aboutForm_) aboutForm_->ShowNoiseWarnings(warnings);
}

void MainWindow::ShowErrorBox(std::string_view message) {
  QMessageBox::critical(this, QString::fromLatin1(ErrorBoxTitle), FromText(message));
}

void MainWindow::WritePlot(const PassRecord& record, const std::string& fileName) { WritePassPlot(record, fileName); }

void MainWindow::ShowProgress(std::string_view caption, int done, int total) {
  PassProgressBar->show();
  PassCancelButton->show();
  PassProgressBar->setFormat(FromText(caption) + QStringLiteral(": %v of %m"));
  PassProgressBar->setRange(0, total);
  PassProgressBar->setValue(done);
}

void MainWindow::HideProgress() {
  PassProgressBar->hide();
  PassProgressBar->reset();
  PassCancelButton->hide();
  PassCancelButton->setEnabled(true);
}

void MainWindow::ShowCancelHeard() { PassCancelButton->setEnabled(false); }

void MainWindow::EnableWorkControls(bool enabled) {
  // A disabled control gives its focus to the next; it gets it back at the end.
  if (!enabled) focusBeforePass_ = focusWidget();
  for (const MainWindowControl& control : MainWindowControls)
    if (DisabledDuringAPass(control)) findChild<QWidget*>(QString::fromLatin1(control.Name))->setEnabled(enabled);
  if (enabled && focusBeforePass_) focusBeforePass_->setFocus();
}

QButtonGroup* MainWindow::SelectionButtons(Precision group) const {
  return selectionButtons_[static_cast<std::size_t>(group)];
}

QLineEdit* MainWindow::EditFor(Edit edit) const {
  switch (edit) {
    case Edit::Runtime: return RuntimeEdit;
    case Edit::Result: return ResultEdit;
    case Edit::MaxError: break;
  }
  return MaxErrorEdit;
}

QAbstractButton* MainWindow::ButtonFor(Button button) const {
  switch (button) {
    case Button::ValidateAll: return ValidateAllButton;
    case Button::BenchmarkAll: return BenchmarkAllButton;
    case Button::CompareAll: break;
  }
  return CompareAllButton;
}

void MainWindow::SetEditText(Edit edit, std::string_view text) {
  QLineEdit* control = EditFor(edit);
  const QString shown = FromText(text);
  if (control->text() == shown) return;
  control->setText(shown);
}

void MainWindow::SetEditColour(Edit edit, Colour colour) {
  QLineEdit* control = EditFor(edit);
  QPalette palette = control->palette();
  if (palette.color(QPalette::Base) == ToQColor(colour)) return;
  palette.setColor(QPalette::Base, ToQColor(colour));
  // Whatever the theme's text colour: on green, "0" in a dark theme's
  // light grey would all but vanish.
  palette.setColor(QPalette::Text, ToQColor(ReadableTextColour(colour)));
  control->setPalette(palette);
}

void MainWindow::SetAxisLabelText(std::string_view text) {
  ChartScaleLabel->setText(FromText(text));
  GrowToText(ChartScaleLabel);
}

void MainWindow::ShowComparisonChart(const std::vector<ComparisonOutcome>& comparisons) {
  if (comparisons.empty()) return;
  QChart* comparison = CompareAllChart(comparisons);
  comparison->setTitle(QString());  // the pane's lines say what it shows
  // In the window's font, which fits a routine's label under each of the
  // many categories; the legend below, where it takes no category's width.
  for (QAbstractAxis* axis : comparison->axes()) {
    axis->setLabelsFont(font());
    axis->setTitleFont(font());
  }
  comparison->legend()->setFont(font());
  comparison->legend()->setAlignment(Qt::AlignBottom);
  ShowErrorChart();
  // The view takes the comparison and gives the error chart back, which
  // this window keeps until the next check.
  ChartView->setChart(comparison);
  comparisonChart_ = comparison;
  ChartScaleLabel->clear();
}

void MainWindow::ShowErrorChart() {
  if (comparisonChart_ == nullptr) return;
  ChartView->setChart(chart_);
  delete std::exchange(comparisonChart_, nullptr);
}

void MainWindow::ClearErrorSeries() {
  ShowErrorChart();
  chartPoints_.clear();
  pendingPoints_ = 0;
  ErrorSeries->clear();
  chartExtent_.Clear();
}

void MainWindow::AddErrorPoint(double x, double y) {
  // Every point of the curve is red, the series' own colour, without a label.
  chartPoints_.append(QPointF(x, y));
  ++pendingPoints_;
  chartExtent_.Include(x, y);
}

void MainWindow::FlushPendingPoints() {
  if (pendingPoints_ == 0) return;
  // One replacement per frame: the series redraws once, not once per point.
  ErrorSeries->replace(chartPoints_);
  pendingPoints_ = 0;
  ShowHorizontalAxisRange(*axisX_, chartExtent_.HorizontalAxis());
  ShowAxisRange(*axisY_, chartExtent_.VerticalAxis());
}

void MainWindow::RepaintNow() {
  // The pass runs on a thread of its own: the event loop draws whatever
  // changed. A sweep asks after every point, and its points are handed to
  // the chart at most once a frame.
  if (sinceLastPaint_.isValid() && sinceLastPaint_.elapsed() < MillisecondsPerFrame) return;
  FlushPendingPoints();
  sinceLastPaint_.start();
}

QList<QPointF> MainWindow::ChartPoints() {
  FlushPendingPoints();
  return ErrorSeries->points();
}

int MainWindow::SelectedVariant(Precision group) const { return SelectionButtons(group)->checkedId(); }

void MainWindow::ShowSelectedVariant(Precision group, int item) {
  QAbstractButton* button = SelectionButtons(group)->button(item);
  if (button == nullptr) throw std::out_of_range("List index out of bounds (" + std::to_string(item) + ")");
  button->setChecked(true);
}

void MainWindow::SetButtonCaption(Button button, std::string_view caption) {
  ButtonFor(button)->setText(FromText(caption));
}

int MainWindow::ReportLineCount() const { return ReportPaneView->LineCount(); }

std::string MainWindow::ReportLine(int index) const { return ReportPaneView->Line(index); }

void MainWindow::ShowReportLine(std::string_view line, int followingLines) {
  ReportPaneView->ShowLine(line, followingLines);
  FlushPendingPoints();
}

void MainWindow::ShowReportInOrder(const std::vector<std::string>& lines) { ReportPaneView->ShowLinesInOrder(lines); }

void MainWindow::AboutButtonClick() {
  session_.Guarded([this] {
    if (aboutForm_) aboutForm_->exec();
  });
}

void MainWindow::ChartCopyButtonClick() {
  session_.Guarded([this] {
    // The scale label above the chart, as the window shows it: a pasted
    // chart keeps the factor its errors are multiplied by.
    const int labelHeight = ChartScaleLabel->height();
    QPixmap picture(ChartView->width(), labelHeight + ChartView->height());
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setFont(ChartScaleLabel->font());
    painter.setPen(Qt::black);
    painter.drawText(QRect(0, 0, picture.width(), labelHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     ChartScaleLabel->text());
    painter.translate(0, labelHeight);
    ChartView->render(&painter);
    painter.end();
    QGuiApplication::clipboard()->setPixmap(picture);
  });
}

void MainWindow::SaveButtonClick() {
  session_.Guarded([this] {
    // The dialog matches patterns in any letter case.
    SaveDialog->setNameFilter(QStringLiteral("Text files (*.txt)"));
    // Where the result files go, not the program's folder, a system one for an installed copy.
    const QFileInfo results(QString::fromLocal8Bit(FileNames().Results.c_str()));
    SaveDialog->setDirectory(results.absolutePath());
    SaveDialog->selectFile(results.fileName());
    if (SaveDialog->exec() != QDialog::Accepted || SaveDialog->selectedFiles().isEmpty()) return;
    SaveReport(ToText(SaveDialog->selectedFiles().front()), ReportPaneView->Lines());
  });
}

void MainWindow::CompareAllButtonClick() {
  session_.Guarded([this] { session_.RunRecordedPass(PassKind::CompareAll); });
}

void MainWindow::ValidateSinglePrecisionButtonClick() { session_.ValidateSelected(Precision::Single); }

void MainWindow::ValidateDoublePrecisionButtonClick() { session_.ValidateSelected(Precision::Double); }

void MainWindow::ValidateExtendedPrecisionButtonClick() { session_.ValidateSelected(Precision::Extended); }

void MainWindow::ValidateAllButtonClick() { session_.RunRecordedPass(PassKind::ValidateAll); }

void MainWindow::RunSingleButtonClick() {
  session_.Guarded([this] { session_.RunSelected(Precision::Single); });
}

void MainWindow::RunDoubleButtonClick() {
  session_.Guarded([this] { session_.RunSelected(Precision::Double); });
}

void MainWindow::RunExtendedButtonClick() {
  session_.Guarded([this] { session_.RunSelected(Precision::Extended); });
}

void MainWindow::BenchmarkAllButtonClick() { session_.RunRecordedPass(PassKind::BenchmarkAll); }
