#include "RegionalSettings.h"

#include <clocale>

std::string UserDecimalSeparator() {
  const std::lconv* conventions = std::localeconv();
  const char* point = conventions ? conventions->decimal_point : nullptr;
  return point && *point ? point : ".";
}
