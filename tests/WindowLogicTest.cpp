// The window's logic without a toolkit: the control table, and a pass's
// lifecycle and the batch mode as a face that only records them sees it,
// with the test's own thread as the window's.

#include "CommandLine.h"
#include "ControlTable.h"
#include "FileTestSupport.h"
#include "PassSession.h"
#include "Validation.h"
#include "WindowBatch.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

TEST(ControlTable, NamesAreUniqueAndEachParentIsAContainerMadeBefore) {
  std::set<std::string> made;
  for (const MainWindowControl& control : MainWindowControls) {
    if (control.Parent != nullptr) {
      EXPECT_TRUE(made.contains(control.Parent)) << control.Name;
      const ControlKind parent = ControlNamed(control.Parent).Kind;
      EXPECT_TRUE(parent == ControlKind::Panel || parent == ControlKind::GroupBox) << control.Name;
    }
    EXPECT_TRUE(made.insert(control.Name).second) << control.Name;
  }
  EXPECT_THROW(ControlNamed("NoSuchControl"), std::out_of_range);
}

struct DuringAPassCase {
  const char* Name;
  bool Disabled;
};

class ControlsDuringAPass : public testing::TestWithParam<DuringAPassCase> {};

// What would start or change work is disabled; keeping, copying, showing,
// stopping and closing stay, and what only shows is left alone.
TEST_P(ControlsDuringAPass, OnlyWhatStartsOrChangesWorkIsDisabled) {
  EXPECT_EQ(DisabledDuringAPass(ControlNamed(GetParam().Name)), GetParam().Disabled);
}

INSTANTIATE_TEST_SUITE_P(Cases, ControlsDuringAPass,
                         testing::Values(DuringAPassCase{"SaveSpeedButton", false},
                                         DuringAPassCase{"SpeedButton1", false},
                                         DuringAPassCase{"AboutSpeedButton", false},
                                         DuringAPassCase{"PassCancelButton", false},
                                         DuringAPassCase{"CloseBitBtn", false},
                                         DuringAPassCase{"CompareAllSpeedButton", true},
                                         DuringAPassCase{"ValidateAllButton", true},
                                         DuringAPassCase{"RunExtendedButton", true},
                                         DuringAPassCase{"FunctionSelectionDoubleRadioGroup", true},
                                         DuringAPassCase{"RuntimeEdit", false},
                                         DuringAPassCase{"ReportRichEdit", false},
                                         DuringAPassCase{"ValidationGroupBox", false}),
                         [](const auto& row) { return std::string(row.param.Name); });

TEST(ControlTable, WhatAssistiveToolsAndTooltipsSay) {
  // Named by its caption without the accelerator's mark, or by its own name.
  EXPECT_EQ(AccessibleNameOf(ControlNamed("CloseBitBtn")), "Close");
  EXPECT_EQ(AccessibleNameOf(ControlNamed("MaxErrorEdit")), "Max Abs Error");
  EXPECT_EQ(ToolTipOf(ControlNamed("ValidateAllButton")), "");
  EXPECT_EQ(ToolTipOf(ControlNamed("ResultEdit")), "Use result to make compiler happy");
  // Compare All says the rule of its verdicts, in its tooltip too.
  const MainWindowControl& compareAll = ControlNamed("CompareAllSpeedButton");
  EXPECT_TRUE(DescriptionOf(compareAll).starts_with(compareAll.Description));
  EXPECT_NE(DescriptionOf(compareAll).find("between-blocks interval"), std::string::npos);
  EXPECT_EQ(ToolTipOf(compareAll), DescriptionOf(compareAll));
  EXPECT_EQ(RunButtonOf(Precision::Double).Caption, std::string("Run Double"));
}

TEST(ControlTable, ScaledEdgesKeepApartWhatIsApartAndExtraRoomFollowsTheShares) {
  // Two places a pixel apart as designed, at a scale that would round both widths up.
  const ControlPlace left{0, 0, 3, 10}, right{4, 0, 3, 10};
  const ControlPlace scaledLeft = ScaledPlace(left, 1.5), scaledRight = ScaledPlace(right, 1.5);
  EXPECT_LT(scaledLeft.Left + scaledLeft.Width, scaledRight.Left);
  EXPECT_EQ(ScaledPlace({16, 56, 161, 273}, 1), (ControlPlace{16, 56, 161, 273}));
  EXPECT_EQ(FollowingExtraRoom({10, 20, 30, 40}, {.Right = 1, .Wider = 0, .Down = 0.5, .Taller = 0.5}, {100, 51}),
            (ControlPlace{110, 46, 30, 66}));
}

// The window's thread as the test serves it: what is posted waits until
// the test serves it.
class ServedQueue final : public ThreadHandOver {
 public:
  void Post(std::function<void()> operation) override {
    const std::lock_guard lock(mutex_);
    posted_.push_back(std::move(operation));
    arrived_.notify_one();
  }

