/*
 * Each guard saves a process-wide setting and puts it back on destruction, so overlapping guards
 * must end in reverse order.
 */
#include "FileSizeLimit.h"

#include "OperatingSystemError.h"

#include <sys/resource.h>

#include <cstring>

FileSizeSignalIgnored::FileSizeSignalIgnored() {
  struct sigaction ignore;
  std::memset(&ignore, 0, sizeof ignore);
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGXFSZ, &ignore, &saved_);
}

FileSizeSignalIgnored::~FileSizeSignalIgnored() { sigaction(SIGXFSZ, &saved_, nullptr); }

ScopedFileSizeLimit::ScopedFileSizeLimit(std::uint64_t bytes) {
  rlimit limit;
  if (getrlimit(RLIMIT_FSIZE, &limit) != 0) RaiseLastOSError();
  savedSoftLimit_ = limit.rlim_cur;
  savedHardLimit_ = limit.rlim_max;
  // The hard limit stays as it was: lowering it could not be undone without privilege.
  limit.rlim_cur = static_cast<rlim_t>(bytes);
  if (setrlimit(RLIMIT_FSIZE, &limit) != 0) RaiseLastOSError();
}

ScopedFileSizeLimit::~ScopedFileSizeLimit() {
  const rlimit saved{static_cast<rlim_t>(savedSoftLimit_), static_cast<rlim_t>(savedHardLimit_)};
  // Runs before the signal member is destroyed, so SIGXFSZ stays ignored until the old limit is
  // back.
  setrlimit(RLIMIT_FSIZE, &saved);
}
