#pragma once

#include <signal.h>

#include <cstdint>

// While it lives, SIGXFSZ is ignored, so that a file-size limit fails a
// write with EFBIG ("File too large") instead of ending the program.
class FileSizeSignalIgnored {
 public:
  FileSizeSignalIgnored();
  ~FileSizeSignalIgnored();
  FileSizeSignalIgnored(const FileSizeSignalIgnored&) = delete;
  FileSizeSignalIgnored& operator=(const FileSizeSignalIgnored&) = delete;

 private:
  struct sigaction saved_;
};

// While it lives, no file this process writes grows past the given size, and
// a write past it fails instead of ending the process. Both are restored
// when it goes. For tests of what a full disk does.
class ScopedFileSizeLimit {
 public:
  explicit ScopedFileSizeLimit(std::uint64_t bytes);
  ~ScopedFileSizeLimit();
  ScopedFileSizeLimit(const ScopedFileSizeLimit&) = delete;
  ScopedFileSizeLimit& operator=(const ScopedFileSizeLimit&) = delete;

 private:
  FileSizeSignalIgnored fileSizeSignal_;
  std::uint64_t savedSoftLimit_, savedHardLimit_;
};
