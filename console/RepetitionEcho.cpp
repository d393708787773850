#include "RepetitionEcho.h"

#include "RuntimeStatistics.h"

void RepetitionEcho::TimedRunFinished(const TimedRunOutcome& outcome) {
  progress_ << "    Repetitions: " << outcome.Runtimes.size() << "; "
            << RuntimeSummaryText(SummariseRuntimes(outcome.Runtimes)) << '\n'
            << std::flush;
}
