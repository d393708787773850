#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The name of the temporary file that a whole file is written to, beside
// it, before it is renamed over the file; the same on every system. The
// tool's mark, the file's name, a dot, six random letters or digits and
// ".tmp": ".tolmerin-out.json.Ab3dE9.tmp". The mark keeps a user's own file
// of a like name ("out.json.backup.tmp") from ever being taken for a
// temporary file that a killed instance left.

inline constexpr std::string_view TemporaryMark = ".tolmerin-";
inline constexpr std::size_t TemporaryRandomLength = 6;
inline constexpr std::string_view TemporaryEnd = ".tmp";
// How much longer the temporary file's name is than the file's.
inline constexpr std::size_t TemporaryNameExtraLength =
    TemporaryMark.size() + 1 + TemporaryRandomLength + TemporaryEnd.size();

// The path of a new temporary file for the file at path, in its folder.
std::string TemporaryPathFor(const std::string& path);

// Whether name (no folder) is one of the temporary files of the file named
// fileName.
bool IsTemporaryNameOf(std::string_view name, std::string_view fileName);
