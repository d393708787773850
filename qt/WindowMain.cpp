// tolmerin: the tool's window. Any parameter starts the batch handling once
// the window runs; -B, -V or --compare run one pass and end the program.

#include "AboutUnit.h"
#include "BuildTexts.h"
#include "CommandLine.h"
#include "ErrorText.h"
#include "KestranoCPUID.h"
#include "MainUnit.h"
#include "PassTable.h"
#include "ProgramOptions.h"
#include "Terminal.h"
#include "WindowPlatforms.h"
#include "WindowScaling.h"

#include <QApplication>
#include <QLoggingCategory>

#include <clocale>
#include <cstdlib>
#include <iostream>
#include <span>
#include <string_view>

namespace {

std::string Usage() {
  return UsageText(Program::Window, "tolmerin", "The window of the arcsine checks and timings.",
                   "Any other parameter leaves the window open. Without a display that can be opened,\n"
                   "-V, -B and --compare run on Qt's offscreen platform; without them the program says\n"
                   "so and ends. Exit code 0 after an orderly end, 1 when a batch pass fails or there\n"
                   "is no display for the window.\n");
}

constexpr const char* PassWithoutDisplay = "-V, -B or --compare run a pass without one";

// Qt is to try the offscreen platform after what was asked for: a batch
// pass needs no display, and a window that ends there has none. Whether it
// was added to the request.
bool PutOffscreenLast(const std::string& requested) {
  qputenv("QT_QPA_PLATFORM", WithOffscreenLast(requested).c_str());
  const bool added = !requested.empty() && !NamesOffscreenPlatform(requested);
  // Until Qt has started: its line that a platform it found could not be
  // loaded says no more than the platform's own reason before it and ours
  // after it.
  if (added) QLoggingCategory::setFilterRules(QStringLiteral("qt.qpa.plugin.info=false"));
  return added;
}

// --help and --version: the text, and exit code 1 when it could not be written.
int WriteAndEnd(std::string_view text) {
  try {
    WriteToStandardOutput(text);
    return 0;
  } catch (const std::exception& error) {
    std::cerr << "tolmerin: " << ShownErrorText(error) << '\n';
    return 1;
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "");
  ReportWriteLimitsAsErrors();
  // Before any window: the processor as the start-up probe finds it.
  IdentifyProcessor();
  CommandLine commandLine;
  try {
    commandLine = ParseCommandLine(std::span<const char* const>(argv + 1, static_cast<std::size_t>(argc - 1)));
  } catch (const std::exception& error) {
    std::cerr << "tolmerin: " << ShownErrorText(error) << '\n';
    return 1;
  }
  if (commandLine.ShowHelp) return WriteAndEnd(Usage());
  if (commandLine.ShowVersion) return WriteAndEnd("tolmerin " + ProgramVersionText() + '\n');
  const PassRow* chosen = ChosenPass(commandLine);
  const bool batchPass = chosen != nullptr && chosen->WindowButton;
  const std::string requested =
      RequestedPlatforms(std::getenv("QT_QPA_PLATFORM"), std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"));
  if (requested.empty() && !batchPass) {
    std::cerr << "tolmerin: there is no display to show the window on; " << PassWithoutDisplay << '\n';
    return 1;
  }
  const bool offscreenAdded = PutOffscreenLast(requested);

  QApplication application(argc, argv);
  QLoggingCategory::setFilterRules(QString());  // Qt's messages as they were
  if (offscreenAdded && QGuiApplication::platformName().toStdString() == OffscreenPlatform) {
    std::cerr << "tolmerin: Qt could not open a display through \"" << requested << "\"; ";
    if (!batchPass) {
      std::cerr << PassWithoutDisplay << '\n';
      return 1;
    }
    std::cerr << "the pass runs on the offscreen platform\n";
  }
  application.setApplicationName(QStringLiteral("tolmerin"));
  MainWindow mainForm(commandLine);
  mainForm.StartBatch();
  TAboutForm aboutForm;  // hidden until asked for
  mainForm.SetAboutForm(aboutForm);
  CentreOnScreen(mainForm);
  mainForm.show();
  return application.exec();
}
