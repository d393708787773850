#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>

// Paths from the tool's texts, which are UTF-8, and back. A std::string
// given to std::filesystem::path, and path::string(), use the system's
// narrow encoding: on Windows the ANSI code page, in which "Résultats" names
// another folder, or none. Every path made from a text goes through these.

inline std::filesystem::path PathFromUtf8(std::string_view text) {
  std::u8string utf8(text.size(), u8'\0');
  std::transform(text.begin(), text.end(), utf8.begin(), [](char byte) { return static_cast<char8_t>(byte); });
  return std::filesystem::path(utf8);
}

inline std::string Utf8FromPath(const std::filesystem::path& path) {
  const std::u8string utf8 = path.u8string();
  std::string text(utf8.size(), '\0');
  std::transform(utf8.begin(), utf8.end(), text.begin(), [](char8_t byte) { return static_cast<char>(byte); });
  return text;
}
