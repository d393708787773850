/*
 * Paints the icon in layers, the tile, the axes, then the curve, in grid coordinates that the
 * painter scales to the asked size.
 */
#include "ProgramIcon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <cmath>
#include <numbers>

namespace {

constexpr int WindowIconSize = 64;
constexpr int CurveSteps = 40;

}  // namespace

QImage DrawProgramIcon(int size) {
  QImage picture(size, size, QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds undefined pixels, which would show outside the rounded corners.
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  // Designed on a 64-pixel grid.
  painter.scale(size / 64.0, size / 64.0);
  painter.setPen(QPen(QColor(90, 90, 90), 2));
  painter.setBrush(Qt::white);
  painter.drawRoundedRect(QRectF(2, 2, 60, 60), 8, 8);
  painter.setPen(QPen(QColor(160, 160, 160), 1));
  painter.drawLine(QPointF(8, 32), QPointF(56, 32));
  painter.drawLine(QPointF(32, 8), QPointF(32, 56));
  QPainterPath curve;
  constexpr double half = 24;
  for (int step = 0; step <= CurveSteps; ++step) {
    const double x = -1 + 2.0 * step / CurveSteps;
    // The arcsine is brought to -1..1 and subtracted, as y grows downwards: step 30 gives x = 0.5,
    // whose arcsine is a third of pi/2, so the point is (44, 24).
    const QPointF point(32 + x * half, 32 - std::asin(x) / (std::numbers::pi / 2) * half);
    if (step == 0)
      curve.moveTo(point);
    else
      curve.lineTo(point);
  }
  painter.setPen(QPen(QColor(255, 0, 0), 3));
  // With the white brush still set, drawPath would also fill the area between the curve and its
  // chord.
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(curve);
  return picture;
}

QIcon ProgramIcon() { return QIcon(QPixmap::fromImage(DrawProgramIcon(WindowIconSize))); }