  void ServeUntil(const std::function<bool()>& done) override {
    // A guard against a pass that never ends, not a measure of one that does.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::minutes(5);
    while (!done()) {
      std::unique_lock lock(mutex_);
      if (!arrived_.wait_until(lock, limit, [this] { return !posted_.empty(); }))
        throw std::runtime_error("Nothing was handed over for five minutes");
      std::function<void()> operation = std::move(posted_.front());
      posted_.pop_front();
      lock.unlock();
      operation();
    }
  }

  // What is posted by now.
  void ServeWaiting() {
    for (;;) {
      std::function<void()> operation;
      {
        const std::lock_guard lock(mutex_);
        if (posted_.empty()) return;
        operation = std::move(posted_.front());
        posted_.pop_front();
      }
      operation();
    }
  }

 private:
  std::mutex mutex_;
  std::condition_variable arrived_;
  std::deque<std::function<void()>> posted_;
};

// Records what the session has the window draw.
class RecordingFace final : public WindowFace {
 public:
  void SetEditText(Edit, std::string_view) override {}
  void SetEditColour(Edit, Colour) override {}
  void SetAxisLabelText(std::string_view) override {}
  void ClearErrorSeries() override {}
  void AddErrorPoint(double, double) override {}
  void RepaintNow() override {}
  void ShowSelectedVariant(Precision, int) override {}
  void SetButtonCaption(Button button, std::string_view caption) override { Captions[button] = caption; }
  void ShowReportLine(std::string_view line, int) override { ReportLines.emplace_back(line); }
  void ShowReportInOrder(const std::vector<std::string>& lines) override { ReportLines = lines; }
  int SelectedVariant(Precision) const override { return Selected; }

  void EnableWorkControls(bool enabled) override { WorkControlsEnabled.push_back(enabled); }
  void ShowProgress(std::string_view caption, int done, int total) override {
    Progress.push_back(std::string(caption) + ' ' + std::to_string(done) + '/' + std::to_string(total));
    if (OnProgress) OnProgress(done);
  }
  void HideProgress() override { ++ProgressHidden; }
  void ShowCancelHeard() override { ++CancelsHeard; }
  void DrawWhatWaits() override {}
  void ShowPassState(std::string_view text) override { PassState = text; }
  void ShowPaneHint(std::string_view hint) override { PaneHint = hint; }
  void ShowNoiseWarnings(const std::vector<std::string>& warnings) override { NoiseWarningsShown.push_back(warnings); }
  void ShowErrorBox(std::string_view message) override { ErrorBoxes.emplace_back(message); }
  void ShowComparisonChart(const std::vector<ComparisonOutcome>&) override {}
  void WritePlot(const PassRecord&, const std::string&) override {}
  void Close() override { ++Closes; }

  int Selected = 0;
  std::map<Button, std::string> Captions;
  std::vector<std::string> ReportLines;
  std::vector<bool> WorkControlsEnabled;
  std::vector<std::string> Progress;
  std::function<void(int done)> OnProgress;
  int ProgressHidden = 0, CancelsHeard = 0, Closes = 0;
  std::string PassState, PaneHint;
  std::vector<std::vector<std::string>> NoiseWarningsShown;
  std::vector<std::string> ErrorBoxes;
};

// The ends a session told its listeners of.
class EndsHeard final : public PassListener {
 public:
  void ErrorShown(const std::string& message) override { Errors.push_back(message); }
  void PassEnded(PassEnd end, const std::string&) override { Ends.push_back(end); }
  std::vector<std::string> Errors;
  std::vector<PassEnd> Ends;
};

CommandLine Parsed(std::vector<const char*> parameters) { return ParseCommandLine(parameters); }

const std::string InitialPaneHint = ControlNamed("ReportRichEdit").ToolTip;
const std::string CancelledNote = "The last pass was cancelled";

// A session in a folder of its own, where the recorded passes write.
class PassSessionTest : public testing::Test {
 protected:
  void TearDown() override { ResetCurrentVariants(); }

  // Starts the pass and serves the window's thread until it has ended.
  void RunToEnd(const std::function<void()>& start) {
    const std::size_t before = heard.Ends.size();
    start();
    loop.ServeUntil([&] { return heard.Ends.size() > before; });
  }

  TemporaryDirectory folder;
  ScopedWorkingDirectory here{folder.Path()};
  ServedQueue loop;
  RecordingFace face;
  EndsHeard heard;
  CommandLine commandLine = Parsed({"--passes", "1000"});
  std::optional<PassSession> session;

  PassSession& Session() {
    if (!session) {
      session.emplace(face, loop, commandLine);
      session->Listen(heard);
    }
    return *session;
  }
};

