#pragma once

#include <string>

// The user's regional settings, from the C locale set at start
// (setlocale(LC_ALL, "")).

// The decimal separator of LC_NUMERIC; "." when the locale gives none.
std::string UserDecimalSeparator();

// Now, in local time, as LC_TIME writes it: the date short (strftime "%x"),
// the time in full ("%X"). Each reads the clock itself.
std::string LocalShortDateText();
std::string LocalLongTimeText();
