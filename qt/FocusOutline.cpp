/*
 * Watches a frame's focus events and swaps its style between the resting one, remembered at
 * construction, and a highlighted box. The outline is a child of the control, so it lives as long
 * as the control.
 */
#include "FocusOutline.h"

#include <QEvent>
#include <QFrame>
#include <QPalette>

FocusOutline::FocusOutline(QFrame& control)
    : QObject(&control), control_(control), restingStyle_(control.frameStyle()),
      restingLineWidth_(control.lineWidth()) {
  control.installEventFilter(this);
}

bool FocusOutline::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &control_ && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
    Show(event->type() == QEvent::FocusIn);
  // The event goes on to the control, which still handles its focus itself.
  return false;
}

void FocusOutline::Show(bool focused) {
  if (!focused) {
    control_.setFrameStyle(restingStyle_);
    control_.setLineWidth(restingLineWidth_);
    return;
  }
  // Read before the style changes: a plain box is as wide as its line width, so setting that to
  // the old frame width keeps the contents in place.
  const int width = control_.frameWidth();
  QPalette palette = control_.palette();
  // A plain box is drawn in the foreground colour, which the text does not use.
  palette.setColor(QPalette::WindowText, palette.color(QPalette::Highlight));
  control_.setPalette(palette);
  control_.setFrameStyle(QFrame::Box | QFrame::Plain);
  control_.setLineWidth(width);
}
