#pragma once

#include "TimingOptions.h"
#include "Variants.h"
#include "WindowOperations.h"

#include <cstdint>
#include <iterator>

// Every variant of every precision, Single first, each selected from code
// and timed, the report sorted after every run.
void BenchmarkAll(WindowOperations& window, std::uint32_t passes);
inline constexpr int BenchmarkAllRunCount = ArcSinVariantCount * static_cast<int>(std::size(AllPassPrecisions));

// The same with every run made timing.Repeat times: first the repetitions,
// each a shuffled order of all the runs (from timing.Seed), every run
// selecting its item as above; then, in the usual order, each run's line
// with the median of its runtimes, the report sorted after every line. One
// repetition is the pass above. The pin is the caller's to make.
void BenchmarkAll(WindowOperations& window, const TimingOptions& timing);

// A Run button's run of the selected variant, made timing.Repeat times; the
// line shows the median. One repetition is RunSelectedBenchmark.
void RunSelectedBenchmarkRepeatedly(WindowOperations& window, Precision precision, const TimingOptions& timing);
