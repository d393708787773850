#pragma once

#include <cstdint>
#include <istream>
#include <optional>
#include <string>

// The program file itself: where it lives, and the version it carries.

// The absolute path of the running program's file.
std::string ExecutablePath();

// The four numbers of the version note that every program of the tool carries
// (FileVersionNote.S; on Windows the version resource, windows/FileVersion.rc).
struct FileVersionNumbers {
  std::uint16_t Major, Minor, Release, Build;

  bool operator==(const FileVersionNumbers&) const = default;
};

// On Windows, the file's version resource (GetFileVersionInfoW); elsewhere,
// the version note of a little-endian ELF file, 32- or 64-bit, found through
// its note segments or note sections. Nothing when the file cannot be read,
// is no such ELF file, is cut short or carries no note: a file without a
// version is no error.
std::optional<FileVersionNumbers> ReadFileVersionNote(const std::string& fileName);

#if !defined(_WIN32)
// The same for an image already open; reads only within the image's size.
std::optional<FileVersionNumbers> ReadFileVersionNote(std::istream& image);
#endif
