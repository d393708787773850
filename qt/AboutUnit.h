#pragma once

#include <QDialog>

#include <string>
#include <vector>

class QFrame;
class QLabel;
class QPushButton;

// The About box: the icon, the product name, the version and the compiler;
// below them what the tool does, its licence and copyright; once the first
// timed run is near, what could make its timings unsteady.
// It is laid out at the main window's scale and font, and grows to hold
// its texts.
class TAboutForm final : public QDialog {
  Q_OBJECT

 public:
  explicit TAboutForm(QWidget* parent = nullptr);

  // The designed places at the scale, in the font; the box grows to hold its texts.
  void FollowScale(double scale, const QFont& font);
  // The warnings below the panel, one paragraph each; the box grows to hold them.
  void ShowNoiseWarnings(const std::vector<std::string>& warnings);

  QFrame* Panel;
  QLabel* ProgramIconImage;
  QLabel* ProductName;
  QLabel* Version;
  QLabel* Compiler;
  QLabel* PurposeAndLicence;
  QLabel* NoiseWarningsLabel;  // hidden until there are warnings
  QPushButton* OKButton;

 private:
  void LayOut();

  double scale_ = 1;
};
