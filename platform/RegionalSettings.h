#pragma once

#include <cstdint>
#include <string>

// The user's regional settings, from the C locale set at start
// (setlocale(LC_ALL, "")).

// The decimal separator of LC_NUMERIC; "." when the locale gives none.
std::string UserDecimalSeparator();

// Now, in local time, as LC_TIME writes it: the date short (strftime "%x"),
// the time in full ("%X"). Each reads the clock itself.
std::string LocalShortDateText();
std::string LocalLongTimeText();
// The same for a moment in seconds since 1970-01-01 00:00 UTC, past 2038 too.
std::string LocalShortDateTextAt(std::int64_t secondsSince1970);
std::string LocalLongTimeTextAt(std::int64_t secondsSince1970);
