#pragma once

#include <cstdint>

// While it lives, no file this process writes grows past the given size, and
// a write past it fails with "File too large" instead of ending the process
// (SIGXFSZ is ignored meanwhile). Both are restored when it goes. For tests
// of what a full disk does.
class ScopedFileSizeLimit {
 public:
  explicit ScopedFileSizeLimit(std::uint64_t bytes);
  ~ScopedFileSizeLimit();
  ScopedFileSizeLimit(const ScopedFileSizeLimit&) = delete;
  ScopedFileSizeLimit& operator=(const ScopedFileSizeLimit&) = delete;

 private:
  std::uint64_t savedSoftLimit_, savedHardLimit_;
  void (*savedHandler_)(int);
};
