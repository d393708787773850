#pragma once

#include "CommandLine.h"
#include "PassSession.h"
#include "ThreadHandOver.h"

#include <functional>
#include <ostream>
#include <string>
#include <vector>

// The window started with parameters. Once the toolkit's loop runs, -V, -B
// or --compare run their pass as its button does, unattended: what goes
// wrong is said on the error stream alone, never in a box that waits for a
// person, even on a display, and the pass's end ends the program, with exit
// code 1 when the pass failed or was cancelled. Without
// a pass, -C deletes the result files and the window stays open for
// interactive use. It only listens to the session: nothing calls it back.
class WindowBatch final : public PassListener {
 public:
  struct Ending {
    // Ends the toolkit's loop, and so the program, with the exit code.
    std::function<void(int exitCode)> EndProgram;
  };

  // Posts its start to the loop when the command line has parameters.
  WindowBatch(PassSession& session, ThreadHandOver& loop, const CommandLine& commandLine, Ending ending,
              std::ostream& errors);
  ~WindowBatch() override;
  WindowBatch(const WindowBatch&) = delete;
  WindowBatch& operator=(const WindowBatch&) = delete;

  void NoiseWarningsRead(const std::vector<std::string>& warnings) override;
  void ErrorShown(const std::string& message) override;
  void PassEnded(PassEnd end, const std::string& message) override;

 private:
  void Start();
  // Unattended: said where a script sees it.
  void Say(const std::string& message);

  PassSession& session_;
  const CommandLine& commandLine_;
  Ending ending_;
  std::ostream& errors_;
  bool failed_ = false;
};
