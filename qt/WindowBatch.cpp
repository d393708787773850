#include "WindowBatch.h"

#include "AllPasses.h"
#include "CommandLine.h"
#include "MainUnit.h"
#include "PassTable.h"
#include "WindowPlatforms.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <iostream>

WindowBatch::WindowBatch(MainWindow& window, const CommandLine& commandLine)
    : QObject(&window), window_(window), commandLine_(commandLine) {
  if (commandLine_.HasParameters) QMetaObject::invokeMethod(this, &WindowBatch::Start, Qt::QueuedConnection);
}

void WindowBatch::Start() {
  const PassRow* pass = ChosenPass(commandLine_);
  if (pass == nullptr || !pass->WindowButton) {
    // The window stays open for interactive use. A pass clears the files
    // itself, once it has checked its outputs; one after files that could
    // not be deleted fails, as it would mix old and new.
    if (commandLine_.ClearResultFiles) window_.Guarded([this] { ClearResultFiles(window_.FileNames()); });
    return;
  }
  window_.RunForBatch(*pass->WindowButton, *this);  // its end ends the program
}

bool WindowBatch::ClearsResultFilesFirst() const { return commandLine_.ClearResultFiles; }

void WindowBatch::WriteTimingNotices(const std::vector<std::string>& noiseWarnings) const {
  ::WriteTimingNotices(std::cerr, noiseWarnings, commandLine_.Timing, ChosenPass(commandLine_)->Kind);
}

void WindowBatch::Failed(const std::string& message) {
  // Unattended: said where a script sees it.
  std::cerr << "tolmerin: " << message << '\n';
  failed_ = true;
}

bool WindowBatch::ShowsErrorBoxes() const {
  return QGuiApplication::platformName().toStdString() != OffscreenPlatform;
}

void WindowBatch::PassEnded() const { QCoreApplication::exit(failed_ ? 1 : 0); }
