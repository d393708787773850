#pragma once

#include <QObject>

class QFrame;

// A frame drawn in the highlight colour while the control has the keyboard
// focus, for controls whose style shows no focus of its own (the report
// pane, the chart): the frame keeps its width, so nothing inside moves.
class FocusOutline final : public QObject {
 public:
  explicit FocusOutline(QFrame& control);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Show(bool focused);

  QFrame& control_;
  int restingStyle_;
  int restingLineWidth_;
};
