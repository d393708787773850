/*
 * Joins an action, a path and a reason into one message: read, a.txt and NotARegularFile give
 * Cannot read file "a.txt". Is not a regular file, with no closing full stop.
 */
#pragma once

// The words of the file errors, the same on every system.

#include <cstddef>
#include <string>
#include <string_view>

inline std::string FileErrorMessage(std::string_view action, const std::string& path, std::string_view reason) {
  return "Cannot " + std::string(action) + " file \"" + path + "\". " + std::string(reason);
}

inline std::string LargerThanLimit(std::size_t limit) {
  return "Is larger than the limit of " + std::to_string(limit) + " bytes";
}

inline constexpr std::string_view NotARegularFile = "Is not a regular file";
inline constexpr std::string_view ASymbolicLink = "Is a symbolic link";
