#include "Files.h"

#include "FileLocks.h"
#include "FileWriters.h"
#include "PosixFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

bool DeleteFileIfPresent(const std::string& path) {
  for (int attempt = 0;; ++attempt) {
    struct stat status;
    // A file that is not there is no error, whatever unlink would say of its
    // folder (a read-only file system).
    if (lstat(path.c_str(), &status) != 0) {
      if (errno == ENOENT) return false;
      throw FileError("delete", path, errno);
    }
    // Only a regular file is opened: opening a device may act on it.
    if (S_ISREG(status.st_mode)) {
      const FileDescriptor file(open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
      // One we may not read is deleted without the lock.
      if (file.IsOpen()) {
        LockExclusively(file.Get(), path);
        if (!StillNamedBy(file.Get(), "delete", path, status) && attempt < ReopenAttempts) continue;
      }
    }
    if (unlink(path.c_str()) == 0) return true;
    if (errno == ENOENT) return false;
    throw FileError("delete", path, errno);
  }
}
