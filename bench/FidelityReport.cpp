/*
 * Gathers per-call figures while the benchmarks run and turns them into a table of ratios
 * afterwards. The reporter makes one entry per routine and maps both of its benchmark names to it,
 * so that ReportRuns files the counters of either benchmark under the same routine.
 * PrintFidelityTable then reduces the samples to medians and divides the tool's time by Google
 * Benchmark's. It sees only what ReportRuns has stored, so it belongs after the runs.
 */
#include "FidelityReport.h"

#include "Variants.h"

#include <algorithm>
#include <iomanip>
#include <sstream>

namespace {

double MedianOf(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  // An even count gives the upper of the two middle values: 1, 2, 3, 4 gives 3. An empty vector
  // makes at() throw, so the table checks Empty() before it asks for a median.
  return values.at(values.size() / 2);
}

bool WithinBand(double ratio) { return ratio >= FidelityBandLow && ratio <= FidelityBandHigh; }

std::string BandText() {
  // A stream of its own keeps the table's fixed notation out of the band's figures: they read
  // 0.98, not 0.980.
  std::ostringstream text;
  text << FidelityBandLow << " to " << FidelityBandHigh;
  return text.str();
}

void AppendCounter(FigureSamples& samples, const benchmark::BenchmarkReporter::Run& run, const char* counter,
                   double scale) {
  const auto found = run.counters.find(counter);
  if (found == run.counters.end()) return;
  // Kept apart so that a reported median is not counted as one more sample beside the repetitions
  // it was made from.
  auto& values = run.run_type == benchmark::BenchmarkReporter::Run::RT_Iteration ? samples.Repetitions
                                                                                   : samples.ReportedMedians;
  values.push_back(found->second.value * scale);
}

}  // namespace

double FigureSamples::Median() const { return MedianOf(Repetitions.empty() ? ReportedMedians : Repetitions); }

FidelityReporter::FidelityReporter(std::span<const RoutineCase> routines, OutputOptions options)
    : ConsoleReporter(options) {
  figures_.reserve(routines.size());  // the name map points into it
  for (const RoutineCase& routine : routines) {
    RoutineFigures& figures = figures_.emplace_back(RoutineFigures{routine, {}, {}, {}});
    byBenchmarkName_[RoutineBenchmarkName(routine)] = &figures;
    byBenchmarkName_[TimedRunBenchmarkName(routine)] = &figures;
  }
}

void FidelityReporter::ReportRuns(const std::vector<Run>& runs) {
  ConsoleReporter::ReportRuns(runs);
  for (const Run& run : runs) {
    const bool reportedMedian = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
    // Other aggregates, such as the mean, would distort the medians taken later.
    if (run.error_occurred || !(run.run_type == Run::RT_Iteration || reportedMedian)) continue;
    // The name as registered, without the suffixes of its settings.
    const auto found = byBenchmarkName_.find(run.run_name.function_name);
    if (found == byBenchmarkName_.end()) continue;
    RoutineFigures& figures = *found->second;
    // The counter is in seconds, hence the 1e9: 2.5e-9 becomes 2.5 ns. AppendCounter skips a
    // counter the run lacks, so the same three calls serve both kinds of benchmark.
    AppendCounter(figures.BenchmarkNanosecondsPerCall, run, TimePerCallCounter, 1e9);
    AppendCounter(figures.TicksPerCall, run, TicksPerCallCounter, 1);
    AppendCounter(figures.TimedRunNanosecondsPerCall, run, TimedRunNanosecondsCounter, 1);
  }
}

void PrintFidelityTable(std::ostream& out, std::span<const RoutineFigures> figures) {
  // A ratio needs both times, and a filter may leave only one. Ticks are not required.
  const auto complete = [](const RoutineFigures& routine) {
    return !routine.BenchmarkNanosecondsPerCall.Empty() && !routine.TimedRunNanosecondsPerCall.Empty();
  };
  const auto shown = std::count_if(figures.begin(), figures.end(), complete);
  if (shown == 0) return;

  out << "\nPer call: Google Benchmark's time and time-stamp-counter ticks, and the tool's timed run (median of "
      << TimedRunRepeats << " runs of " << TimedRunPasses << " passes); ratio = tool / Google Benchmark\n"
      << std::left << std::setw(19) << "Variant" << std::setw(10) << "Precision" << std::right << std::setw(14)
      << "Benchmark ns" << std::setw(12) << "Ticks" << std::setw(11) << "Tool ns" << std::setw(8) << "Ratio"
      << '\n';
  int outside = 0;
  for (const RoutineFigures& routine : figures) {
    if (!complete(routine)) continue;
    const double benchmarkNanoseconds = routine.BenchmarkNanosecondsPerCall.Median();
    const double toolNanoseconds = routine.TimedRunNanosecondsPerCall.Median();
    const double ratio = toolNanoseconds / benchmarkNanoseconds;
    out << std::left << std::setw(19) << ArcSinVariants[routine.Routine.Row].Name << std::setw(10)
        << PrecisionWord(routine.Routine.RoutinePrecision) << std::right << std::fixed << std::setprecision(2)
        << std::setw(14) << benchmarkNanoseconds << std::setw(12);
    // The width of 12 set just before applies to whichever of the two is written.
    if (routine.TicksPerCall.Empty())
      out << "-";
    else
      out << routine.TicksPerCall.Median();
    out << std::setw(11) << toolNanoseconds << std::setprecision(3) << std::setw(8) << ratio;
    if (!WithinBand(ratio)) {
      out << "  outside " << BandText();
      ++outside;
    }
    out << '\n';
  }
  // The rows leave fixed notation and three decimals set on the caller's stream; 6 is the standard
  // default precision.
  out << std::defaultfloat << std::setprecision(6);
  if (outside == 0)
    out << "All " << shown << " ratios within " << BandText() << ".\n";
  else
    out << outside << " of " << shown << " ratios outside " << BandText()
        << ": on a busy or virtual machine that is more often noise than a fault of the timed run.\n";
}
