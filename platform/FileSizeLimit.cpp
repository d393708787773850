/*
 * Lowers the process's soft file-size limit and puts it back on destruction, with SIGXFSZ ignored
 * for as long as the lower limit holds.
 */
#include "FileSizeLimit.h"

#include "OperatingSystemError.h"

#include <sys/resource.h>

#include <csignal>

ScopedFileSizeLimit::ScopedFileSizeLimit(std::uint64_t bytes) {
  rlimit limit;
  if (getrlimit(RLIMIT_FSIZE, &limit) != 0) RaiseLastOSError();
  savedSoftLimit_ = limit.rlim_cur;
  savedHardLimit_ = limit.rlim_max;
  savedHandler_ = std::signal(SIGXFSZ, SIG_IGN);
  // The hard limit stays as it is, since an unprivileged process could not raise it again.
  limit.rlim_cur = static_cast<rlim_t>(bytes);
  if (setrlimit(RLIMIT_FSIZE, &limit) != 0) {
    std::signal(SIGXFSZ, savedHandler_);
    RaiseLastOSError();
  }
}

ScopedFileSizeLimit::~ScopedFileSizeLimit() {
  const rlimit saved{static_cast<rlim_t>(savedSoftLimit_), static_cast<rlim_t>(savedHardLimit_)};
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, savedHandler_);
}
