#pragma once

#include "Precision.h"
#include "UlpError.h"

#include <cstdint>
#include <string>
#include <string_view>

// What the measure keeps of one routine's results over a run of inputs.
struct AccuracyTally {
  std::uint64_t Inputs = 0;
  std::uint64_t CorrectlyRounded = 0;
  std::uint64_t OverOneUlp = 0;
  double UlpSum = 0;
  double MaxUlps = -1;   // below any error, so the first input sets it
  long double MaxAt = 0;  // the first input where MaxUlps occurs

  template <PrecisionType Real>
  void Record(Real input, const ResultError& error) {
    ++Inputs;
    CorrectlyRounded += error.CorrectlyRounded;
    OverOneUlp += error.OverOneUlp;
    UlpSum += error.Ulps;
    if (error.Ulps > MaxUlps) {
      MaxUlps = error.Ulps;
      MaxAt = Widen(input);
    }
  }

  // Adds the tally of the inputs that follow; on a tie the earlier input stays.
  void Append(const AccuracyTally& later);
};

// One row of the report.
struct AccuracyRow {
  std::string Name;  // the variant's, or the platform's function
  Precision Kind;
  AccuracyTally Tally;
};

// Name TAB Precision TAB "MaxUlp : 0.512" TAB "At : 0x1.fffffep-1 (0.999999940)"
// TAB "MeanUlp : 0.2501" TAB "CorrectlyRounded : 99.9876%" TAB "Over1Ulp : 0"
// TAB "Inputs : 1000000". The input as a hexadecimal and a decimal that reads
// back to it.
std::string AccuracyLine(const AccuracyRow& row);
