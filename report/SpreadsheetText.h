#pragma once

#include <string>
#include <string_view>

// A text field as a spreadsheet takes it from a TAB- or comma-separated
// file: one that starts as a formula does (=, +, -, @) gets a ' first, which
// makes it text. Fields of figures are the tool's own and are left as they
// are.
std::string SpreadsheetText(std::string_view text);