// A Validate button's checks run on a thread of their own; while they run
// the work controls are disabled and a second click starts nothing; at the
// end the controls come back and nothing is left to say.
TEST_F(PassSessionTest, ACheckRunsOnItsThreadAndAClickDuringItStartsNothing) {
  face.Selected = 2;
  RunToEnd([&] {
    Session().ValidateSelected(Precision::Double);
    EXPECT_TRUE(Session().PassRunning());
    Session().ValidateSelected(Precision::Single);
    Session().RunRecordedPass(PassKind::ValidateAll);
  });
  EXPECT_EQ(heard.Ends, std::vector<PassEnd>{PassEnd::Finished});
  EXPECT_EQ(face.WorkControlsEnabled, (std::vector<bool>{false, true}));
  ASSERT_EQ(face.ReportLines.size(), static_cast<std::size_t>(ChecksPerValidationRun));
  for (const std::string& line : face.ReportLines) EXPECT_TRUE(line.starts_with("ArcSin_VAP_IA32_1\tDouble\t")) << line;
  EXPECT_EQ(face.PassState, "");
  EXPECT_EQ(face.PaneHint, InitialPaneHint);
  EXPECT_TRUE(face.ErrorBoxes.empty());
  EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

// Cancelled after its first check, an "All" pass keeps its lines, records
// nothing, gives its button its caption back and says so in the state line
// and the hint, until the next pass.
TEST_F(PassSessionTest, ACancelledPassRecordsNothingAndSaysSoUntilTheNext) {
  face.OnProgress = [&](int done) {
    if (done == 1) Session().CancelPass();
  };
  RunToEnd([&] { Session().RunRecordedPass(PassKind::ValidateAll); });
  EXPECT_EQ(heard.Ends, std::vector<PassEnd>{PassEnd::Cancelled});
  EXPECT_EQ(face.CancelsHeard, 1);
  EXPECT_EQ(face.ProgressHidden, 1);
  EXPECT_LT(face.ReportLines.size(), static_cast<std::size_t>(ValidateAllCheckCount));
  EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
  EXPECT_EQ(face.Captions[Button::ValidateAll], ButtonCaption(Button::ValidateAll));
  EXPECT_TRUE(face.PassState.starts_with(CancelledNote));
  EXPECT_EQ(face.PaneHint.substr(0, InitialPaneHint.size() + 2), InitialPaneHint + "\n\n");
  EXPECT_NE(face.PaneHint.find(CancelledNote), std::string::npos);
  EXPECT_TRUE(face.ErrorBoxes.empty());

  face.OnProgress = nullptr;
  RunToEnd([&] { Session().ValidateSelected(Precision::Single); });
  EXPECT_EQ(face.PassState.find(CancelledNote), std::string::npos);
  EXPECT_EQ(face.PaneHint, InitialPaneHint);
}

// A pass refused before it starts ends as failed: its error is told to the
// listeners and shown in a box, unless boxes are not shown.
TEST_F(PassSessionTest, AFailedPassShowsItsErrorInABoxOrOnlyToItsListeners) {
  const std::filesystem::path folderTarget = folder.Path() / "json-folder";
  std::filesystem::create_directory(folderTarget);
  const std::string target = folderTarget.string();
  commandLine = Parsed({"--passes", "1000", "--json", target.c_str()});
  RunToEnd([&] { Session().RunRecordedPass(PassKind::ValidateAll); });
  EXPECT_EQ(heard.Ends, std::vector<PassEnd>{PassEnd::Failed});
  ASSERT_EQ(face.ErrorBoxes.size(), 1u);
  EXPECT_NE(face.ErrorBoxes[0].find("json-folder"), std::string::npos) << face.ErrorBoxes[0];
  EXPECT_EQ(heard.Errors, face.ErrorBoxes);
  EXPECT_EQ(face.WorkControlsEnabled, (std::vector<bool>{false, true}));

  Session().ShowErrorBoxes(false);
  RunToEnd([&] { Session().RunRecordedPass(PassKind::ValidateAll); });
  EXPECT_EQ(face.ErrorBoxes.size(), 1u);
  EXPECT_EQ(heard.Errors.size(), 2u);
  // An action's error likewise, and it ends only that action.
  Session().ShowErrorBoxes(true);
  Session().Guarded([] { throw std::runtime_error("the action's error"); });
  EXPECT_EQ(face.ErrorBoxes.back(), "the action's error");
}

// Before the first timed run, once: the noise warnings in the hint, the
// state line and the About box. Unpinned, there is always that warning. A
// repeated run shows its measurements as a pass's steps under its button's caption.
TEST_F(PassSessionTest, NoiseWarningsComeOnceAndARepeatedRunShowsItsSteps) {
  commandLine = Parsed({"--passes", "1000", "--repeat", "3"});
  face.Selected = 1;
  RunToEnd([&] { Session().RunSelected(Precision::Double); });
  EXPECT_EQ(heard.Ends, std::vector<PassEnd>{PassEnd::Finished});
  EXPECT_EQ(face.Progress, (std::vector<std::string>{"Run Double 0/3", "Run Double 1/3", "Run Double 2/3"}));
  ASSERT_EQ(face.NoiseWarningsShown.size(), 1u);
  EXPECT_NE(face.PassState.find("not pinned"), std::string::npos) << face.PassState;
  EXPECT_TRUE(face.PaneHint.starts_with(InitialPaneHint + "\n\n"));
  const std::string warned = face.PaneHint;

  RunToEnd([&] { Session().RunSelected(Precision::Double); });
  EXPECT_EQ(face.NoiseWarningsShown.size(), 1u);
  EXPECT_EQ(face.PaneHint, warned);
  EXPECT_EQ(face.ReportLines.size(), 2u);
}

// Closed during a pass, the window stays until the pass has stopped, then
// closes; a batch's pass leaves the end to its listener.
TEST_F(PassSessionTest, ClosedDuringAPassTheWindowClosesAtItsEndUnlessABatchRunsIt) {
  EXPECT_TRUE(Session().CloseRequested());
  for (const bool batch : {false, true}) {
    face.OnProgress = [&](int done) {
      if (done == 1) {
        EXPECT_FALSE(Session().CloseRequested());
      }
    };
    RunToEnd([&] {
      if (batch)
        Session().RunBatchPass(PassKind::ValidateAll, false);
      else
        Session().RunRecordedPass(PassKind::ValidateAll);
    });
    EXPECT_EQ(heard.Ends.back(), PassEnd::Cancelled);
    EXPECT_EQ(face.Closes, 1) << batch;
  }
}

// Destroyed during a pass, the session cancels it and serves it to its
// end, of which nothing is shown.
TEST_F(PassSessionTest, DestroyedDuringAPassItEndsThePassAndShowsNothingOfIt) {
  bool begun = false;
  face.OnProgress = [&](int done) { begun = begun || done == 1; };
  Session().RunRecordedPass(PassKind::ValidateAll);
  loop.ServeUntil([&] { return begun; });
  session.reset();
  loop.ServeWaiting();
  EXPECT_TRUE(heard.Ends.empty());
  EXPECT_EQ(face.WorkControlsEnabled, std::vector<bool>{false});
  EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

struct BatchCase {
  const char* Name;
  std::vector<const char*> Parameters;
  bool CancelAtFirstStep;
  std::optional<int> ExitCode;  // none: the window stays open
  const char* Said;             // in a "tolmerin: " line on the error stream; nullptr for no such line
};

class WindowBatchTest : public PassSessionTest, public testing::WithParamInterface<BatchCase> {};

// The batch listens to the session and decides the exit code; nothing
// waits for a person, and what goes wrong is said on the error stream.
TEST_P(WindowBatchTest, RunsItsPassUnattendedAndEndsWithItsExitCode) {
  const BatchCase& row = GetParam();
  commandLine = Parsed(row.Parameters);
  if (row.CancelAtFirstStep) {
    face.OnProgress = [&](int done) {
      if (done == 1) Session().CancelPass();
    };
  }
  std::filesystem::create_directory("json-folder");
  std::optional<int> exitCode;
  std::ostringstream errors;
  {
    WindowBatch batch(Session(), loop, commandLine, {[&](int code) { exitCode = code; }}, errors);
    loop.ServeWaiting();  // its start
    loop.ServeUntil([&] { return exitCode.has_value() || !Session().PassRunning(); });
  }
  EXPECT_EQ(exitCode, row.ExitCode);
  EXPECT_TRUE(face.ErrorBoxes.empty());
  const std::string said = errors.str();
  const std::size_t line = said.find("tolmerin: ");
  if (row.Said == nullptr) {
    EXPECT_EQ(line, std::string::npos) << said;
  } else {
    ASSERT_NE(line, std::string::npos) << said;
    EXPECT_NE(said.find(row.Said, line), std::string::npos) << said;
  }
  const bool recorded = std::filesystem::exists(Session().FileNames().Validation);
  EXPECT_EQ(recorded, row.ExitCode == 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WindowBatchTest,
    testing::Values(BatchCase{"ValidateAll", {"-V"}, false, 0, nullptr},
                    BatchCase{"Cancelled", {"-V"}, true, 1, "The pass was cancelled"},
                    BatchCase{"Refused", {"-V", "--json", "json-folder"}, false, 1, "json-folder"},
                    BatchCase{"NoPass", {"results.txt"}, false, std::nullopt, nullptr}),
    [](const auto& row) { return std::string(row.param.Name); });

}  // namespace
