#pragma once

#include <windows.h>

#include <string>
#include <string_view>

// The tool's texts are UTF-8; the Windows API's are UTF-16.

// Invalid UTF-8 is refused with std::invalid_argument, naming the text.
std::wstring WideText(std::string_view text);
// Unpaired surrogates become U+FFFD.
std::string Utf8Text(std::wstring_view text);

// The system's text for an error code (GetLastError), without its closing line break.
std::string SystemErrorText(DWORD code);
