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

std::string BenchmarkLine(std::string_view variantName, Precision precision,
                          std::string_view runtimeText);
std::string ValidationLine(std::string_view variantName, Precision precision, bool passed,
                           long double maximumError,
                           std::string_view separator = UserDecimalSeparator());
