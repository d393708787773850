#include "MainWindowFace.h"

#include "AboutUnit.h"
#include "ComparisonChart.h"
#include "ControlTable.h"
#include "LocalText.h"
#include "PassPlot.h"
#include "ReportPane.h"
#include "TextContrast.h"
#include "WindowScaling.h"

#include <QAbstractAxis>
#include <QButtonGroup>
#include <QChart>
#include <QChartView>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QValueAxis>
#include <QWidget>

#include <stdexcept>
#include <string>
#include <utility>

namespace {

// Paint at most once per display frame while a check or a run goes on.
constexpr int MillisecondsPerFrame = 16;

QColor ToQColor(Colour colour) { return QColor(colour.Red, colour.Green, colour.Blue); }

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

}  // namespace

MainWindowFace::MainWindowFace(QWidget& window, MainFormWidgets& widgets) : window_(window), widgets_(widgets) {
  chart_ = new QChart();
  chart_->legend()->hide();
  chart_->setPlotAreaBackgroundBrush(Qt::white);
  chart_->setPlotAreaBackgroundVisible(true);
  chart_->setBackgroundRoundness(0);
  chart_->setMargins(QMargins(4, 4, 4, 4));
  widgets_.ErrorSeries = new QLineSeries(chart_);
  widgets_.ErrorSeries->setObjectName(QStringLiteral("Series1"));
  widgets_.ErrorSeries->setColor(ToQColor(ColourRed));
  widgets_.ErrorSeries->setPointsVisible(false);
  chart_->addSeries(widgets_.ErrorSeries);
  axisX_ = new QValueAxis(chart_);
  axisY_ = new QValueAxis(chart_);
  chart_->addAxis(axisX_, Qt::AlignBottom);
  chart_->addAxis(axisY_, Qt::AlignLeft);
  widgets_.ErrorSeries->attachAxis(axisX_);
  widgets_.ErrorSeries->attachAxis(axisY_);
}

MainWindowFace::~MainWindowFace() { ShowErrorChart(); }  // the view owns the chart it shows

void MainWindowFace::FollowFont(const QFont& font) {
  for (QValueAxis* axis : {axisX_, axisY_}) axis->setLabelsFont(font);
}

void MainWindowFace::Close() { window_.close(); }

void MainWindowFace::ShowPassState(std::string_view text) {
  passState_ = FromText(text);
  FitPassState();
}

void MainWindowFace::FitPassState() {
  widgets_.PassStateLabel->setText(
      widgets_.PassStateLabel->fontMetrics().elidedText(passState_, Qt::ElideRight, widgets_.PassStateLabel->width()));
  widgets_.PassStateLabel->setToolTip(passState_);
}

void MainWindowFace::ShowPaneHint(std::string_view hint) { widgets_.ReportPaneView->setToolTip(FromText(hint)); }

void MainWindowFace::ShowNoiseWarnings(const std::vector<std::string>& warnings) {
  if (aboutForm_) aboutForm_->ShowNoiseWarnings(warnings);
}

void MainWindowFace::ShowErrorBox(std::string_view message) {
  QMessageBox::critical(&window_, QString::fromLatin1(ErrorBoxTitle), FromText(message));
}

void MainWindowFace::WritePlot(const PassRecord& record, const std::string& fileName) { WritePassPlot(record, fileName); }

void MainWindowFace::ShowProgress(std::string_view caption, int done, int total) {
  widgets_.PassProgressBar->show();
  widgets_.PassCancelButton->show();
  widgets_.PassProgressBar->setFormat(FromText(caption) + QStringLiteral(": %v of %m"));
  widgets_.PassProgressBar->setRange(0, total);
  widgets_.PassProgressBar->setValue(done);
}

void MainWindowFace::HideProgress() {
  widgets_.PassProgressBar->hide();
  widgets_.PassProgressBar->reset();
  widgets_.PassCancelButton->hide();
  widgets_.PassCancelButton->setEnabled(true);
}

void MainWindowFace::ShowCancelHeard() { widgets_.PassCancelButton->setEnabled(false); }

void MainWindowFace::EnableWorkControls(bool enabled) {
  // A disabled control gives its focus to the next; it gets it back at the end.
  if (!enabled) focusBeforePass_ = window_.focusWidget();
  for (const MainWindowControl& control : MainWindowControls)
    if (DisabledDuringAPass(control)) window_.findChild<QWidget*>(QString::fromLatin1(control.Name))->setEnabled(enabled);
  if (enabled && focusBeforePass_) focusBeforePass_->setFocus();
}

QLineEdit* MainWindowFace::EditFor(Edit edit) const {
  switch (edit) {
    case Edit::Runtime: return widgets_.RuntimeEdit;
    case Edit::Result: return widgets_.ResultEdit;
    case Edit::MaxError: break;
  }
  return widgets_.MaxErrorEdit;
}

