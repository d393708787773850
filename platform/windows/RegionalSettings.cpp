#include "RegionalSettings.h"

#include "OperatingSystemError.h"
#include "WindowsText.h"

#include <windows.h>

// The user's own regional settings, as Windows keeps them (the C runtime's
// locale knows only their code page).

namespace {

// Far more than any locale's date, time or separator needs.
constexpr int TextCapacity = 256;

using FormatCall = int (*)(wchar_t* text, int capacity);

std::string SettingText(FormatCall format) {
  wchar_t text[TextCapacity];
  const int length = format(text, TextCapacity);
  if (length == 0) RaiseLastOSError();
  return Utf8Text(std::wstring_view(text, static_cast<std::size_t>(length - 1)));  // without the closing zero
}

}  // namespace

std::string UserDecimalSeparator() {
  const std::string point = SettingText([](wchar_t* text, int capacity) {
    return GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, text, capacity);
  });
  return point.empty() ? "." : point;
}

std::string LocalShortDateText() {
  return SettingText([](wchar_t* text, int capacity) {
    return GetDateFormatEx(LOCALE_NAME_USER_DEFAULT, DATE_SHORTDATE, nullptr, nullptr, text, capacity, nullptr);
  });
}

std::string LocalLongTimeText() {
  return SettingText([](wchar_t* text, int capacity) {
    return GetTimeFormatEx(LOCALE_NAME_USER_DEFAULT, 0, nullptr, nullptr, text, capacity);
  });
}
