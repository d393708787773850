/*
 * Builds a modal dialog once in the constructor and computes all its geometry in LayOut.
 * FollowScale and ShowNoiseWarnings change the scale, font or text and then run LayOut again, so
 * the box always fits what it holds. LayOut works from the inside out: the labels set the panel's
 * width, the panel sets the box's width, and that width sets the height of the wrapped paragraphs
 * and so the button's place.
 */
#include "AboutUnit.h"

#include "BuildTexts.h"
#include "ControlPlace.h"
#include "ProgramIcon.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QStringList>

#include <algorithm>

namespace {

constexpr int IconSize = 64;  // as the About box shows it at the designed scale
constexpr int BoxWidth = 227, BoxHeight = 213;
constexpr int Margin = 8;

// The panel's and the button's places are relative to the dialog; the icon's and the three labels'
// places are relative to the panel, their parent.
constexpr ControlPlace PanelPlace{8, 8, 209, 161};
constexpr ControlPlace IconPlace{8, 8, 65, 57};
constexpr ControlPlace ProductNamePlace{8, 80, 148, 26};
constexpr ControlPlace VersionPlace{8, 112, 193, 17};
constexpr ControlPlace CompilerPlace{8, 136, 193, 17};
constexpr ControlPlace OKButtonPlace{71, 180, 75, 25};

template <typename Control>
Control* Named(Control* control, const char* name) {
  control->setObjectName(name);
  return control;
}

// A label at its place, wider or taller as its text needs.
QRect PlaceToText(QLabel* label, ControlPlace place, double scale) {
  // The designed place is a minimum. A wrapped label keeps its width and grows only in height,
  // while an unwrapped one takes its size hint in both directions.
  QRect geometry = GeometryOf(place, scale);
  geometry.setWidth(std::max(geometry.width(), label->wordWrap() ? 0 : label->sizeHint().width()));
  // The width is settled first because the height of a wrapped label depends on it.
  geometry.setHeight(std::max(geometry.height(), label->wordWrap() ? label->heightForWidth(geometry.width())
                                                                   : label->sizeHint().height()));
  label->setGeometry(geometry);
  return geometry;
}

}  // namespace

TAboutForm::TAboutForm(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("TAboutForm"));
  setWindowTitle(QStringLiteral("About"));
  setModal(true);
  setWindowIcon(ProgramIcon());
  Panel = Named(new QFrame(this), "Panel");
  Panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  Panel->setLineWidth(2);
  ProgramIconImage = Named(new QLabel(Panel), "ProgramIcon");
  ProgramIconImage->setScaledContents(true);
  ProductName = Named(new QLabel(QStringLiteral("Tolmerin for Kestrano"), Panel), "ProductName");
  ProductName->setWordWrap(true);
  Version = Named(new QLabel(QStringLiteral("Version ") + QString::fromStdString(ProgramVersionText()), Panel), "Version");
  Compiler =
      Named(new QLabel(QStringLiteral("Built with ") + QString::fromStdString(CompilerTag()), Panel), "Compiler");
  const QString purposeAndLicence = QStringLiteral("Checks the accuracy and measures the speed of arcsine routines "
                                                   "written as x87 instruction sequences.\n\n%1. %2.")
                                        .arg(QStringLiteral(TOLMERIN_COPYRIGHT), QStringLiteral(TOLMERIN_LICENCE_NAME));
  // Its parent is the dialog, not the panel, because LayOut places it below the panel in the
  // dialog's coordinates.
  PurposeAndLicence = Named(new QLabel(purposeAndLicence, this), "PurposeAndLicence");
  PurposeAndLicence->setWordWrap(true);
  NoiseWarningsLabel = Named(new QLabel(this), "NoiseWarnings");
  NoiseWarningsLabel->setWordWrap(true);
  NoiseWarningsLabel->hide();
  OKButton = Named(new QPushButton(QStringLiteral("OK"), this), "OKButton");
  OKButton->setDefault(true);
  connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
  LayOut();
}

void TAboutForm::FollowScale(double scale, const QFont& font) {
  scale_ = scale;
  // The font goes first, since the size hints that LayOut reads depend on it.
  setFont(font);
  LayOut();
}

void TAboutForm::ShowNoiseWarnings(const std::vector<std::string>& warnings) {
  // An empty list leaves the box as it is, with any warnings shown earlier; a list that is not
  // empty replaces them.
  if (warnings.empty()) return;
  QStringList paragraphs;
  for (const std::string& warning : warnings) paragraphs.append(QString::fromLocal8Bit(warning.c_str()));
  NoiseWarningsLabel->setText(paragraphs.join(QStringLiteral("\n\n")));
  // Shown before the layout, which gives no room to a hidden paragraph.
  NoiseWarningsLabel->show();
  LayOut();
}

void TAboutForm::LayOut() {
  const int margin = ScaledLength(Margin, scale_);
  const int iconSide = ScaledLength(IconSize, scale_);
  ProgramIconImage->setPixmap(ProgramIcon().pixmap(iconSide, iconSide));
  ProgramIconImage->setGeometry(GeometryOf(IconPlace, scale_));
  // The right edge of the widest label in the panel's coordinates. QRect's right() is left + width
  // - 1, hence the 1 added. At scale 1 the version label ends at 8 + 193 = 201, and the margin of
  // 8 gives the designed panel width of 209.
  int textRight = 0;
  for (const auto& [label, place] : {std::pair{ProductName, ProductNamePlace}, {Version, VersionPlace},
                                     {Compiler, CompilerPlace}})
    textRight = std::max(textRight, PlaceToText(label, place, scale_).right() + 1);
  QRect panel = GeometryOf(PanelPlace, scale_);
  panel.setWidth(std::max(panel.width(), textRight + margin));
  Panel->setGeometry(panel);
  // At scale 1 an ungrown panel needs 217 + 8 = 225, so the designed 227 stands; a wider panel
  // pushes the box out.
  const int width = std::max(ScaledLength(BoxWidth, scale_), panel.right() + 1 + margin);
  int buttonTop = ScaledLength(OKButtonPlace.Top, scale_);
  // The paragraphs below the panel, each as tall as its text at the box's width.
  for (QLabel* paragraph : {PurposeAndLicence, NoiseWarningsLabel}) {
    // Asked relative to the dialog, because the constructor lays out before the dialog itself is
    // shown and isVisible would then be false for both paragraphs.
    if (!paragraph->isVisibleTo(this)) continue;
    const int paragraphWidth = width - 2 * margin;
    const int paragraphHeight = paragraph->heightForWidth(paragraphWidth);
    paragraph->setGeometry(margin, buttonTop, paragraphWidth, paragraphHeight);
    buttonTop += paragraphHeight + margin;
  }
  // A wider box keeps the button in the middle of what it grew by.
  QRect button = GeometryOf(OKButtonPlace, scale_);
  // A box of 247 at scale 1 is 20 wider than designed, so the button moves from 71 to 81.
  button.moveTo(button.left() + (width - ScaledLength(BoxWidth, scale_)) / 2, buttonTop);
  OKButton->setGeometry(button);
  // The space under the button stays as designed: 213 - 180 - 25 = 8 at scale 1.
  setFixedSize(width, button.bottom() + 1 + ScaledLength(BoxHeight - OKButtonPlace.Top - OKButtonPlace.Height, scale_));
}
