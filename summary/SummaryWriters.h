#pragma once

#include "SummaryModel.h"

#include <string>
#include <vector>

// The summary as the user reads it: tables for a terminal or TAB separated,
// one JSON document with every figure and where it came from, and one page
// of HTML that needs nothing but itself.

// A cell's figures, a line each: comparison, validation, benchmark, accuracy.
std::vector<std::string> CellLines(const SummaryCell& cell);
// "ArcSin_VAP_IA32_1: faster by 1.02 %, resolved".
std::string ChoiceText(const SummaryChoice& choice);
// "Blended_SSE2_AMD_F25_M1 (2.5.1)".
std::string ColumnTitle(const SummaryColumn& column);

std::string SummaryText(const Summary& summary, bool tabSeparated);
std::string SummaryJson(const Summary& summary);
std::string SummaryHtml(const Summary& summary);
