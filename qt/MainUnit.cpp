#include "MainUnit.h"

#include "AboutUnit.h"
#include "ComparisonStatistics.h"
#include "ControlTable.h"
#include "FocusOutline.h"
#include "LocalText.h"
#include "MainFormControls.h"
#include "ProgramIcon.h"
#include "ReportPane.h"
#include "ReportText.h"
#include "ScaledStyle.h"
#include "Validation.h"
#include "Variants.h"
#include "WindowScale.h"
#include "WindowScaling.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QChartView>
#include <QClipboard>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <QToolButton>

#include <algorithm>
#include <iostream>
#include <utility>

namespace {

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

// As designed, in pixels.
constexpr int CaptionFontPixels = 13;

QFont CaptionFont(double scale) {
  QFont font(QStringLiteral("Serif"));
  font.setStyleHint(QFont::Serif);
  font.setBold(true);
  font.setPixelSize(ScaledLength(CaptionFontPixels, scale));
  return font;
}

}  // namespace

MainWindow::MainWindow(const CommandLine& commandLine) : commandLine_(commandLine) {
  session_.Listen(passEndSignal_);
  BuildControls();
  Initialise();
}

void MainWindow::SetAboutForm(TAboutForm& aboutForm) {
  aboutForm_ = &aboutForm;
  face_.SetAboutForm(&aboutForm);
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
  face_.SetAboutForm(nullptr);
  batch_.reset();
  session_.Stop();
}

void MainWindow::BuildControls() {
  setObjectName(QStringLiteral("TMainForm"));
  ShowAtDesignedSize({ClientWidth, ClientHeight});
  setWindowIcon(ProgramIcon());

  for (std::size_t row = 0; row < std::size(MainWindowControls); ++row) {
    const MainWindowControl& control = MainWindowControls[row];
    QWidget* created = CreateControl(*this, *this, control, MainWindowWidgets[row].Member, face_.ErrorChart());
    // A group's items follow it, and so follow it in the Tab order.
    if (control.SelectionGroup)
      SelectionButtons[static_cast<std::size_t>(*control.SelectionGroup)] =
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
  face_.FollowFont(font());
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
  face_.FitPassState();  // cut to the line's new width before the labels grow to their text
  for (QLabel* label : findChildren<QLabel*>()) GrowToText(label);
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
  batch_ = std::make_unique<WindowBatch>(session_, handOver_, commandLine_,
                                         WindowBatch::Ending{[](int exitCode) { QCoreApplication::exit(exitCode); }},
                                         std::cerr);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (session_.CloseRequested())
    QWidget::closeEvent(event);
  else
    event->ignore();  // closed at the pass's end
}

int MainWindow::ReportLineCount() const { return ReportPaneView->LineCount(); }

std::string MainWindow::ReportLine(int index) const { return ReportPaneView->Line(index); }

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
