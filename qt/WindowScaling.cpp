#include "WindowScaling.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QWidget>

#include <algorithm>

namespace {

// Room kept for the frame that the window system puts around a window
// (its borders and title bar), which is not known before the window shows.
constexpr WindowExtent FrameAllowance{16, 48};

constexpr int FontSizeSteps = 16;
// Around a push button's text, both sides.
constexpr int PushButtonTextFrame = 8;
constexpr double SmallestFontShare = 0.75;

// The window's own buttons and groups, not those of the dialogs it keeps.
bool EveryCaptionFits(const QWidget& window) {
  for (const QWidget* control : window.findChildren<QWidget*>()) {
    const auto* button = qobject_cast<const QAbstractButton*>(control);
    const auto* group = qobject_cast<const QGroupBox*>(control);
    const bool captioned = (button && !button->text().isEmpty()) || (group && !group->title().isEmpty());
    if (captioned && control->window() == &window && !CaptionFits(*control)) return false;
  }
  return true;
}

}  // namespace

bool CaptionFits(const QWidget& control) {
  // The style gives push buttons a least width that has nothing to do with
  // their text: measure the text and the frame.
  if (auto* button = qobject_cast<const QPushButton*>(&control))
    return button->fontMetrics().horizontalAdvance(button->text().remove(QLatin1Char('&'))) + PushButtonTextFrame <=
           button->width();
  if (auto* group = qobject_cast<const QGroupBox*>(&control)) return group->minimumSizeHint().width() <= group->width();
  // Labels, radio items and tool buttons: the indicator or icon with the text.
  const QSize needed = control.sizeHint();
  return needed.width() <= control.width() && needed.height() <= control.height();
}

double FitFontToCaptions(QWidget& window, double points) {
  QFont font = QApplication::font();
  const double step = points / FontSizeSteps;
  double tried = points;
  for (double size = points; size >= points * SmallestFontShare - step / 2; size -= step) {
    tried = size;
    font.setPointSizeF(size);
    window.setFont(font);
    if (EveryCaptionFits(window)) break;
  }
  return tried;
}

double UserFontPoints() {
  const QFont font = QApplication::font();
  // A font given in pixels has no size in points until it is matched.
  return font.pointSizeF() > 0 ? font.pointSizeF() : QFontInfo(font).pointSizeF();
}

WindowExtent WindowRoom(const QScreen& screen) {
  const QSize available = screen.availableGeometry().size();
  return {available.width() - FrameAllowance.Width, available.height() - FrameAllowance.Height};
}

void CentreOnScreen(QWidget& window) {
  const QRect available = window.screen()->availableGeometry();
  window.move(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, window.size(), available).topLeft());
}

void GrowToText(QLabel* label) {
  const QSize needed = label->sizeHint();
  label->resize(std::max(label->width(), needed.width()), std::max(label->height(), needed.height()));
}
