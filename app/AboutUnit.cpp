#include "AboutUnit.h"

#include "BuildTexts.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>

#include <cmath>
#include <numbers>

namespace {

constexpr int IconSize = 64;

template <typename Control>
Control* Place(Control* control, const char* name, int left, int top, int width, int height) {
  control->setObjectName(name);
  control->setGeometry(left, top, width, height);
  return control;
}

}  // namespace

QIcon ProgramIcon() {
  QPixmap picture(IconSize, IconSize);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(90, 90, 90), 2));
  painter.setBrush(Qt::white);
  painter.drawRoundedRect(QRectF(2, 2, IconSize - 4, IconSize - 4), 8, 8);
  painter.setPen(QPen(QColor(160, 160, 160), 1));
  painter.drawLine(QPointF(8, IconSize / 2.0), QPointF(IconSize - 8, IconSize / 2.0));
  painter.drawLine(QPointF(IconSize / 2.0, 8), QPointF(IconSize / 2.0, IconSize - 8));
  QPainterPath curve;
  const double half = (IconSize - 16) / 2.0;
  for (int step = 0; step <= 40; ++step) {
    const double x = -1 + step / 20.0;
    const QPointF point(IconSize / 2.0 + x * half, IconSize / 2.0 - std::asin(x) / (std::numbers::pi / 2) * half);
    if (step == 0)
      curve.moveTo(point);
    else
      curve.lineTo(point);
  }
  painter.setPen(QPen(QColor(255, 0, 0), 3));
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(curve);
  return QIcon(picture);
}

TAboutForm::TAboutForm(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("TAboutForm"));
  setWindowTitle(QStringLiteral("About"));
  setFixedSize(227, 213);
  setModal(true);
  setWindowIcon(ProgramIcon());
  Panel = Place(new QFrame(this), "Panel", 8, 8, 209, 161);
  Panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  Panel->setLineWidth(2);
  ProgramIconImage = Place(new QLabel(Panel), "ProgramIcon", 8, 8, 65, 57);
  ProgramIconImage->setPixmap(ProgramIcon().pixmap(IconSize, IconSize));
  ProgramIconImage->setScaledContents(true);
  ProductName = Place(new QLabel(QStringLiteral("Tolmerin for Kestrano"), Panel), "ProductName", 8, 80, 148, 26);
  ProductName->setWordWrap(true);
  Version = Place(new QLabel(QStringLiteral("Version ") + QString::fromStdString(ProgramVersionText()), Panel),
                  "Version", 8, 112, 193, 17);
  Compiler = Place(new QLabel(QStringLiteral("Built with ") + QString::fromStdString(CompilerTag()), Panel),
                   "Compiler", 8, 136, 193, 17);
  OKButton = Place(new QPushButton(QStringLiteral("OK"), this), "OKButton", 71, 180, 75, 25);
  OKButton->setDefault(true);
  connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
}
