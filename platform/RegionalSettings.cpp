#include "RegionalSettings.h"

#include "OperatingSystemError.h"

#include <clocale>
#include <ctime>

namespace {

std::string LocalTimeText(const char* format) {
  const std::time_t now = std::time(nullptr);
  std::tm local;
  if (localtime_r(&now, &local) == nullptr) RaiseLastOSError();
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

std::string LocalShortDateText() { return LocalTimeText("%x"); }

std::string LocalLongTimeText() { return LocalTimeText("%X"); }
