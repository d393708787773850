#include "PassSession.h"

#include "AllPasses.h"
#include "ControlTable.h"
#include "ErrorText.h"
#include "NoiseWarnings.h"
#include "ProcessorPin.h"
#include "ResultFiles.h"
#include "TimedPass.h"
#include "TimedPassPlan.h"
#include "Validation.h"
#include "Variants.h"

#include <algorithm>
#include <exception>
#include <utility>

namespace {

const char* const CancelledPassNote =
    "The last pass was cancelled: the report keeps the lines it made, and nothing was added to a result file.";

// Between the hint's paragraphs.
const char* const HintBreak = "\n\n";

// The comparisons a pass tells of, nothing else.
class ComparisonsKept final : public PassObserver {
 public:
  void StepFinished(const PassStep& step) override {
    if (const ComparisonOutcome* outcome = step.DetailAs<ComparisonOutcome>()) Outcomes.push_back(*outcome);
  }
  std::vector<ComparisonOutcome> Outcomes;
};

}  // namespace

PassSession::PassSession(WindowFace& face, ThreadHandOver& handOver, const CommandLine& commandLine)
    : face_(face),
      handOver_(handOver),
      commandLine_(commandLine),
      resultFiles_{MachineResultFileNames()},
      paneHint_(ControlNamed("ReportRichEdit").ToolTip) {
  ResetCurrentVariants();
}

PassSession::~PassSession() { Stop(); }

void PassSession::Stop() {
  stopped_ = true;
  passThread_.CancelAndWait();
}

void PassSession::ValidateSelected(Precision precision) {
  StartPass([precision, item = face_.SelectedVariant(precision)](QueuedPassView& window) {
    ValidatePrecision(window, precision, item, nullptr);
  });
}

void PassSession::RunSelected(Precision precision) {
  ShowNoiseWarningsOnce();
  const TimedPassPlan plan = RunButtonPlan({precision, face_.SelectedVariant(precision)}, commandLine_.Timing.Repeat);
  // More than one measurement: the run shows how far it is and can be stopped.
  const auto measurements = static_cast<int>(
      std::ranges::count_if(plan.Steps, [](const TimedStep& step) { return step.Kind != TimedStepKind::ShowLine; }));
  if (measurements > 1 && !PassRunning()) repeatedRun_ = RepeatedRun{RunButtonOf(precision).Caption, measurements};
  StartPass([this, plan](QueuedPassView& window) {
    const TimingOptions& timing = commandLine_.Timing;
    // On the thread that makes the timed loops.
    const ScopedProcessorPin pin(timing.Pin);
    RunTimedPass(window, plan, timing.Passes, nullptr);
  });
}

void PassSession::RunRecordedPass(PassKind pass) { StartRecordedPass(pass, false, false); }

void PassSession::RunBatchPass(PassKind pass, bool clearResultFilesFirst) {
  StartRecordedPass(pass, true, clearResultFilesFirst);
}

void PassSession::StartRecordedPass(PassKind pass, bool batch, bool clearResultFilesFirst) {
  if (PassRunning()) return;
  batchPass_ = batch;
  // The pass keeps the result files' session until it ends.
  StartPass([this, pass, clearResultFilesFirst](QueuedPassView& window) {
    // The warnings and the plot are the window's: on its thread.
    const auto noiseWarningsOnce = [this, &window] {
      return window.Call([this] {
        ShowNoiseWarningsOnce();
        return noiseWarnings_;
      });
    };
    const auto writePlot = [this, &window](const PassRecord& record, const std::string& fileName) {
      window.Call([&] { face_.WritePlot(record, fileName); });
    };
    // Compare All's outcomes, for the chart at its end.
    ComparisonsKept comparisons;
    RunAndRecordPass(window, resultFiles_,
                     {pass, "tolmerin", commandLine_.Timing, commandLine_.Outputs, clearResultFilesFirst},
                     {.NoiseWarningsOnce = noiseWarningsOnce,
                      .WritePlot = writePlot,
                      .Observer = pass == PassKind::CompareAll ? &comparisons : nullptr});
    if (pass == PassKind::CompareAll) window.Call([&] { face_.ShowComparisonChart(comparisons.Outcomes); });
  });
}

