#include "WindowBatch.h"

#include "AllPasses.h"
#include "PassTable.h"

#include <utility>

WindowBatch::WindowBatch(PassSession& session, ThreadHandOver& loop, const CommandLine& commandLine, Ending ending,
                         std::ostream& errors)
    : session_(session), commandLine_(commandLine), ending_(std::move(ending)), errors_(errors) {
  if (commandLine_.HasParameters) loop.Post([this] { Start(); });
}

WindowBatch::~WindowBatch() { session_.StopListening(*this); }

void WindowBatch::Start() {
  const PassRow* pass = ChosenPass(commandLine_);
  if (pass == nullptr || !pass->WindowButton) {
    // The window stays open for interactive use. A pass clears the files
    // itself, once it has checked its outputs; one after files that could
    // not be deleted fails, as it would mix old and new.
    if (commandLine_.ClearResultFiles) session_.Guarded([this] { ClearResultFiles(session_.FileNames()); });
    return;
  }
  session_.Listen(*this);
  session_.ShowErrorBoxes(false);
  session_.RunBatchPass(pass->Kind, commandLine_.ClearResultFiles);  // its end ends the program
}

void WindowBatch::NoiseWarningsRead(const std::vector<std::string>& warnings) {
  WriteTimingNotices(errors_, warnings, commandLine_.Timing, ChosenPass(commandLine_)->Kind);
}

void WindowBatch::ErrorShown(const std::string& message) { Say(message); }

void WindowBatch::PassEnded(PassEnd end, const std::string& message) {
  if (end == PassEnd::Cancelled) Say(message);
  session_.StopListening(*this);
  ending_.EndProgram(failed_ ? 1 : 0);
}

void WindowBatch::Say(const std::string& message) {
  errors_ << "tolmerin: " << message << '\n';
  failed_ = true;
}
