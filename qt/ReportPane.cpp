#include "ReportPane.h"

#include "LocalText.h"
#include "ReportText.h"
#include "ReportView.h"

#include <QScrollBar>
#include <QStringList>
#include <QTextBlock>
#include <QTextCursor>

#include <QEvent>
#include <QFontMetrics>

#include <algorithm>
#include <stdexcept>

namespace {

// Between the widest text of a column and the next.
constexpr const char* ColumnGap = "  ";

}  // namespace

ReportPane::ReportPane(QWidget* parent) : QPlainTextEdit(parent) {
  setReadOnly(true);
  setLineWrapMode(QPlainTextEdit::NoWrap);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // Only what the user does decides: the document's own layout moves the
  // scroll bar too, lazily, and would otherwise leave the end behind.
  connect(verticalScrollBar(), &QScrollBar::actionTriggered, this, [this] {
    const QScrollBar* bar = verticalScrollBar();
    followsEnd_ = bar->sliderPosition() >= bar->maximum();
  });
}

void ReportPane::AlignFieldsOf(const std::vector<std::string>& lines) {
  alignedLines_.clear();
  for (const std::string& line : lines) alignedLines_.push_back(PaneLine(line));
  PlaceTabStops();
}

void ReportPane::changeEvent(QEvent* event) {
  QPlainTextEdit::changeEvent(event);
  if (event->type() == QEvent::FontChange) PlaceTabStops();
}

void ReportPane::PlaceTabStops() {
  // The widest field of each column but the last, which no stop follows.
  std::vector<int> widths;
  const QFontMetrics metrics(font());
  for (const std::string& line : alignedLines_) {
    const QStringList fields = FromText(line).split(QLatin1Char(ReportFieldSeparator));
    if (widths.size() + 1 < static_cast<std::size_t>(fields.size())) widths.resize(static_cast<std::size_t>(fields.size()) - 1);
    for (qsizetype column = 0; column + 1 < fields.size(); ++column)
      widths[static_cast<std::size_t>(column)] =
          std::max(widths[static_cast<std::size_t>(column)], metrics.horizontalAdvance(fields[column]));
  }
  QList<QTextOption::Tab> stops;
  qreal at = 0;
  for (int width : widths) {
    at += width + metrics.horizontalAdvance(QString::fromLatin1(ColumnGap));
    stops.append(QTextOption::Tab(at, QTextOption::LeftTab));
  }
  QTextOption option = document()->defaultTextOption();
  option.setTabs(stops);
  document()->setDefaultTextOption(option);
}

void ReportPane::ShowEndIfFollowing() {
  if (followsEnd_) verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

std::size_t ReportPane::LineSlot(int index) const {
  if (index < 0 || index >= LineCount())
    throw std::out_of_range("Line index out of bounds (" + std::to_string(index) + ")");
  return static_cast<std::size_t>(index);
}

const std::string& ReportPane::Line(int index) const { return lines_[LineSlot(index)]; }

void ReportPane::ShowLine(std::string_view line, int followingLines) {
  const std::size_t index = ShownLineIndex(lines_.size(), followingLines);
  lines_.emplace(lines_.begin() + static_cast<std::ptrdiff_t>(index), line);
  if (followingLines == 0) {
    appendPlainText(FromText(PaneLine(line)));
  } else {
    // The new line's text, then a break, at the start of the line it goes before.
    QTextCursor cursor(document()->findBlockByNumber(static_cast<int>(index)));
    cursor.insertText(FromText(PaneLine(line)));
    cursor.insertBlock();
  }
  ShowEndIfFollowing();
}

void ReportPane::ShowLinesInOrder(const std::vector<std::string>& lines) {
  // Shown afresh where the user was reading, or at the end when following.
  const bool following = followsEnd_;
  const int scrolledTo = verticalScrollBar()->value();
  lines_ = lines;
  QStringList shown;
  for (const std::string& line : lines_) shown.append(FromText(PaneLine(line)));
  setPlainText(shown.join(QLatin1Char('\n')));
  followsEnd_ = following;
  if (following)
    ShowEndIfFollowing();
  else
    verticalScrollBar()->setValue(scrolledTo);
}

void ReportPane::ClearLines() {
  lines_.clear();
  clear();
  followsEnd_ = true;
}
