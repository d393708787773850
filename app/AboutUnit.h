#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

// The About box: the icon, the product name, the version and the compiler.
class TAboutForm final : public QDialog {
  Q_OBJECT

 public:
  explicit TAboutForm(QWidget* parent = nullptr);

  QFrame* Panel;
  QLabel* ProgramIconImage;
  QLabel* ProductName;
  QLabel* Version;
  QLabel* Compiler;
  QPushButton* OKButton;
};
