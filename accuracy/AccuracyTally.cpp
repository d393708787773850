#include "AccuracyTally.h"

#include <cstdio>
#include <limits>

namespace {

template <typename... Values>
std::string Printed(const char* format, Values... values) {
  const int length = std::snprintf(nullptr, 0, format, values...);
  std::string text(static_cast<std::size_t>(length), '\0');
  std::snprintf(text.data(), text.size() + 1, format, values...);
  return text;
}

// %a of the input in its own format; the decimal with enough digits to read
// back to it.
std::string InputText(Precision precision, long double input) {
  return WithPrecisionType(precision, [input]<typename Real>(PrecisionTag<Real>) {
    constexpr int digits = std::numeric_limits<Real>::max_digits10;
    if constexpr (std::is_same_v<Real, long double>)
      return Printed("%La (%.*Lg)", input, digits, input);
    else
      return Printed("%a (%.*g)", static_cast<double>(input), digits, static_cast<double>(input));
  });
}

// A tally of no inputs shows zeros, not a division by zero.
double PerInput(double total, std::uint64_t inputs) {
  return inputs == 0 ? 0 : total / static_cast<double>(inputs);
}

}  // namespace

void AccuracyTally::Append(const AccuracyTally& later) {
  Inputs += later.Inputs;
  CorrectlyRounded += later.CorrectlyRounded;
  OverOneUlp += later.OverOneUlp;
  UlpSum += later.UlpSum;
  if (later.MaxUlps > MaxUlps) {
    MaxUlps = later.MaxUlps;
    MaxAt = later.MaxAt;
  }
}

std::string AccuracyLine(const AccuracyRow& row) {
  const AccuracyTally& tally = row.Tally;
  return row.Name + '\t' + PrecisionWord(row.Kind) + Printed("\tMaxUlp : %.3f", tally.MaxUlps) +
         "\tAt : " + InputText(row.Kind, tally.MaxAt) +
         Printed("\tMeanUlp : %.4f\tCorrectlyRounded : %.4f%%\tOver1Ulp : %llu\tInputs : %llu",
                 PerInput(tally.UlpSum, tally.Inputs),
                 100 * PerInput(static_cast<double>(tally.CorrectlyRounded), tally.Inputs),
                 static_cast<unsigned long long>(tally.OverOneUlp), static_cast<unsigned long long>(tally.Inputs));
}
