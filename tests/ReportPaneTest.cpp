// The report pane on its own: the lines as kept and as shown.

#include "ReportPane.h"

#include <QTest>
#include <QWidget>

#include <stdexcept>

namespace {

QStringList ShownLines(const ReportPane& pane) { return pane.toPlainText().split('\n'); }

}  // namespace

class ReportPaneTest : public QObject {
  Q_OBJECT

 private:
  QWidget window_;

 private slots:
  void linesReadBackAsAppended() {
    ReportPane pane(&window_);
    // Bytes that are no UTF-8 are kept as they came, whatever the text shows.
    const std::string lines[] = {"ArcSin_QX_IA32_1\tDouble\t254", "", "caf\xE9\t1,5"};
    for (const std::string& line : lines) pane.AppendLine(line);
    QCOMPARE(pane.LineCount(), 3);
    for (int index = 0; index < 3; ++index) QCOMPARE(pane.Line(index), lines[index]);
    QCOMPARE(ShownLines(pane).size(), 3);
    QCOMPARE(ShownLines(pane).front(), QStringLiteral("ArcSin_QX_IA32_1\tDouble\t254"));
  }

  void exchangedLinesMoveInBoth_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::addColumn<QStringList>("expected");
    // Lines of unequal length, so that a replacement that runs over its own
    // line shows.
    const QStringList lines{"aaaa", "b", "ccc"};
    QTest::newRow("first and last") << lines << 0 << 2 << QStringList{"ccc", "b", "aaaa"};
    QTest::newRow("neighbours, lower first") << lines << 2 << 1 << QStringList{"aaaa", "ccc", "b"};
    QTest::newRow("a line with itself") << lines << 1 << 1 << lines;
    QTest::newRow("an empty line") << QStringList{"aaaa", "", "ccc"} << 1 << 0 << QStringList{"", "aaaa", "ccc"};
  }

  void exchangedLinesMoveInBoth() {
    QFETCH(QStringList, lines);
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(QStringList, expected);
    ReportPane pane(&window_);
    for (const QString& line : lines) pane.AppendLine(line.toStdString());
    pane.ExchangeLines(first, second);
    QCOMPARE(ShownLines(pane), expected);
    QStringList kept;
    for (const std::string& line : pane.Lines()) kept.append(QString::fromStdString(line));
    QCOMPARE(kept, expected);
  }

  void aLineOutOfRangeIsRefusedAndChangesNothing() {
    ReportPane pane(&window_);
    pane.AppendLine("a");
    pane.AppendLine("b");
    QString message;
    try {
      pane.Line(2);
    } catch (const std::out_of_range& error) {
      message = QString::fromLatin1(error.what());
    }
    QCOMPARE(message, QStringLiteral("Line index out of bounds (2)"));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, pane.Line(-1));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, pane.ExchangeLines(0, 2));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, pane.ExchangeLines(-1, 1));
    QCOMPARE(ShownLines(pane), (QStringList{"a", "b"}));
    QCOMPARE(pane.Line(0), std::string("a"));
  }

  void clearingEmptiesBoth() {
    ReportPane pane(&window_);
    pane.AppendLine("a");
    pane.ClearLines();
    QCOMPARE(pane.LineCount(), 0);
    QVERIFY(pane.toPlainText().isEmpty());
    pane.AppendLine("b");
    QCOMPARE(pane.toPlainText(), QStringLiteral("b"));
  }

  // Each stop lies past the widest text of its column, in the pane's font,
  // and moves with the font.
  void tabStopsAlignTheFieldsOfTheLinesGiven() {
    ReportPane pane(&window_);
    pane.AlignFieldsOf({"aa\tb\tccc\tlast field", "a\tbbbbbb\tc", "no tab at all"});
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

QTEST_MAIN(ReportPaneTest)
#include "ReportPaneTest.moc"
