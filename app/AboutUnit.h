#pragma once

#include <QDialog>

#include <string>
#include <vector>

class QFrame;
class QLabel;
class QPushButton;

// The About box: the icon, the product name, the version and the compiler;
// once the first timed run is near, what could make its timings unsteady.
class TAboutForm final : public QDialog {
  Q_OBJECT

 public:
  explicit TAboutForm(QWidget* parent = nullptr);

  // The warnings below the panel, one paragraph each; the box grows to hold them.
  void ShowNoiseWarnings(const std::vector<std::string>& warnings);

  QFrame* Panel;
  QLabel* ProgramIconImage;
  QLabel* ProductName;
  QLabel* Version;
  QLabel* Compiler;
  QLabel* NoiseWarningsLabel;  // hidden until there are warnings
  QPushButton* OKButton;
};
