/*
 * Turns numbers and results into the fields of tab-separated report lines and reads such numbers
 * back. The exponent and general notations share one rounding step that yields sign, digits and
 * exponent, and each then lays these out with the caller's separator; the fixed notations take the
 * text of std::to_chars directly. The line builders format their figures first and hand the
 * finished fields to one join, while PaneLine splits a finished line again and only reorders its
 * fields. No function keeps state between calls.
 */
#include "ReportText.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

// A finite value rounded to a number of significant decimal digits:
// Digits[0].Digits[1..] times ten to the power Exponent.
struct DecimalDigits {
  // Kept apart because Digits holds neither sign nor point; negative zero sets it too.
  bool Negative = false;
  std::string Digits;
  int Exponent = 0;
};

// The value must be finite, which the callers check first, as the parsing below relies on an 'e'
// in the text. 1234.56 to four digits is written "1.235e+03", which gives Digits "1235" and
// Exponent 3.
DecimalDigits RoundToSignificantDigits(long double value, int significantDigits) {
  char text[64];
  // Correctly rounded, and independent of the C locale.
  const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific,
                                     significantDigits - 1);
  std::string_view form(text, static_cast<std::size_t>(written.ptr - text));
  DecimalDigits result;
  if (form.front() == '-') {
    result.Negative = true;
    form.remove_prefix(1);
  }
  const std::size_t exponentMark = form.find('e');
  for (char c : form.substr(0, exponentMark))
    if (c != '.') result.Digits.push_back(c);
  // std::from_chars accepts a minus sign but no plus sign, so a leading '+' is stepped over.
  const std::string_view exponent = form.substr(exponentMark + 1);
  std::from_chars(exponent.data() + (exponent.front() == '+'), exponent.data() + exponent.size(),
                  result.Exponent);
  return result;
}

// NaN is tested first, so its sign bit never shows.
std::string NonFiniteText(long double value) {
  if (std::isnan(value)) return "NAN";
  return std::signbit(value) ? "-INF" : "INF";
}

std::string SignPrefix(const DecimalDigits& number) { return number.Negative ? "-" : ""; }

// The cast matters where char is signed: std::isdigit is undefined for negative values other than
// EOF.
bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// Cuts spaces only; a tab stays and makes a number unreadable.
std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

std::size_t SkipDigits(std::string_view text, std::size_t at) {
  while (at < text.size() && IsDigit(text[at])) ++at;
  return at;
}

constexpr int RatioDecimals = 5;
constexpr int PercentDecimals = 2;

std::string RatioRangeText(double low, double high, std::string_view separator) {
  return RatioText(low, separator) + std::string(RatioRangeJoin) + RatioText(high, separator);
}

// "Faster : 0.52 %", "Slower : 1.20 %" or "Same : 0.00 %".
std::string ShiftText(double ratio, std::string_view separator) {
  // The word is chosen from the rounded text, not from the ratio, so that word and figure agree:
  // 0.99998 differs by 0.002 %, shows as 0.00 and is "Same", while 0.99482 shows as 0.52 and is
  // "Faster".
  const std::string percent = FormatFixedNotation(100 * std::fabs(1 - ratio), PercentDecimals, separator);
  const char* word = percent == FormatFixedNotation(0, PercentDecimals, separator) ? "Same"
                     : ratio < 1                                                   ? "Faster"
                                                                                   : "Slower";
  return std::string(word) + " : " + percent + " %";
}

// The fields are views, often of strings made within the caller's return statement; these live
// until that statement ends, and by then their text has been copied into the line.
std::string JoinReportFields(std::initializer_list<std::string_view> fields) {
  std::string line;
  // Empty for the first field, so that the line does not begin with a separator.
  std::string_view separator;
  for (std::string_view field : fields) {
    line += separator;
    line += field;
    separator = std::string_view(&ReportFieldSeparator, 1);
  }
  return line;
}

}  // namespace

std::string FormatExponentNotation(long double value, std::string_view separator) {
  if (!std::isfinite(value)) return NonFiniteText(value);
  const DecimalDigits number = RoundToSignificantDigits(value, 4);
  std::string exponent = std::to_string(std::abs(number.Exponent));
  // Pads with zeros to four digits, 19 to "0019". The condition keeps the unsigned subtraction
  // from wrapping when the exponent is longer.
  exponent.insert(0, exponent.size() < 4 ? 4 - exponent.size() : 0, '0');
  return SignPrefix(number) + number.Digits.substr(0, 1) + std::string(separator) +
         number.Digits.substr(1) + "E" + (number.Exponent < 0 ? "-" : "+") + exponent;
}

std::string FormatGeneralNotation(long double value, std::string_view separator) {
  if (!std::isfinite(value)) return NonFiniteText(value);
  // Zero has to leave here, because dropping trailing zeros would leave it no digit at all.
  // Negative zero also becomes "0".
  if (value == 0) return "0";
  DecimalDigits number = RoundToSignificantDigits(value, 15);
  // A nonzero value starts with a nonzero digit, so at least one digit remains.
  number.Digits.erase(number.Digits.find_last_not_of('0') + 1);
  const int exponent = number.Exponent;
  const int digitCount = static_cast<int>(number.Digits.size());
  std::string text = SignPrefix(number);
  // The exponent is the one after rounding: 999999999999999.9 rounds up to 1E15 at 15 digits and
  // so takes this branch.
  if (exponent < -4 || exponent >= 15) {
    text += number.Digits.substr(0, 1);
    if (digitCount > 1) text += std::string(separator) + number.Digits.substr(1);
    return text + "E" + std::to_string(exponent);
  }
  // 0.00015 has Digits "15" and Exponent -4, so three zeros go between the separator and the
  // digits.
  if (exponent < 0) return text + "0" + std::string(separator) + std::string(-exponent - 1, '0') + number.Digits;
  const int integerDigits = exponent + 1;
  // Puts back the zeros dropped above: 1200 has Digits "12" and four integer digits, so two zeros
  // follow.
  if (digitCount <= integerDigits) return text + number.Digits + std::string(integerDigits - digitCount, '0');
  return text + number.Digits.substr(0, integerDigits) + std::string(separator) +
         number.Digits.substr(integerDigits);
}

