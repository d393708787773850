// tolmerin-bench: Google Benchmark's figures for every routine, each
// beside the tool's own timed runs of it, then the table of their ratios.
// Takes Google Benchmark's options (--benchmark_filter, --benchmark_out, ...).

#include "FidelityReport.h"
#include "RoutineBenchmarks.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <exception>
#include <iostream>

int main(int argc, char** argv) {
  try {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    const std::vector<RoutineCase> routines = AllRoutineCases();
    RegisterRoutineBenchmarks(routines);
    // Counters as name=value: the two kinds of benchmark have different ones.
    FidelityReporter reporter(routines, isatty(STDOUT_FILENO) ? benchmark::ConsoleReporter::OO_Color
                                                              : benchmark::ConsoleReporter::OO_None);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintFidelityTable(std::cout, reporter.Figures());
    benchmark::Shutdown();
    return 0;
  } catch (const std::exception& error) {
    std::cerr << "tolmerin-bench: " << error.what() << '\n';
    return 1;
  }
}
