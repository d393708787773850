#pragma once

#include "AboutUnit.h"
#include "MainUnit.h"
#include "Variants.h"
#include "WindowTestSupport.h"

#include <QObject>
#include <QTest>

#include <memory>

// What the window's test programs share: before the first test, the start
// the program makes; for each test, a fresh window without parameters and
// its About box, shown; after it, the variants as the program starts with.
class MainWindowTestCase : public QObject {
  Q_OBJECT

 protected:
  std::unique_ptr<TAboutForm> about_;
  std::unique_ptr<MainWindow> window_;

 private slots:
  void initTestCase() { StartLikeTheWindowProgram(); }

  void init() {
    about_ = std::make_unique<TAboutForm>();
    window_ = std::make_unique<MainWindow>(NoParameters);
    window_->SetAboutForm(*about_);
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  }

  void cleanup() {
    window_.reset();
    about_.reset();
    ResetCurrentVariants();
  }
};
