// The real window on the offscreen platform: where its controls lie and what
// they say, what assistive tools and the keyboard find, and how it follows
// the user's font, theme and screen.

#include "ControlPlace.h"
#include "ControlTable.h"
#include "MainUnit.h"
#include "MainWindowTestCase.h"
#include "ReportPane.h"
#include "ReportText.h"
#include "SelectionLayout.h"
#include "TextContrast.h"
#include "Variants.h"
#include "WindowScaling.h"
#include "WindowTestSupport.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QChartView>
#include <QClipboard>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QToolButton>
#include <QWindow>

#include <memory>

namespace {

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
  for (const MainWindowControl& control : MainWindowControls) {
    auto* widget = window.findChild<QWidget*>(QString::fromLatin1(control.Name));
    placed.append(widget);
    for (QRadioButton* item : widget->findChildren<QRadioButton*>(QString(), Qt::FindDirectChildrenOnly))
      placed.append(item);
  }
  return placed;
}

QString PathOf(const QWidget* control) { return control->parentWidget()->objectName() + '/' + control->objectName(); }

}  // namespace

class MainWindowLayoutTest : public MainWindowTestCase {
  Q_OBJECT

 private slots:
  void controlsHaveTheirPlacesAndCaptions_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<QString>("caption");
    for (const MainWindowControl& control : MainWindowControls)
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
    for (QGroupBox* group : {window_->SingleSelectionGroup, window_->DoubleSelectionGroup,
                             window_->ExtendedSelectionGroup}) {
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
    QVERIFY(window_->ExtendedSelectionGroup->geometry().bottom() < window_->CloseButton->geometry().top());
  }

  void seriesAndDialogCarryTheirNames() {
    // The series belongs to the chart, which is no child widget of the window.
    QCOMPARE(window_->ErrorSeries->objectName(), QStringLiteral("Series1"));
    QVERIFY(window_->ChartView->chart()->series().contains(window_->ErrorSeries));
    QVERIFY(window_->findChild<QFileDialog*>(QStringLiteral("SaveDialog")));
  }

  void windowIsTheDesignedSizeAndNamesItsHints() {
    QCOMPARE(window_->Scale(), 1.0);
    QCOMPARE(window_->size(), QSize(905, 562 + SelectionLayoutFor(ArcSinVariantCount).Growth));
    QCOMPARE(window_->ChartCopyButton->toolTip(), QStringLiteral("Copy Chart To Clipboard as Bitmap"));
    QCOMPARE(window_->ResultEdit->toolTip(), QStringLiteral("Use result to make compiler happy"));
    QCOMPARE(window_->ReportPaneView->toolTip(), QStringLiteral("RTL version benchmark is not stable"));
    QVERIFY(window_->ReportPaneView->isReadOnly());
    QVERIFY(!window_->RuntimeEdit->isReadOnly());
    // A stop after every field but the last of the longest lines, Compare All's seven.
    QCOMPARE(window_->ReportPaneView->document()->defaultTextOption().tabs().size(), 6);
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
    QVERIFY(controls >= static_cast<int>(std::size(MainWindowControls)));
    QCOMPARE(window_->MaxErrorEdit->accessibleName(), QStringLiteral("Max Abs Error"));
    QCOMPARE(window_->CloseButton->accessibleName(), QStringLiteral("Close"));
    for (const QWidget* button :
         {window_->SaveButton, window_->ChartCopyButton, window_->AboutButton, window_->CompareAllButton})
      QVERIFY2(!button->toolTip().isEmpty(), qPrintable(button->objectName()));
    QVERIFY(window_->CompareAllButton->toolTip().contains(QStringLiteral("between-blocks interval")));
  }

  // At the designed size a comparison line's variant, precision, ratio and
  // verdict show without scrolling; the line itself keeps its order.
  void thePaneShowsAComparisonsAnswerWithoutScrolling() {
    const QList<QTextOption::Tab> stops = window_->ReportPaneView->document()->defaultTextOption().tabs();
    QVERIFY(stops.size() >= 4);
    QVERIFY2(stops[3].position <= window_->ReportPaneView->viewport()->width(),
             qPrintable(QString::number(stops[3].position) + " > " +
                        QString::number(window_->ReportPaneView->viewport()->width())));
    const std::string line = ComparisonLine("ArcSin_ZEB_IA32_1", Precision::Single, {1.1, 1.09, 1.11, 1.05, 1.15},
                                            "slower");
    window_->Face().ShowReportLine(line, 0);
    QCOMPARE(window_->ReportLine(0), line);
    QVERIFY(window_->ReportPaneView->toPlainText().startsWith(
        QStringLiteral("ArcSin_ZEB_IA32_1\tSingle\tRatio : 1.10000\tVerdict : slower\t")));
  }

  // The pane and the chart show that they have the focus.
  void thePaneAndTheChartShowTheFocus() {
    for (QFrame* control : {static_cast<QFrame*>(window_->ReportPaneView), static_cast<QFrame*>(window_->ChartView)}) {
      const int resting = control->frameStyle(), width = control->frameWidth();
      control->setFocus();
      QTRY_VERIFY(control->hasFocus());
      QVERIFY2(control->frameStyle() != resting, qPrintable(control->objectName()));
      QCOMPARE(control->frameWidth(), width);
      window_->CloseButton->setFocus();
      QTRY_COMPARE(control->frameStyle(), resting);
    }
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
    QTRY_COMPARE(QGuiApplication::clipboard()->image().width(), window_->ChartView->width());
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
      MainWindow themed(NoParameters);
      for (const Edit edit : {Edit::MaxError, Edit::Runtime})
        for (const Colour colour : {ColourBlue, ColourGreen, ColourRed, ColourLime}) {
          themed.Face().SetEditColour(edit, colour);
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
    MainWindow scaled(NoParameters);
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
    window_->AboutButton->click();
    QVERIFY(!about_->isVisible());
  }
};

QTEST_MAIN(MainWindowLayoutTest)
#include "MainWindowLayoutTest.moc"
