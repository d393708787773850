#include "Files.h"

#include "FileErrorTexts.h"
#include "FileLocks.h"
#include "FileSizeLimit.h"
#include "FileWriters.h"
#include "PosixFiles.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <mutex>

namespace {

// Opened for appending, never through a link, and without waiting: a FIFO
// in the file's place opens at once (or fails) and is refused by what the
// open file is.
constexpr int AppendFlags = O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

// A file opened for an append, or -1 with errno set.
struct AppendTarget {
  int Descriptor = -1;
  bool Readable = false;  // its last byte can be read
  bool Created = false;
};

// The file at path opened for an append; created, with the umask's mode,
// when it is missing. For reading too when its mode allows, to see its last
// byte.
AppendTarget OpenForAppend(const std::string& path) {
  AppendTarget target;
  target.Descriptor = open(path.c_str(), O_RDWR | AppendFlags);
  target.Readable = target.Descriptor >= 0;
  if (target.Descriptor < 0 && errno == EACCES) target.Descriptor = open(path.c_str(), O_WRONLY | AppendFlags);
  if (target.Descriptor < 0 && errno == ENOENT) {
    target.Descriptor = open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | AppendFlags, 0666);
    target.Readable = target.Created = target.Descriptor >= 0;
  }
  return target;
}

[[noreturn]] void RaiseAppendOpenError(const std::string& path, int code) {
  if (code == ELOOP) throw FileError(AppendAction, path, ASymbolicLink);
  // A FIFO without a reader, a socket.
  if (code == ENXIO) throw FileError(AppendAction, path, NotARegularFile);
  throw FileError(AppendAction, path, code);
}

// A mode that grants no write to anyone, which root would override.
bool GrantsNoWrite(const struct stat& status) { return (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0; }

// What the open file is, refused when the tool is not to append to it: no
// regular file, a mode that grants no write to anyone, another user's file
// in a sticky folder.
struct stat AppendableStatus(int file, const std::string& path) {
  struct stat status;
  if (fstat(file, &status) != 0) throw FileError(AppendAction, path, errno);
  if (!S_ISREG(status.st_mode)) throw FileError(AppendAction, path, NotARegularFile);
  if (GrantsNoWrite(status)) throw FileError(AppendAction, path, EACCES);
  struct stat folder;
  if (stat(FolderOf(path).c_str(), &folder) != 0) throw FileError(AppendAction, path, errno);
  RefuseAnotherUsersInStickyFolder(status, folder, AppendAction, path);
  return status;
}

bool EndsWithLineBreak(int file, const std::string& path, off_t size) {
  char last = '\n';
  for (;;) {
    const ssize_t count = pread(file, &last, 1, size - 1);
    if (count >= 0) break;
    if (errno != EINTR) throw FileError("read", path, errno);
  }
  return last == '\n' || last == '\r';
}

// A new file's name on the disk too. Best effort: the block already is.
void SyncFolderOf(const std::string& path) {
  const FileDescriptor folder = OpenFolderOf(path);
  if (folder.IsOpen()) fsync(folder.Get());
}

// A failed append's file back to its old bytes and nothing else; a file
// this append created and no other has written to goes again (the name is
// still its own: the lock is held). The error of the cut back, or 0.
int CutBack(const AppendTarget& target, const std::string& path, off_t size) {
  int truncated;
  while ((truncated = ftruncate(target.Descriptor, size)) != 0 && errno == EINTR) {
  }
  if (truncated != 0) return errno;
  fsync(target.Descriptor);
  if (target.Created && size == 0) unlink(path.c_str());
  return 0;
}

// The append itself, under the file's lock, at its size then.
void AppendLocked(const AppendTarget& target, const std::string& path, off_t size, std::string_view block,
                  std::string_view lineBreak) {
  const int file = target.Descriptor;
  // A file we may not read is taken to end with a line break, as every
  // block the tool writes does.
  std::string bytes;
  if (size > 0 && target.Readable && !EndsWithLineBreak(file, path, size)) bytes = lineBreak;
  bytes.append(block);
  if (WriteAll(file, bytes) && fsync(file) == 0) {
    if (target.Created) SyncFolderOf(path);
    return;
  }
  const int code = errno;
  const int cutBackCode = CutBack(target, path, size);
  if (cutBackCode == 0) throw FileError("write", path, code);
  // Refused (an append-only file, an input/output error): what stayed is
  // said, or a rerun would append the whole block after its part unawares.
  const std::string writeReason = std::strerror(code), cutBackReason = std::strerror(cutBackCode);
  struct stat status;
  if (fstat(file, &status) != 0) throw FileError("write", path, PartialBlockLeft(writeReason, cutBackReason, {}));
  if (status.st_size <= size) throw FileError("write", path, code);
  throw FileError("write", path,
                  PartialBlockLeft(writeReason, cutBackReason, static_cast<std::uint64_t>(status.st_size - size)));
}

}  // namespace

void AppendToFile(const std::string& path, std::string_view block, std::string_view lineBreak) {
  const std::lock_guard<std::mutex> writer(FileWriterMutex());
  const FileSizeSignalIgnored fileSizeSignal;
  RemoveStaleTemporaryFilesOf(path);
  for (int attempt = 0;; ++attempt) {
    const AppendTarget target = OpenForAppend(path);
    // Created by another instance between the two opens: opened again.
    if (target.Descriptor < 0 && errno == EEXIST && attempt < ReopenAttempts) continue;
    if (target.Descriptor < 0) RaiseAppendOpenError(path, errno);
    const FileDescriptor file(target.Descriptor);
    AppendableStatus(file.Get(), path);
    LockExclusively(file.Get(), path);
    struct stat status;
    // Deleted or replaced while the lock was awaited: no block may land in a
    // file that no name leads to.
    if (!StillNamedBy(file.Get(), AppendAction, path, status)) {
      if (attempt < ReopenAttempts) continue;
      throw FileError(AppendAction, path, ReplacedDuringEveryAttempt);
    }
    AppendLocked(target, path, status.st_size, block, lineBreak);
    return;
  }
}

void CheckFileCanBeAppended(const std::string& path) {
  struct stat status;
  const bool present = lstat(path.c_str(), &status) == 0;
  if (!present && errno != ENOENT) throw FileError(AppendAction, path, errno);
  // Searched to reach the file, written to to create it.
  const struct stat folder = UsableFolder(path, AppendAction, present ? X_OK : W_OK | X_OK);
  if (!present) return;
  if (S_ISLNK(status.st_mode)) throw FileError(AppendAction, path, ASymbolicLink);
  if (S_ISDIR(status.st_mode)) throw FileError(AppendAction, path, EISDIR);
  if (!S_ISREG(status.st_mode)) throw FileError(AppendAction, path, NotARegularFile);
  RefuseAnotherUsersInStickyFolder(status, folder, AppendAction, path);
  if (GrantsNoWrite(status)) throw FileError(AppendAction, path, EACCES);
  // The system's own reason: a read-only file system, an immutable file.
  if (!CanAccess(path, W_OK)) throw FileError(AppendAction, path, errno);
  rlimit fileSize;
  if (getrlimit(RLIMIT_FSIZE, &fileSize) == 0 && fileSize.rlim_cur != RLIM_INFINITY &&
      static_cast<std::uint64_t>(status.st_size) >= static_cast<std::uint64_t>(fileSize.rlim_cur))
    throw FileError(AppendAction, path, AtFileSizeLimit(fileSize.rlim_cur));
}
