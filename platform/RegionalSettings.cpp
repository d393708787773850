/*
 * Formats a moment as local date or time text and reads the decimal separator, both from the
 * current C locale. The functions without a moment read the clock and pass it to their At
 * counterparts, which share LocalTimeText. Until setlocale has run, the "C" locale's forms come
 * out.
 */
#include "RegionalSettings.h"

#include "OperatingSystemError.h"

#include <clocale>
#include <ctime>

namespace {

// A narrower time_t would cut the 64-bit seconds short on their way into LocalTimeText.
static_assert(sizeof(std::time_t) == 8, "64-bit time, also in the 32-bit build");

std::string LocalTimeText(const char* format, std::time_t at) {
  std::tm local;
  if (localtime_r(&at, &local) == nullptr) RaiseLastOSError();
  // Far more than any locale's date or time needs; strftime gives 0 when
  // the text does not fit.
  char text[256];
  const std::size_t length = std::strftime(text, sizeof text, format, &local);
  return std::string(text, length);
}

}  // namespace

std::string UserDecimalSeparator() {
  const std::lconv* conventions = std::localeconv();
  const char* point = conventions ? conventions->decimal_point : nullptr;
  return point && *point ? point : ".";
}

std::string LocalShortDateText() { return LocalShortDateTextAt(std::time(nullptr)); }

std::string LocalLongTimeText() { return LocalLongTimeTextAt(std::time(nullptr)); }

std::string LocalShortDateTextAt(std::int64_t secondsSince1970) { return LocalTimeText("%x", secondsSince1970); }

std::string LocalLongTimeTextAt(std::int64_t secondsSince1970) { return LocalTimeText("%X", secondsSince1970); }
