#pragma once

#include <QPlainTextEdit>

#include <string>
#include <string_view>
#include <vector>

// The report pane: the lines that the checks and runs show, each at its
// place in its pass's report, counted from 0, shown read-only one per line
// with the report's tab stops, as PaneLine presents them. The lines are kept
// as given beside the text, so that a line reads back byte for byte, without
// a trip through the document. The pane keeps the newest line in sight as
// lines come, unless the user has scrolled away from the end; scrolling back
// to it follows again.
class ReportPane final : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit ReportPane(QWidget* parent);

  int LineCount() const { return static_cast<int>(lines_.size()); }
  const std::string& Line(int index) const;
  const std::vector<std::string>& Lines() const { return lines_; }
  // Before `followingLines` of the lines shown; 0 shows it at the end.
  void ShowLine(std::string_view line, int followingLines);
  // The lines shown, in a new order.
  void ShowLinesInOrder(const std::vector<std::string>& lines);
  void ClearLines();

  // Tab stops at which every field of the given lines starts past the
  // widest text before it in its column, in the pane's font, now and
  // whenever the font changes: every line of a pass lines up and is no
  // wider than it needs to be.
  void AlignFieldsOf(const std::vector<std::string>& lines);

 protected:
  void changeEvent(QEvent* event) override;

 private:
  std::size_t LineSlot(int index) const;
  void ShowEndIfFollowing();
  void PlaceTabStops();

  std::vector<std::string> lines_;
  std::vector<std::string> alignedLines_;
  bool followsEnd_ = true;
};
