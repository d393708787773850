#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

// Whole files read and written at once: the result files and the saved
// report.

// A file that could not be read or written. The message names the file and
// gives the system's reason: Cannot open file "X". No such file or directory
class FileError : public std::runtime_error {
 public:
  FileError(std::string_view action, const std::string& path, int code);
  int Code() const { return code_; }

 private:
  int code_;
};

// Whether something other than a directory is there.
bool FileExists(const std::string& path);

// Every byte of the file.
std::string ReadFileText(const std::string& path);

// Writes the contents to path + ".tmp" in the same folder, flushes it to the
// disk and renames it over the file, so that the file holds either its old
// contents or all of the new, whatever fails. On a failure the temporary file
// is removed. A file that exists keeps its permissions.
void ReplaceFileContents(const std::string& path, std::string_view contents);

// The name ReplaceFileContents writes to first.
std::string TemporaryFileName(const std::string& path);

void DeleteFileIgnoringFailure(const std::string& path);

// A new, empty directory of a unique name inside parent; the caller removes it.
std::string MakeTemporaryDirectory(const std::string& parent);
