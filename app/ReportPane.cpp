/*
 * Keeps the report lines twice, as strings in lines_ and as text blocks in the read-only widget,
 * and changes both together. A line's index is also its block number, so a line must not contain a
 * line break.
 */
#include "ReportPane.h"

#include "LocalText.h"

#include <QTextBlock>
#include <QTextCursor>

#include <stdexcept>
#include <utility>

namespace {

constexpr double PointsPerInch = 72;
// The fields of a report line: variant name, precision, figure.
constexpr double ReportTabStopsInPoints[] = {100, 150};

}  // namespace

ReportPane::ReportPane(QWidget* parent) : QPlainTextEdit(parent) {
  setReadOnly(true);
  setLineWrapMode(QPlainTextEdit::NoWrap);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  QTextOption option = document()->defaultTextOption();
  QList<QTextOption::Tab> stops;
  // Tab stops are set in pixels: at 96 dots per inch the factor is 96 / 72, and the stop at 150
  // points lands at 200 pixels.
  const double pixelsPerPoint = logicalDpiX() / PointsPerInch;
  for (double points : ReportTabStopsInPoints) stops.append(QTextOption::Tab(points * pixelsPerPoint, QTextOption::LeftTab));
  option.setTabs(stops);
  document()->setDefaultTextOption(option);
}

std::size_t ReportPane::LineSlot(int index) const {
  if (index < 0 || index >= LineCount())
    throw std::out_of_range("Line index out of bounds (" + std::to_string(index) + ")");
  return static_cast<std::size_t>(index);
}

const std::string& ReportPane::Line(int index) const { return lines_[LineSlot(index)]; }

void ReportPane::AppendLine(std::string_view line) {
  lines_.emplace_back(line);
  appendPlainText(FromText(line));
}

void ReportPane::ExchangeLines(int first, int second) {
  // Both indices are checked before anything moves, so a bad one throws with the list and the
  // display unchanged.
  const std::size_t upper = LineSlot(first), lower = LineSlot(second);
  std::swap(lines_[upper], lines_[lower]);
  ReplaceShownLine(first, lines_[upper]);
  ReplaceShownLine(second, lines_[lower]);
}

void ReportPane::ReplaceShownLine(int index, const std::string& text) {
  QTextCursor cursor(document()->findBlockByNumber(index));
  // The selection ends before the block separator, so inserting replaces the text and keeps the
  // number of blocks.
  cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
  cursor.insertText(FromText(text));
}

void ReportPane::ClearLines() {
  lines_.clear();
  clear();
}
