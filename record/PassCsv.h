#pragma once

#include "PassRecord.h"

#include <string>

// The pass's result rows as comma-separated values (RFC 4180): a header row,
// then a row per result row in the order the pass made them: its variant,
// precision and kind, a column per figure any row has (under the JSON
// document's name, in the order first met; empty where a row has none), its
// verdict and the report's line. Figures are written as the JSON document
// writes them; a text field that starts as a formula does is made text.
// Lines end with CR LF.
std::string PassCsvText(const PassRecord& record);
