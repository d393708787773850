/*
 * Converts between UTF-8 and UTF-16 and fetches system error texts. Both conversions call the API
 * twice, first to measure and then to fill a string of that size.
 */
#include "WindowsText.h"

#include <windows.h>

#include <stdexcept>

std::wstring WideText(std::string_view text) {
  // The API fails on a zero size, which would make the empty text look like invalid UTF-8.
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  // With an explicit size no closing zero is counted: the two bytes of "é" give length 1.
  const int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), size, nullptr, 0);
  if (length == 0) throw std::invalid_argument("\"" + std::string(text) + "\" is no UTF-8 text");
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), size, wide.data(), length);
  return wide;
}

std::string Utf8Text(std::wstring_view text) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  const int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
  std::string narrow(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), size, narrow.data(), length, nullptr, nullptr);
  return narrow;
}

std::string SystemErrorText(DWORD code) {
  wchar_t* text = nullptr;
  // With ALLOCATE_BUFFER the system stores its own buffer's address in text, hence the cast;
  // LocalFree must release it after the copy.
  const DWORD length =
      FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                     code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  if (length == 0) return "Unknown error " + std::to_string(code);
  std::wstring wide(text, length);
  LocalFree(text);
  while (!wide.empty() && (wide.back() == L'\n' || wide.back() == L'\r' || wide.back() == L' ')) wide.pop_back();
  return Utf8Text(wide);
}
