/*
 * Writes a timed run's repetition count and runtime summary, and passes over steps that carry any
 * other detail.
 */
#include "RepetitionEcho.h"

#include "RuntimeStatistics.h"

void RepetitionEcho::StepFinished(const PassStep& step) {
  const TimedRunOutcome* outcome = step.DetailAs<TimedRunOutcome>();
  if (outcome == nullptr) return;
  progress_ << "    Repetitions: " << outcome->Runtimes.size() << "; "
            << RuntimeSummaryText(SummariseRuntimes(outcome->Runtimes)) << '\n'
            << std::flush;
}