void PassSession::StartPass(PassThread::Pass pass) {
  // A click that reaches a control while a pass runs starts nothing.
  if (PassRunning()) return;
  face_.EnableWorkControls(false);
  face_.ShowPaneHint(paneHint_);
  passNote_.clear();
  ShowPassState();
  try {
    passThread_.Start(std::move(pass));
  } catch (const std::exception& error) {
    // A pass the system gives no thread ends as one that failed: the
    // controls come back, and a batch ends.
    EndPass(PassEnd::Failed, ShownErrorText(error));
  }
}

void PassSession::EndPass(PassEnd end, const std::string& message) {
  if (stopped_) return;
  // A pass that ended early leaves its button's caption to the window.
  for (const Button button : std::exchange(passCaptions_, {})) face_.SetButtonCaption(button, ButtonCaption(button));
  face_.DrawWhatWaits();
  face_.HideProgress();
  repeatedRun_.reset();
  face_.EnableWorkControls(true);
  if (end == PassEnd::Failed) ShowError(message);
  if (end == PassEnd::Cancelled) {
    face_.ShowPaneHint(paneHint_ + HintBreak + CancelledPassNote);
    passNote_ = CancelledPassNote;
    ShowPassState();
  }
  // A listener may stop listening when it hears the end.
  for (PassListener* listener : std::vector(listeners_)) listener->PassEnded(end, message);
  // A batch's pass ends the program through its listener.
  const bool batch = std::exchange(batchPass_, false);
  if (std::exchange(closeAfterPass_, false) && !batch) face_.Close();
}

void PassSession::CancelPass() {
  if (!PassRunning()) return;
  passThread_.Cancel();
  face_.ShowCancelHeard();  // the pass ends at its next step
}

bool PassSession::CloseRequested() {
  if (!PassRunning()) return true;
  closeAfterPass_ = true;
  CancelPass();
  return false;
}

void PassSession::Guarded(const std::function<void()>& action) {
  try {
    action();
  } catch (const std::exception& error) {
    ShowError(ShownErrorText(error));
  }
}

void PassSession::ShowError(const std::string& message) {
  for (PassListener* listener : listeners_) listener->ErrorShown(message);
  if (errorBoxesShown_) face_.ShowErrorBox(message);
}

void PassSession::Listen(PassListener& listener) { listeners_.push_back(&listener); }

void PassSession::StopListening(PassListener& listener) { std::erase(listeners_, &listener); }

void PassSession::ShowNoiseWarningsOnce() {
  if (noiseWarningsShown_) return;
  noiseWarningsShown_ = true;
  noiseWarnings_ = NoiseWarnings(ReadNoiseReadings(commandLine_.Timing.Pin.has_value()));
  for (PassListener* listener : listeners_) listener->NoiseWarningsRead(noiseWarnings_);
  if (noiseWarnings_.empty()) return;
  for (const std::string& warning : noiseWarnings_) paneHint_ += HintBreak + warning;
  face_.ShowPaneHint(paneHint_);
  ShowPassState();
  face_.ShowNoiseWarnings(noiseWarnings_);
}

void PassSession::ShowPassState() {
  std::vector<std::string> said;
  if (!passNote_.empty()) said.push_back(passNote_);
  said.insert(said.end(), noiseWarnings_.begin(), noiseWarnings_.end());
  std::string line;
  for (const std::string& part : said) line += (line.empty() ? "" : " ") + part;
  face_.ShowPassState(line);
}

void PassSession::SessionView::SetEditText(Edit edit, std::string_view text) {
  // A repeated run's measurements each begin with "Running".
  if (auto& run = session_.repeatedRun_; run && edit == Edit::Runtime && text == RunningCaption)
    session_.face_.ShowProgress(run->Caption, run->Begun++, run->Total);
  session_.face_.SetEditText(edit, text);
}

void PassSession::SessionView::SetButtonCaption(Button button, std::string_view caption) {
  session_.face_.SetButtonCaption(button, caption);
  if (caption == ButtonCaption(button))
    session_.passCaptions_.erase(button);
  else
    session_.passCaptions_.insert(button);
}

void PassSession::SessionView::ShowPassProgress(Button pass, int done, int total) {
  session_.face_.ShowProgress(ButtonCaption(pass), done, total);
}
