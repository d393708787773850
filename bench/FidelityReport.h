#pragma once

#include "RoutineBenchmarks.h"

#include <benchmark/benchmark.h>

#include <map>
#include <ostream>
#include <span>
#include <string>
#include <vector>

// The band a ratio of the tool's per-call time to Google Benchmark's stays in
// on a quiet machine.
inline constexpr double FidelityBandLow = 0.98;
inline constexpr double FidelityBandHigh = 1.02;

// The values a figure took: one per repetition, or, where Google Benchmark
// shows only its aggregates, the medians it reported.
struct FigureSamples {
  std::vector<double> Repetitions;
  std::vector<double> ReportedMedians;

  bool Empty() const { return Repetitions.empty() && ReportedMedians.empty(); }
  // The median of the repetitions, else of the reported medians.
  double Median() const;
};

// What both benchmarks of one routine reported; a figure stays empty when its
// benchmark did not run (filtered out, or failed).
struct RoutineFigures {
  RoutineCase Routine;
  FigureSamples BenchmarkNanosecondsPerCall;
  FigureSamples TicksPerCall;
  FigureSamples TimedRunNanosecondsPerCall;
};

// The console output as Google Benchmark prints it, and on the side the
// figures of the routine benchmarks, kept for the table at the end.
class FidelityReporter final : public benchmark::ConsoleReporter {
 public:
  FidelityReporter(std::span<const RoutineCase> routines, OutputOptions options);

  void ReportRuns(const std::vector<Run>& runs) override;

  const std::vector<RoutineFigures>& Figures() const { return figures_; }

 private:
  std::vector<RoutineFigures> figures_;
  std::map<std::string, RoutineFigures*> byBenchmarkName_;
};

// One line per routine with both figures: Google Benchmark's nanoseconds and
// ticks per call, the tool's nanoseconds per call, their ratio, and a note
// where the ratio leaves the band; then how many did. Prints nothing when no
// routine has both.
void PrintFidelityTable(std::ostream& out, std::span<const RoutineFigures> figures);
