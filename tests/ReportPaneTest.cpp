// The report pane on its own: the lines as kept and as shown.

#include "ReportPane.h"

#include <QTest>
#include <QWidget>

#include <stdexcept>

namespace {

// An empty pane gives one empty string and not an empty list, since that is what splitting an
// empty text gives.
QStringList ShownLines(const ReportPane& pane) { return pane.toPlainText().split('\n'); }

}  // namespace

class ReportPaneTest : public QObject {
  Q_OBJECT

 private:
  // Parent of the pane in each slot. The panes are locals and are destroyed first, which takes
  // them off its list of children, so none is deleted twice.
  QWidget window_;

 private slots:
  void linesReadBackAsAppended() {
    ReportPane pane(&window_);
    // Bytes that are no UTF-8 are kept as they came, whatever the text shows.
    const std::string lines[] = {"ArcSin_QX_IA32_1\tDouble\t254", "", "caf\xE9\t1,5"};
    for (const std::string& line : lines) pane.ShowLine(line, 0);
    QCOMPARE(pane.LineCount(), 3);
    for (int index = 0; index < 3; ++index) QCOMPARE(pane.Line(index), lines[index]);
    QCOMPARE(ShownLines(pane).size(), 3);
    QCOMPARE(ShownLines(pane).front(), QStringLiteral("ArcSin_QX_IA32_1\tDouble\t254"));
  }

  // Qt Test pairs this slot with the one of the same name without _data and runs that once for
  // each row. The new line goes to the index of the line count less followingLines: three lines
  // and 1 put it at index 2.
  void aLineGoesBeforeAsManyAsItIsShownBefore_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("followingLines");
    QTest::addColumn<QStringList>("expected");
    // Lines of unequal length, so that an insertion that runs into its
    // neighbours shows.
    const QStringList lines{"aaaa", "b", "ccc"};
    QTest::newRow("at the end") << lines << 0 << QStringList{"aaaa", "b", "ccc", "new"};
    QTest::newRow("before the last") << lines << 1 << QStringList{"aaaa", "b", "new", "ccc"};
    QTest::newRow("before all") << lines << 3 << QStringList{"new", "aaaa", "b", "ccc"};
    QTest::newRow("before an empty line") << QStringList{"aaaa", "", "ccc"} << 2
                                          << QStringList{"aaaa", "new", "", "ccc"};
    QTest::newRow("into an empty pane") << QStringList{} << 0 << QStringList{"new"};
  }

  void aLineGoesBeforeAsManyAsItIsShownBefore() {
    QFETCH(QStringList, lines);
    QFETCH(int, followingLines);
    QFETCH(QStringList, expected);
    ReportPane pane(&window_);
    for (const QString& line : lines) pane.ShowLine(line.toStdString(), 0);
    pane.ShowLine("new", followingLines);
    QCOMPARE(ShownLines(pane), expected);
    QStringList kept;
    for (const std::string& line : pane.Lines()) kept.append(QString::fromStdString(line));
    QCOMPARE(kept, expected);
  }

  void aLineOutOfRangeIsRefusedAndChangesNothing() {
    ReportPane pane(&window_);
    pane.ShowLine("a", 0);
    pane.ShowLine("b", 0);
    QString message;
    try {
      // Two lines have the indices 0 and 1, so 2 is the first past the end. Were nothing thrown,
      // message would stay empty and the comparison below would fail.
      pane.Line(2);
    } catch (const std::out_of_range& error) {
      message = QString::fromLatin1(error.what());
    }
    QCOMPARE(message, QStringLiteral("Line index out of bounds (2)"));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, pane.Line(-1));
    // With two lines, 2 would still be in range and mean before all; 3 is one too many.
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, pane.ShowLine("c", 3));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, pane.ShowLine("c", -1));
    QCOMPARE(ShownLines(pane), (QStringList{"a", "b"}));
    QCOMPARE(pane.Line(0), std::string("a"));
  }

  void clearingEmptiesBoth() {
    ReportPane pane(&window_);
    pane.ShowLine("a", 0);
    pane.ClearLines();
    QCOMPARE(pane.LineCount(), 0);
    QVERIFY(pane.toPlainText().isEmpty());
    // The first line after clearing must not be set off by a line break from the text that is
    // gone.
    pane.ShowLine("b", 0);
    QCOMPARE(pane.toPlainText(), QStringLiteral("b"));
  }

  // Each stop lies past the widest text of its column, in the pane's font,
  // and moves with the font.
  void tabStopsAlignTheFieldsOfTheLinesGiven() {
    ReportPane pane(&window_);
    // Only a field with a tab after it counts for its column: aa, bbbbbb and ccc give the three
    // stops, while "last field" and the line without a tab give none, long as they are.
    pane.AlignFieldsOf({"aa\tb\tccc\tlast field", "a\tbbbbbb\tc", "no tab at all"});
    // Measures with the pane's font at each call, so the same lambda serves before and after the
    // font changes.
    const auto expectedStops = [&pane] {
      const QFontMetrics metrics(pane.font());
      const int gap = metrics.horizontalAdvance(QStringLiteral("  "));
      const qreal first = metrics.horizontalAdvance(QStringLiteral("aa")) + gap;
      const qreal second = first + metrics.horizontalAdvance(QStringLiteral("bbbbbb")) + gap;
      return QList<qreal>{first, second, second + metrics.horizontalAdvance(QStringLiteral("ccc")) + gap};
    };
    const auto stops = [&pane] {
      QList<qreal> positions;
      for (const QTextOption::Tab& tab : pane.document()->defaultTextOption().tabs()) positions.append(tab.position);
      return positions;
    };
    QCOMPARE(stops(), expectedStops());
    const QList<qreal> before = stops();
    QFont larger = pane.font();
    larger.setPointSizeF(larger.pointSizeF() * 2);
    pane.setFont(larger);
    QCOMPARE(stops(), expectedStops());
    QVERIFY(stops().back() > before.back());
    QVERIFY(pane.isReadOnly());
    QCOMPARE(pane.lineWrapMode(), QPlainTextEdit::NoWrap);
  }
};

// Makes the QApplication that widgets need before it runs the slots.
QTEST_MAIN(ReportPaneTest)
#include "ReportPaneTest.moc"
