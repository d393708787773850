#pragma once

#include "CommandLine.h"
#include "PassKind.h"
#include "PassThread.h"
#include "PassView.h"
#include "RecordedPass.h"
#include "ThreadHandOver.h"
#include "WindowFace.h"

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

// Told by the session of what a pass does, on the window's thread: the
// window's own signals, the batch mode. A listener only listens.
class PassListener {
 public:
  virtual ~PassListener() = default;
  // Once, before the first timed run: the noise warnings read, none for a steady machine.
  virtual void NoiseWarningsRead(const std::vector<std::string>&) {}
  // An error the window shows, as its box says it.
  virtual void ErrorShown(const std::string&) {}
  // After a pass's end is shown: its lines, its error's box, its controls back.
  virtual void PassEnded(PassEnd, const std::string&) {}
};

// What the window does apart from drawing: the passes its buttons and its
// batch start, one at a time on a thread of their own, their cancel, their
// end with its error box, the state line and the pane's hint, the noise
// warnings said once. It draws through the face and hands over through the
// toolkit's loop; it never waits for the user.
class PassSession {
 public:
  // Made on the window's thread, before the face has its controls; the
  // current variants start at the baseline, as the selection groups do.
  PassSession(WindowFace& face, ThreadHandOver& handOver, const CommandLine& commandLine);
  ~PassSession();
  // Before the face goes: a pass under way is cancelled and served to its
  // end, of which nothing is shown any more.
  void Stop();
  PassSession(const PassSession&) = delete;
  PassSession& operator=(const PassSession&) = delete;

  // The buttons. Each starts its pass, or nothing while one runs.
  // A Validate button's checks of the precision's selected item.
  void ValidateSelected(Precision precision);
  // A Run button's run of the precision's selected item, repeated and
  // pinned as the options say; the noise warnings come before it.
  void RunSelected(Precision precision);
  // An "All" pass or Compare All, then its JSON document and plot when the
  // options ask for them.
  void RunRecordedPass(PassKind pass);
  // The batch's pass: as its button starts it, with the result files
  // cleared first when asked for; the window does not close itself at its end.
  void RunBatchPass(PassKind pass, bool clearResultFilesFirst);

  // Cancel and Esc: the pass under way stops at its next run or check, and
  // records nothing.
  void CancelPass();
  // The window's user closes it. Whether it may close now; during a pass,
  // the pass is cancelled and the window closes at its end.
  bool CloseRequested();

  // Runs an action; an error it raises is shown and ends only that action.
  void Guarded(const std::function<void()>& action);
  void ShowError(const std::string& message);
  // False: errors are told to the listeners only, where no one could close a box.
  void ShowErrorBoxes(bool shown) { errorBoxesShown_ = shown; }

  void Listen(PassListener& listener);
  void StopListening(PassListener& listener);

  bool PassRunning() const { return passThread_.Running(); }
  // The three result file names, found at creation.
  const ResultFileNames& FileNames() const { return resultFiles_.Names; }

 private:
  // The view the pass drives, on the window's thread: the face's drawing,
  // with the session's report, cancel and progress.
  class SessionView final : public PassView {
   public:
    explicit SessionView(PassSession& session) : session_(session) {}
    void SetEditText(Edit edit, std::string_view text) override;
    void SetEditColour(Edit edit, Colour colour) override { session_.face_.SetEditColour(edit, colour); }
    void SetAxisLabelText(std::string_view text) override { session_.face_.SetAxisLabelText(text); }
    void ClearErrorSeries() override { session_.face_.ClearErrorSeries(); }
    void AddErrorPoint(double x, double y) override { session_.face_.AddErrorPoint(x, y); }
    void RepaintNow() override { session_.face_.RepaintNow(); }
    void ShowSelectedVariant(Precision group, int item) override { session_.face_.ShowSelectedVariant(group, item); }
    void SetButtonCaption(Button button, std::string_view caption) override;
    void ShowReportLine(std::string_view line, int followingLines) override {
      session_.face_.ShowReportLine(line, followingLines);
    }
    void ShowReportInOrder(const std::vector<std::string>& lines) override { session_.face_.ShowReportInOrder(lines); }
    Report& ShownReport() override { return session_.shownReport_; }
    void ShowPassProgress(Button pass, int done, int total) override;
    bool PassCancelRequested() const override { return session_.passThread_.CancelRequested(); }

   private:
    PassSession& session_;
  };

  // A Run button's repeated run: its caption and how many measurements it makes and has begun.
  struct RepeatedRun {
    std::string Caption;
    int Total = 0, Begun = 0;
  };

  void StartRecordedPass(PassKind pass, bool batch, bool clearResultFilesFirst);
  void StartPass(PassThread::Pass pass);
  void EndPass(PassEnd end, const std::string& message);
  void ShowNoiseWarningsOnce();
  // The pass's note and the noise warnings, in one line.
  void ShowPassState();

  WindowFace& face_;
  ThreadHandOver& handOver_;
  const CommandLine& commandLine_;
  ResultFileSession resultFiles_;  // the file names and the append's working buffer
  Report shownReport_;             // the pane's lines as data
  std::vector<PassListener*> listeners_;
  bool errorBoxesShown_ = true;
  std::set<Button> passCaptions_;  // showing a pass's caption, not their own
  std::optional<RepeatedRun> repeatedRun_;
  bool noiseWarningsShown_ = false;
  std::vector<std::string> noiseWarnings_;
  std::string paneHint_;  // the report pane's hint, with the warnings, without a pass's note
  std::string passNote_;  // what the last pass left to say, until the next
  bool batchPass_ = false;
  bool closeAfterPass_ = false;
  bool stopped_ = false;
  SessionView view_{*this};
  PassThread passThread_{handOver_, view_, [this](PassEnd end, const std::string& message) { EndPass(end, message); }};
};