QAbstractButton* MainWindowFace::ButtonFor(Button button) const {
  switch (button) {
    case Button::ValidateAll: return widgets_.ValidateAllButton;
    case Button::BenchmarkAll: return widgets_.BenchmarkAllButton;
    case Button::CompareAll: break;
  }
  return widgets_.CompareAllButton;
}

void MainWindowFace::SetEditText(Edit edit, std::string_view text) {
  QLineEdit* control = EditFor(edit);
  const QString shown = FromText(text);
  if (control->text() == shown) return;
  control->setText(shown);
}

void MainWindowFace::SetEditColour(Edit edit, Colour colour) {
  QLineEdit* control = EditFor(edit);
  QPalette palette = control->palette();
  if (palette.color(QPalette::Base) == ToQColor(colour)) return;
  palette.setColor(QPalette::Base, ToQColor(colour));
  // Whatever the theme's text colour: on green, "0" in a dark theme's
  // light grey would all but vanish.
  palette.setColor(QPalette::Text, ToQColor(ReadableTextColour(colour)));
  control->setPalette(palette);
}

void MainWindowFace::SetAxisLabelText(std::string_view text) {
  widgets_.ChartScaleLabel->setText(FromText(text));
  GrowToText(widgets_.ChartScaleLabel);
}

void MainWindowFace::ShowComparisonChart(const std::vector<ComparisonOutcome>& comparisons) {
  if (comparisons.empty()) return;
  QChart* comparison = CompareAllChart(comparisons);
  comparison->setTitle(QString());  // the pane's lines say what it shows
  // In the window's font, which fits a routine's label under each of the
  // many categories; the legend below, where it takes no category's width.
  for (QAbstractAxis* axis : comparison->axes()) {
    axis->setLabelsFont(window_.font());
    axis->setTitleFont(window_.font());
  }
  comparison->legend()->setFont(window_.font());
  comparison->legend()->setAlignment(Qt::AlignBottom);
  ShowErrorChart();
  // The view takes the comparison and gives the error chart back, which
  // this window keeps until the next check.
  widgets_.ChartView->setChart(comparison);
  comparisonChart_ = comparison;
  widgets_.ChartScaleLabel->clear();
}

void MainWindowFace::ShowErrorChart() {
  if (comparisonChart_ == nullptr) return;
  widgets_.ChartView->setChart(chart_);
  delete std::exchange(comparisonChart_, nullptr);
}

void MainWindowFace::ClearErrorSeries() {
  ShowErrorChart();
  chartPoints_.clear();
  pendingPoints_ = 0;
  widgets_.ErrorSeries->clear();
  chartExtent_.Clear();
}

void MainWindowFace::AddErrorPoint(double x, double y) {
  // Every point of the curve is red, the series' own colour, without a label.
  chartPoints_.append(QPointF(x, y));
  ++pendingPoints_;
  chartExtent_.Include(x, y);
}

void MainWindowFace::FlushPendingPoints() {
  if (pendingPoints_ == 0) return;
  // One replacement per frame: the series redraws once, not once per point.
  widgets_.ErrorSeries->replace(chartPoints_);
  pendingPoints_ = 0;
  ShowHorizontalAxisRange(*axisX_, chartExtent_.HorizontalAxis());
  ShowAxisRange(*axisY_, chartExtent_.VerticalAxis());
}

void MainWindowFace::RepaintNow() {
  // The pass runs on a thread of its own: the event loop draws whatever
  // changed. A sweep asks after every point, and its points are handed to
  // the chart at most once a frame.
  if (sinceLastPaint_.isValid() && sinceLastPaint_.elapsed() < MillisecondsPerFrame) return;
  FlushPendingPoints();
  sinceLastPaint_.start();
}

QList<QPointF> MainWindowFace::ChartPoints() {
  FlushPendingPoints();
  return widgets_.ErrorSeries->points();
}

int MainWindowFace::SelectedVariant(Precision group) const { return widgets_.SelectionButtons[static_cast<std::size_t>(group)]->checkedId(); }

void MainWindowFace::ShowSelectedVariant(Precision group, int item) {
  QAbstractButton* button = widgets_.SelectionButtons[static_cast<std::size_t>(group)]->button(item);
  if (button == nullptr) throw std::out_of_range("List index out of bounds (" + std::to_string(item) + ")");
  button->setChecked(true);
}

void MainWindowFace::SetButtonCaption(Button button, std::string_view caption) {
  ButtonFor(button)->setText(FromText(caption));
}

void MainWindowFace::ShowReportLine(std::string_view line, int followingLines) {
  widgets_.ReportPaneView->ShowLine(line, followingLines);
  FlushPendingPoints();
}

void MainWindowFace::ShowReportInOrder(const std::vector<std::string>& lines) { widgets_.ReportPaneView->ShowLinesInOrder(lines); }
