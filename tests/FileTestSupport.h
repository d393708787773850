#pragma once

#include "Files.h"
#include "ScopedWorkingDirectory.h"
#include "TemporaryFolder.h"
#include "Utf8Path.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// A fresh directory of its own for each test, removed with all it holds.
class TemporaryDirectory {
 public:
  TemporaryDirectory()
      : path_(MakeTemporaryFolder(std::filesystem::path(testing::TempDir()).lexically_normal())) {}
  ~TemporaryDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TemporaryDirectory(const TemporaryDirectory&) = delete;
  TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::string File(const std::string& name) const { return Utf8FromPath(path_ / PathFromUtf8(name)); }

 private:
  std::filesystem::path path_;
};

// The C locale switched for a test, and switched back.
class ScopedLocale {
 public:
  explicit ScopedLocale(const char* name) : saved_(std::setlocale(LC_ALL, nullptr)) {
    installed_ = std::setlocale(LC_ALL, name) != nullptr;
  }
  ~ScopedLocale() { std::setlocale(LC_ALL, saved_.c_str()); }
  ScopedLocale(const ScopedLocale&) = delete;
  ScopedLocale& operator=(const ScopedLocale&) = delete;

  // False when the system lacks the locale; the old one then stays.
  bool Installed() const { return installed_; }

 private:
  std::string saved_;
  bool installed_;
};

// The message of the FileError that action raised; "" when it raised none.
template <typename Action>
std::string FileErrorOf(Action action) {
  try {
    action();
  } catch (const FileError& error) {
    return error.what();
  }
  return "";
}

// The system's reason for a path whose folder is missing, in the words a
// FileError gives it.
inline std::string MissingFolderReason() {
#if defined(_WIN32)
  constexpr int MissingFolder = 3;  // ERROR_PATH_NOT_FOUND
#else
  constexpr int MissingFolder = ENOENT;
#endif
  const std::string message = FileError("open", "", MissingFolder).what();
  return message.substr(std::string("Cannot open file \"\". ").size());
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(PathFromUtf8(path), std::ios::binary) << bytes;
}

inline std::string ReadBytes(const std::string& path) {
  std::ifstream file(PathFromUtf8(path), std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The lines of a text whose lines each end with CR LF.
inline std::vector<std::string> CrLfLines(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t start = 0, end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(text.substr(start, end - start));
  return lines;
}

// The names of what a folder holds, sorted: what a write left behind.
inline std::vector<std::string> FolderEntries(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(Utf8FromPath(entry.path().filename()));
  std::sort(names.begin(), names.end());
  return names;
}
