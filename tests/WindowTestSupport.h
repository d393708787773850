#pragma once

// What the tests of the real window share: the start the program makes,
// answering the boxes the window opens, waiting for a pass as its user
// would, and a routine that holds the timed loop until the test lets it go.

#include "CommandLine.h"
#include "FloatingPointFault.h"
#include "KestranoCPUID.h"
#include "MainUnit.h"
#include "ProcessorPin.h"
#include "ScopedWorkingDirectory.h"
#include "Variants.h"
#include "X87.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

inline const CommandLine NoParameters{};

// Before the first test: what the programs establish before any window, and
// as the user's font the one the window was designed for, at which its scale is 1.
inline void StartLikeTheWindowProgram() {
  // The test framework's crash handler took SIGFPE; the tool turns it into errors.
  EstablishToolFloatingPointEnvironment();
  IdentifyProcessor();
  QApplication::setFont(MainWindow(NoParameters).DesignedFont());
}

// Answers the next modal box or dialog once it is up; what a message box
// said is kept.
inline std::shared_ptr<QString> AnswerNextModal(const std::function<void(QWidget*)>& answer) {
  auto said = std::make_shared<QString>();
  // A run may handle events before its box opens: look until one is up.
  auto* poll = new QTimer(qApp);
  QObject::connect(poll, &QTimer::timeout, poll, [poll, answer, said] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr) return;
    if (auto* box = qobject_cast<QMessageBox*>(modal)) *said = box->text();
    poll->stop();
    poll->deleteLater();
    answer(modal);
  });
  poll->start(10);
  return said;
}

inline void Accept(QWidget* dialog) { static_cast<QDialog*>(dialog)->accept(); }

// How long a test waits for a pass to end before it gives up: a guard
// against a pass that never ends, not a measure of one that does.
constexpr int PassWaitLimitMilliseconds = 300'000;

// Clicks the button and waits, as its user would, for the pass it starts to end.
inline bool ClickAndWaitForPass(MainWindow& window, QAbstractButton* button) {
  QSignalSpy finished(&window, &MainWindow::PassFinished);
  button->click();
  return finished.wait(PassWaitLimitMilliseconds);
}

// Holds the first call of the Double variant until the test lets it go, and
// notes the thread it ran on as it found it.
struct HeldRoutine {
  static inline std::atomic<bool> Entered = false, Released = false;
  static inline std::thread::id Thread;
  static inline bool ToolControlWord = false;
  static inline std::vector<int> Processors;

  static void Reset() {
    Entered = Released = false;
    Processors.clear();
  }
  static long double ARCSIN_CALL ArcSinDouble(double x) {
    if (!Entered) {
      Thread = std::this_thread::get_id();
      ToolControlWord = ToolX87ControlWordInForce();
      Processors = AllowedProcessors();
      Entered = true;
      // Let go at the latest after the wait of a test, so that a window that
      // never answers fails the test rather than hangs it.
      const auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(PassWaitLimitMilliseconds);
      while (!Released && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return ArcSinRTLDouble(x);
  }
};
