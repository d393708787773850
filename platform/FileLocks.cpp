#include "FileLocks.h"

#include "TemporaryFileName.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <filesystem>

LockAttempt TryLockExclusively(int file, const std::string& path) {
  if (flock(file, LOCK_EX | LOCK_NB) == 0) return LockAttempt::Taken;
  if (errno == EWOULDBLOCK || errno == EINTR) return LockAttempt::Busy;
  throw FileError("lock", path, errno);
}

void LockExclusively(int file, const std::string& path, std::string (*heldReason)(std::chrono::milliseconds)) {
  if (!AwaitLock([&] { return TryLockExclusively(file, path); }))
    throw FileError("lock", path, heldReason(CurrentLockWaitLimit()));
}

FolderLock::FolderLock(const std::string& path, Wait wait) : folder_(OpenFolderOf(path)) {
  // Named as the file asked for: the folder is only the way to it.
  if (!folder_.IsOpen()) throw FileError("create", path, errno);
  if (wait == TryOnce)
    held_ = TryLockExclusively(folder_.Get(), path) == LockAttempt::Taken;
  else
    LockExclusively(folder_.Get(), path, FolderLockedByAnotherProcess);
}

namespace {

// The start of this program, by the clock that file times come from: a
// temporary file changed since may be that of an instance still at work.
const timespec ProgramStart = [] {
  timespec now{};
  clock_gettime(CLOCK_REALTIME_COARSE, &now);
  return now;
}();

bool IsOlderThanProgramStart(const struct stat& status) {
  const timespec changed = status.st_mtim;
  return changed.tv_sec < ProgramStart.tv_sec ||
         (changed.tv_sec == ProgramStart.tv_sec && changed.tv_nsec < ProgramStart.tv_nsec);
}

}  // namespace

void RemoveStaleTemporaryFiles(const FolderLock& lock, const std::string& path) {
  const int listing = dup(lock.Folder());
  if (listing < 0) return;
  DIR* const folder = fdopendir(listing);
  if (folder == nullptr) {
    close(listing);
    return;
  }
  const std::string fileName = std::filesystem::path(path).filename().string();
  while (const dirent* entry = readdir(folder)) {
    struct stat status;
    if (IsTemporaryNameOf(entry->d_name, fileName) &&
        fstatat(lock.Folder(), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(status.st_mode) &&
        status.st_uid == geteuid() && IsOlderThanProgramStart(status))
      unlinkat(lock.Folder(), entry->d_name, 0);
  }
  closedir(folder);
}

void RemoveStaleTemporaryFilesOf(const std::string& path) {
  try {
    const FolderLock lock(path, FolderLock::TryOnce);
    if (lock.Held()) RemoveStaleTemporaryFiles(lock, path);
  } catch (const FileError&) {
  }
}
