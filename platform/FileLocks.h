#pragma once

#include "FileErrorTexts.h"
#include "FileLockWait.h"
#include "PosixFiles.h"

#include <chrono>
#include <string>

// The locks every instance of the tool takes on POSIX: on a file, for an
// append or a deletion, and on its folder, for a replacement.

// One try for the exclusive lock on an open file, without waiting.
LockAttempt TryLockExclusively(int file, const std::string& path);

// The exclusive lock on the open file (the file at path, or its folder),
// waited for up to the limit: refused after that, with the reason that
// says what another process holds the lock on.
void LockExclusively(int file, const std::string& path,
                     std::string (*heldReason)(std::chrono::milliseconds) = LockedByAnotherProcess);

// The lock on a file's folder that every instance of the tool takes from
// creating a file's replacement to renaming it into place. The folder, not
// the file: the file itself is replaced, and may not be there yet.
class FolderLock {
 public:
  enum Wait { UpToTheLimit, TryOnce };
  // Waited for up to the limit and refused after it; or tried once, and
  // Held() says whether it was had.
  explicit FolderLock(const std::string& path, Wait wait = UpToTheLimit);
  // The lock goes with the descriptor.
  int Folder() const { return folder_.Get(); }
  bool Held() const { return held_; }

 private:
  FileDescriptor folder_;
  bool held_ = true;
};

// Only an instance that holds the folder's lock has a temporary file, so
// one that is there while the lock is held was left by an instance that
// was killed (SIGKILL, a power cut): the file's own, by their mark, regular,
// ours and older than this program, are removed. A name without the mark
// may be the user's own file, and always stays. Best effort: a folder that
// cannot be listed keeps them.
void RemoveStaleTemporaryFiles(const FolderLock& lock, const std::string& path);

// The same for a file that is appended to, which takes the folder's lock for
// this alone (a saved report may have replaced the file whole). Best effort,
// and never waited for: a folder that cannot be read, or whose lock another
// process holds, keeps them.
void RemoveStaleTemporaryFilesOf(const std::string& path);
