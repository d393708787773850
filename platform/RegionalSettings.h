#pragma once

#include <string>

// The user's regional settings, from the C locale set at start
// (setlocale(LC_ALL, "")).

// The decimal separator of LC_NUMERIC; "." when the locale gives none.
std::string UserDecimalSeparator();