std::string FormatWholeNumber(long double value) {
  if (!std::isfinite(value)) return NonFiniteText(value);
  char text[64];
  const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 0);
  return std::string(text, written.ptr);
}

// Walks the text once, checking it and building the form that std::from_chars takes; both lambdas
// move the shared position.
std::optional<double> ParseReportNumber(std::string_view text, std::string_view separator) {
  text = TrimBlanks(text);
  // Checked against the report's own grammar first: the library conversion
  // would also take "inf", "nan" and hexadecimal forms.
  std::string plain;  // the same number with '.' as separator and no '+'
  std::size_t at = 0;
  // A '+' is consumed but not copied, since std::from_chars would refuse it.
  auto takeSign = [&] {
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
      if (text[at] == '-') plain.push_back('-');
      ++at;
    }
  };
  auto takeDigits = [&] {
    const std::size_t end = SkipDigits(text, at);
    plain.append(text.substr(at, end - at));
    const std::size_t count = end - at;
    at = end;
    return count;
  };
  takeSign();
  std::size_t mantissaDigits = takeDigits();
  // Every text starts with an empty separator, so without the first test an empty one would put a
  // point into whole numbers.
  if (!separator.empty() && text.substr(at).starts_with(separator)) {
    plain.push_back('.');
    at += separator.size();
    mantissaDigits += takeDigits();
  }
  // Digits on either side of the separator are enough, so ".5" and "5." pass and a lone separator
  // does not.
  if (mantissaDigits == 0) return std::nullopt;
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    plain.push_back('e');
    ++at;
    takeSign();
    if (takeDigits() == 0) return std::nullopt;
  }
  // Anything left over refuses the whole text, such as the ",5" of "1.234,5" when the separator is
  // a point.
  if (at != text.size()) return std::nullopt;
  double value = 0;
  const auto parsed = std::from_chars(plain.data(), plain.data() + plain.size(), value);
  // A well-formed number beyond the range of double, such as 1E999, gives nothing as well.
  if (parsed.ec != std::errc{} || parsed.ptr != plain.data() + plain.size()) return std::nullopt;
  return value;
}

std::string BenchmarkLine(std::string_view variantName, Precision precision,
                          std::string_view runtimeText) {
  return JoinReportFields({variantName, PrecisionWord(precision), runtimeText});
}

std::string ValidationLine(std::string_view variantName, Precision precision, bool passed,
                           long double maximumError, std::string_view separator) {
  return JoinReportFields({variantName, PrecisionWord(precision), passed ? PassedWord : FailedWord,
                           std::string(MaxErrorFieldLabel) + FormatExponentNotation(maximumError, separator)});
}

std::string FormatFixedNotation(double value, int decimals, std::string_view separator) {
  if (!std::isfinite(value)) return NonFiniteText(value);
  // The largest double has 309 digits before the point, which leaves ample room for the few
  // decimals asked for here.
  char text[400];
  const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
  std::string fixed(text, written.ptr);
  // With zero decimals there is no point to replace.
  if (const std::size_t point = fixed.find('.'); point != std::string::npos) fixed.replace(point, 1, separator);
  return fixed;
}

std::string RatioText(double ratio, std::string_view separator) {
  return FormatFixedNotation(ratio, RatioDecimals, separator);
}

// PaneLine and the reader of result files pick these fields by position, so their order and number
// must change together with both.
std::string ComparisonLine(std::string_view variantName, Precision precision, const ComparisonFigures& figures,
                           std::string_view verdict, std::string_view separator) {
  return JoinReportFields({variantName, PrecisionWord(precision),
                           std::string(RatioFieldLabel) + RatioText(figures.Ratio, separator),
                           ShiftText(figures.Ratio, separator),
                           std::string(WithinPassFieldLabel) + RatioRangeText(figures.WithinPassLow, figures.WithinPassHigh, separator),
                           std::string(BetweenBlocksFieldLabel) +
                               RatioRangeText(figures.BetweenBlocksLow, figures.BetweenBlocksHigh, separator),
                           std::string(VerdictFieldLabel) + std::string(verdict)});
}

std::string PaneLine(std::string_view line) {
  std::vector<std::string_view> fields;
  for (std::size_t start = 0;;) {
    const std::size_t end = line.find(ReportFieldSeparator, start);
    fields.push_back(line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  // variant, precision, ratio, shift, within pass, between blocks, verdict
  constexpr std::size_t ComparisonFieldCount = 7, RatioField = 2, VerdictField = 6;
  // Count and labels must both fit, or the line is returned unchanged. A line already reordered
  // has its last interval in the verdict's place, so a second call leaves it alone.
  if (fields.size() != ComparisonFieldCount || !fields[RatioField].starts_with(RatioFieldLabel) ||
      !fields[VerdictField].starts_with(VerdictFieldLabel))
    return std::string(line);
  return JoinReportFields({fields[0], fields[1], fields[RatioField], fields[VerdictField], fields[3], fields[4],
                           fields[5]});
}
