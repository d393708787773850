/*
 * Keeps a spreadsheet from taking text fields for formulas.
 */
#include "SpreadsheetText.h"

std::string SpreadsheetText(std::string_view text) {
  std::string shown;
  // One more for the quote.
  shown.reserve(text.size() + 1);
  if (!text.empty() && std::string_view("=+-@").find(text.front()) != std::string_view::npos) shown.push_back('\'');
  return shown.append(text);
}
