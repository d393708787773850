#pragma once

#include "ErrorShape.h"
#include "Precision.h"
#include "ResultOrder.h"
#include "UlpError.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// What the measure keeps of one routine's results over a run of inputs.
struct AccuracyTally {
  std::uint64_t Inputs = 0;
  std::uint64_t CorrectlyRounded = 0;
  std::uint64_t OverOneUlp = 0;
  double UlpSum = 0;
  double MaxUlps = -1;   // below any error, so the first input sets it
  long double MaxAt = 0;  // the first input where MaxUlps occurs
  ErrorHistogram Histogram;
  BinadeMaxima Binades;
  MonotonicityTally Monotonicity;
  SymmetryTally Symmetry;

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
    Histogram.Record(error);
    Binades.Record(input, error);
  }

  // The result itself, and the routine's result at -input.
  template <PrecisionType Real>
  void RecordResults(Real input, Real result, Real mirroredResult) {
    Monotonicity.Record(input, result);
    Symmetry.Record(input, result, mirroredResult);
  }

  // Adds the tally of the inputs that follow; on a tie the earlier input stays.
  void Append(const AccuracyTally& later);
};

// A maximum over every input of a domain bounds the error there from
// above; one over a chosen set of inputs bounds the routine's largest error
// from below.
enum class MaximumBound { Lower, Upper };

// An upper bound covers every input with 1 - |x| <= 2^-Depth, which at
// Depth 0 is every input of [-1, 1].
struct InputCoverage {
  MaximumBound Bound = MaximumBound::Lower;
  int Depth = 0;
};

// The inputs an upper bound covers, as the report names them:
// "[-1, 1]", "1-|x| <= 2^-26".
std::string DomainText(const InputCoverage& coverage);

// One row of the report.
struct AccuracyRow {
  std::string Name;  // the variant's, or the platform's function
  Precision Kind;
  AccuracyTally Tally;
  InputCoverage Coverage;
};

// The field of a row's line that holds its largest error, which the
// summary of result files reads back.
inline constexpr std::string_view MaxUlpFieldLabel = "MaxUlp : ";

// Name TAB Precision TAB "MaxUlp : 0.512 (lower bound)" TAB
// "At : 0x1.fffffep-1 (0.999999940)" TAB "MeanUlp : 0.2501" TAB
// "CorrectlyRounded : 99.9876%" TAB "Over1Ulp : 0" TAB "Inputs : 1000000" TAB
// "Monotonicity : 0 breaks in 999 steps" TAB "Symmetric : yes". An upper
// bound names its domain: "(upper bound over [-1, 1])". The input as a
// hexadecimal and a decimal that reads back to it.
std::string AccuracyLine(const AccuracyRow& row);

// Name TAB Precision TAB "Errors" TAB "<=0.5 : 998" TAB "0.5-0.501 : 2" ...:
// every bucket through 0.6-1, then up to the highest that holds any.
std::string ErrorHistogramLine(const AccuracyRow& row);

// One binade's figures as a row states them; binade 0 is x = +-1.
struct StatedBinade {
  int Binade;
  BinadeMaximum Maximum;
};

// Each binade of 1 - |x| that has inputs, from the largest, then x = +-1.
// The domain 1 - |x| <= 2^-Depth of an upper bound (Depth above 0) holds
// binade Depth only at that binade's lower edge: its maximum would be the
// error of the edge alone, not of the binade, so that binade is left out.
std::vector<StatedBinade> StatedBinades(const AccuracyRow& row);

// Name TAB Precision TAB "MaxUlp by 1-|x|" TAB "2^-1 : 0.500" ... TAB "0 : 0.000":
// the row's stated binades.
std::string BinadeLine(const AccuracyRow& row);

// %a of a value of the precision: "0x1.000002p+0", "-inf", "-nan".
std::string HexValueText(Precision precision, long double value);

// "2^-7", the binade's lower edge; "0" for x = +-1.
std::string BinadeLabel(int binade);
