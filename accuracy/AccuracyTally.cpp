/*
 * Merges the tallies of consecutive runs of inputs and writes a routine's row as three kinds of
 * tab-separated line: its figures, its error histogram and its maxima by binade. The lines share
 * RowStart for the leading name and precision, and Printed for the numbers. Values travel as long
 * double and are narrowed to double for printing unless the row is Extended, which loses nothing
 * for values that came from Single or Double.
 */
#include "AccuracyTally.h"

#include <cstdio>
#include <limits>

namespace {

// The first snprintf writes nothing and returns the length, the second fills a string of that
// size. The extra 1 is for the terminating zero, which lands on the string's own. Values pass
// through unchanged, so they must match the format exactly; hence the casts to unsigned long long
// for %llu.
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
    // max_digits10 is 9 for float and 17 for double, the digits needed to tell any two values
    // apart.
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

std::string BoundText(const InputCoverage& coverage) {
  if (coverage.Bound == MaximumBound::Lower) return "(lower bound)";
  return "(upper bound over " + DomainText(coverage) + ")";
}

std::string MonotonicityText(Precision precision, const MonotonicityTally& tally) {
  // Without this case, no steps would read as 0 breaks, as if an order had been checked.
  if (tally.Steps == 0) return "Monotonicity : no consecutive inputs";
  std::string text = Printed("Monotonicity : %llu breaks in %llu steps", static_cast<unsigned long long>(tally.Breaks),
                             static_cast<unsigned long long>(tally.Steps));
  if (tally.Breaks != 0) text += ", first at " + HexValueText(precision, tally.FirstBreakAt);
  return text;
}

std::string SymmetryText(Precision precision, const SymmetryTally& tally) {
  // The input of the first break is meaningful only when one was found, so it is printed only
  // below.
  if (tally.Broken == 0) return "Symmetric : yes";
  return Printed("Symmetric : no, %llu of %llu inputs, first at ", static_cast<unsigned long long>(tally.Broken),
                 static_cast<unsigned long long>(tally.Checked)) +
         HexValueText(precision, tally.FirstBrokenAt);
}

std::string RowStart(const AccuracyRow& row) { return row.Name + '\t' + PrecisionWord(row.Kind) + '\t'; }

}  // namespace

std::string HexValueText(Precision precision, long double value) {
  if (precision == Precision::Extended) return Printed("%La", value);
  return Printed("%a", static_cast<double>(value));
}

// The strict comparison keeps the earlier input on a tie: 0.75 in both leaves MaxAt alone. A later
// tally without inputs has a maximum of -1 and changes nothing.
void AccuracyTally::Append(const AccuracyTally& later) {
  Inputs += later.Inputs;
  CorrectlyRounded += later.CorrectlyRounded;
  OverOneUlp += later.OverOneUlp;
  UlpSum += later.UlpSum;
  if (later.MaxUlps > MaxUlps) {
    MaxUlps = later.MaxUlps;
    MaxAt = later.MaxAt;
  }
  Histogram.Append(later.Histogram);
  Binades.Append(later.Binades);
  Monotonicity.Append(later.Monotonicity);
  Symmetry.Append(later.Symmetry);
}

// With no inputs the maximum prints as its starting value, -1.000, while the mean and the
// percentage print as zero.
std::string AccuracyLine(const AccuracyRow& row) {
  const AccuracyTally& tally = row.Tally;
  return RowStart(row) + std::string(MaxUlpFieldLabel) + Printed("%.3f ", tally.MaxUlps) + BoundText(row.Coverage) +
         "\tAt : " + InputText(row.Kind, tally.MaxAt) +
         Printed("\tMeanUlp : %.4f\tCorrectlyRounded : %.4f%%\tOver1Ulp : %llu\tInputs : %llu\t",
                 PerInput(tally.UlpSum, tally.Inputs),
                 100 * PerInput(static_cast<double>(tally.CorrectlyRounded), tally.Inputs),
                 static_cast<unsigned long long>(tally.OverOneUlp), static_cast<unsigned long long>(tally.Inputs)) +
         MonotonicityText(row.Kind, tally.Monotonicity) + '\t' + SymmetryText(row.Kind, tally.Symmetry);
}

std::string ErrorHistogramLine(const AccuracyRow& row) {
  const std::vector<std::uint64_t>& counts = row.Tally.Histogram.Counts;
  std::string line = RowStart(row) + "Errors";
  // Counts may be shorter than the fine buckets, so those it lacks print as 0: a histogram of 2
  // buckets still gives 5 entries, and one of 7 gives 7, ending with 2-4.
  for (std::size_t bucket = 0; bucket < std::max(counts.size(), FineUlpBucketCount); ++bucket)
    line += '\t' + UlpBucketLabel(bucket) +
            Printed(" : %llu", static_cast<unsigned long long>(bucket < counts.size() ? counts[bucket] : 0));
  return line;
}

std::string BinadeLabel(int binade) { return binade == 0 ? "0" : Printed("2^-%d", binade); }

std::string DomainText(const InputCoverage& coverage) {
  if (coverage.Depth == 0) return "[-1, 1]";
  return "1-|x| <= " + BinadeLabel(coverage.Depth);
}

std::vector<StatedBinade> StatedBinades(const AccuracyRow& row) {
  const BinadeMaxima& maxima = row.Tally.Binades;
  // 0, no binade, for a lower bound and for the domain [-1, 1].
  const int edgeOnly = row.Coverage.Bound == MaximumBound::Upper ? row.Coverage.Depth : 0;
  std::vector<StatedBinade> stated;
  const auto add = [&](int binade, const BinadeMaximum& maximum) {
    if (maximum.Inputs != 0) stated.push_back({binade, maximum});
  };
  // Index 0 is binade 1, so with Depth 26 it is index 25 that is skipped. When edgeOnly is 0
  // nothing is skipped, since binade starts at 1.
  for (std::size_t index = 0; index < maxima.Binades.size(); ++index) {
    const int binade = static_cast<int>(index) + 1;
    if (binade != edgeOnly) add(binade, maxima.Binades[index]);
  }
  // Added last and under 0, which no real binade uses.
  add(0, maxima.AtTheEnds);
  return stated;
}

std::string BinadeLine(const AccuracyRow& row) {
  std::string line = RowStart(row) + "MaxUlp by 1-|x|";
  for (const StatedBinade& stated : StatedBinades(row))
    line += '\t' + BinadeLabel(stated.Binade) + Printed(" : %.3f", stated.Maximum.MaxUlps);
  return line;
}
