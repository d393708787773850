#pragma once

#include <QObject>

#include <string>
#include <vector>

class MainWindow;
struct CommandLine;

// The window started with parameters. Once its event loop runs, -V, -B or
// --compare run their pass as its button does, unattended: what goes wrong
// is said on standard error too, and the pass's end ends the program, with
// exit code 1 when the pass failed or was cancelled. Without a pass, -C
// deletes the result files and the window stays open for interactive use.
// The window owns it.
class WindowBatch final : public QObject {
 public:
  WindowBatch(MainWindow& window, const CommandLine& commandLine);

  // What the window asks of the batch pass while it runs.
  bool ClearsResultFilesFirst() const;
  void WriteTimingNotices(const std::vector<std::string>& noiseWarnings) const;
  void Failed(const std::string& message);
  // On the offscreen platform no one could close a message box.
  bool ShowsErrorBoxes() const;
  void PassEnded() const;

 private:
  void Start();

  MainWindow& window_;
  const CommandLine& commandLine_;
  bool failed_ = false;
};
