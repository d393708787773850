/*
 * Lays out a fixed-size dialog by pixel position and later makes room in it for a text of unknown
 * height. The constructor creates the controls once, each owned by its Qt parent, and leaves the
 * warnings label hidden and without height. ShowNoiseWarnings fills that label, then moves the
 * button and enlarges the box by the height the wrapped text needs.
 */
#include "AboutUnit.h"

#include "BuildTexts.h"
#include "ProgramIcon.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QStringList>

namespace {

constexpr int IconSize = 64;  // as the About box shows it
constexpr int BoxWidth = 227, BoxHeight = 213;
constexpr int Margin = 8;
constexpr int OKButtonTop = 180;

// Gives back the pointer with its own type, so that a control is created, named and placed in one
// expression.
template <typename Control>
Control* Place(Control* control, const char* name, int left, int top, int width, int height) {
  control->setObjectName(name);
  control->setGeometry(left, top, width, height);
  return control;
}

}  // namespace

TAboutForm::TAboutForm(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("TAboutForm"));
  setWindowTitle(QStringLiteral("About"));
  setFixedSize(BoxWidth, BoxHeight);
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
  // Starts at the button's top with no height; its width is 227 - 2 * 8 = 211, the width the text
  // is later wrapped to.
  NoiseWarningsLabel = Place(new QLabel(this), "NoiseWarnings", Margin, OKButtonTop, BoxWidth - 2 * Margin, 0);
  NoiseWarningsLabel->setWordWrap(true);
  NoiseWarningsLabel->hide();
  OKButton = Place(new QPushButton(QStringLiteral("OK"), this), "OKButton", 71, OKButtonTop, 75, 25);
  OKButton->setDefault(true);
  connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
}

void TAboutForm::ShowNoiseWarnings(const std::vector<std::string>& warnings) {
  if (warnings.empty()) return;
  QStringList paragraphs;
  for (const std::string& warning : warnings) paragraphs.append(QString::fromLocal8Bit(warning.c_str()));
  NoiseWarningsLabel->setText(paragraphs.join(QStringLiteral("\n\n")));
  // The height depends on the text and the wrapping, so it can only be asked for once the text is
  // set.
  const int height = NoiseWarningsLabel->heightForWidth(NoiseWarningsLabel->width());
  NoiseWarningsLabel->resize(NoiseWarningsLabel->width(), height);
  NoiseWarningsLabel->show();
  // Counted from the constants, not from the present position, so a second call does not add to
  // the first. A text 40 high puts the button at 180 + 40 + 8 = 228 and makes the box 213 + 48 =
  // 261 high.
  OKButton->move(OKButton->x(), OKButtonTop + height + Margin);
  setFixedSize(BoxWidth, BoxHeight + height + Margin);
}
