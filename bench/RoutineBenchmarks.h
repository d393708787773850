#pragma once

#include "Precision.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// Google Benchmark's view of every routine, each registered twice and
// side by side: ArcSin/<stem>/<precision> calls the routine through the
// current-variant pointer in a loop of Google Benchmark's own, and
// TimedRun/<stem>/<precision> makes the tool's own timed runs of it.

// One routine: a row of the variant table in one precision.
struct RoutineCase {
  int Row;
  Precision RoutinePrecision;
};

// Every row in every precision, in the order of the "All" passes.
std::vector<RoutineCase> AllRoutineCases();

// The variant's short name, "QX" for ArcSin_QX_IA32_1.
std::string VariantStem(const char* variantName);

std::string RoutineBenchmarkName(RoutineCase routine);
std::string TimedRunBenchmarkName(RoutineCase routine);

// Passes of one of the tool's timed runs here: long enough to dwarf the two
// clock readings, short enough to repeat.
inline constexpr std::uint32_t TimedRunPasses = 200'000;
// The tool's runs per routine; their median is its figure.
inline constexpr int TimedRunRepeats = 7;

// The user counters: Google Benchmark's time per call (an inverted rate, in
// seconds), time-stamp-counter ticks per call, and the tool's median
// nanoseconds per call.
inline constexpr const char* TimePerCallCounter = "time/call";
inline constexpr const char* TicksPerCallCounter = "ticks/call";
inline constexpr const char* TimedRunNanosecondsCounter = "tool_ns/call";

// Registers both benchmarks of every case, in the order given.
void RegisterRoutineBenchmarks(std::span<const RoutineCase> routines);
