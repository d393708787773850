#pragma once

#include "Precision.h"
#include "RegionalSettings.h"

#include <optional>
#include <string>
#include <string_view>

// The texts the tool shows and writes: number formats and report lines.
// Every format takes the decimal separator; by default the user's.

// Four significant digits and a signed exponent of at least four digits:
// 1.500E-0019, 0.000E+0000.
std::string FormatExponentNotation(long double value,
                                   std::string_view separator = UserDecimalSeparator());

// At most 15 significant digits, trailing zeros dropped; plain notation for 0
// and for magnitudes from 0.0001 up to below 1E15, otherwise 1.5E-19.
std::string FormatGeneralNotation(long double value,
                                  std::string_view separator = UserDecimalSeparator());

// Fixed point without decimals, rounded to a whole number: 123, 1250.
std::string FormatWholeNumber(long double value);

// A decimal number as the report writes it (sign, digits, separator,
// exponent, surrounding blanks allowed), rounded to a double; nothing for any
// other text.
std::optional<double> ParseReportNumber(std::string_view text,
                                        std::string_view separator = UserDecimalSeparator());

inline constexpr char ReportFieldSeparator = '\t';

// The words and field labels of the lines below, which the summary of
// result files reads back.
inline constexpr std::string_view PassedWord = "Passed";
inline constexpr std::string_view FailedWord = "Failed";
inline constexpr std::string_view MaxErrorFieldLabel = "MaxError : ";
inline constexpr std::string_view WithinPassFieldLabel = "Within pass : ";
inline constexpr std::string_view BetweenBlocksFieldLabel = "Between blocks : ";
inline constexpr std::string_view VerdictFieldLabel = "Verdict : ";
inline constexpr std::string_view RatioRangeJoin = " to ";

std::string BenchmarkLine(std::string_view variantName, Precision precision,
                          std::string_view runtimeText);
std::string ValidationLine(std::string_view variantName, Precision precision, bool passed,
                           long double maximumError,
                           std::string_view separator = UserDecimalSeparator());

// Fixed point with the given number of decimals, correctly rounded: 0.99482.
std::string FormatFixedNotation(double value, int decimals, std::string_view separator = UserDecimalSeparator());

// What a comparison line says of a routine: the ratio of its runtime to the
// baseline's, and two intervals of that ratio.
struct ComparisonFigures {
  double Ratio;
  double WithinPassLow, WithinPassHigh;
  double BetweenBlocksLow, BetweenBlocksHigh;
};

// The field that begins with it holds the ratio, which the summary of
// result files reads back.
inline constexpr std::string_view RatioFieldLabel = "Ratio : ";

// A ratio as the comparison lines show it: 0.99482.
std::string RatioText(double ratio, std::string_view separator = UserDecimalSeparator());

// variant, precision, "Ratio : 0.99482", "Faster : 0.52 %" (the share of
// the baseline's runtime saved; "Slower" for the share added, "Same" when it
// shows as 0.00), "Within pass : 0.99476 to 0.99488", "Between blocks :
// 0.99431 to 0.99533", "Verdict : faster"; ratios with five decimals.
std::string ComparisonLine(std::string_view variantName, Precision precision, const ComparisonFigures& figures,
                           std::string_view verdict, std::string_view separator = UserDecimalSeparator());

// A report line as the window's pane shows it: a comparison line with its
// answer first (variant, precision, ratio, verdict, then the shift and the
// two intervals), so that a pane of the designed width shows the answer
// without scrolling; any other line as it is. Only the pane's presentation:
// the line itself, as saved and recorded, keeps its order.
std::string PaneLine(std::string_view line);
