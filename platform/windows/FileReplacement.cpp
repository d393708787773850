#include "Files.h"

#include "FileErrorTexts.h"
#include "FileLockWait.h"
#include "FileWriters.h"
#include "TemporaryFileName.h"
#include "WindowsFiles.h"

#include <windows.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cwchar>
#include <cwctype>
#include <iterator>
#include <mutex>
#include <optional>

namespace {

// The lock every instance of the tool on this machine takes on a file's
// folder, from reading a file to renaming its replacement into place: a
// mutex of the session named after the folder's full path, so that it
// leaves nothing behind in the folder.
class FolderLock {
 public:
  explicit FolderLock(const std::string& path) {
    const std::wstring full = FullPath(FolderOf(SystemPath("create", path)));
    // FNV-1a over the path as the file system compares it, without case.
    std::uint64_t hash = 14695981039346656037ull;
    for (const wchar_t at : full) {
      const wchar_t c = at == L'/' ? L'\\' : static_cast<wchar_t>(std::towupper(at));
      hash = (hash ^ static_cast<std::uint16_t>(c)) * 1099511628211ull;
    }
    wchar_t name[64];
    swprintf(name, std::size(name), L"Local\\tolmerin-folder-%016llx", static_cast<unsigned long long>(hash));
    mutex_ = CreateMutexW(nullptr, FALSE, name);
    if (mutex_ == nullptr) throw FileError("lock", path, static_cast<int>(GetLastError()));
    const std::chrono::milliseconds limit = CurrentLockWaitLimit();
    const DWORD waited = WaitForSingleObject(mutex_, static_cast<DWORD>(limit.count()));
    // An instance that ended while holding it left nothing half done that this one relies on.
    if (waited != WAIT_OBJECT_0 && waited != WAIT_ABANDONED) {
      const DWORD error = GetLastError();
      CloseHandle(mutex_);
      if (waited == WAIT_TIMEOUT) throw FileError("lock", path, FolderLockedByAnotherProcess(limit));
      throw FileError("lock", path, static_cast<int>(error));
    }
  }
  ~FolderLock() {
    ReleaseMutex(mutex_);
    CloseHandle(mutex_);
  }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

 private:
  HANDLE mutex_;
};

// The temporary file being written, for the console's Ctrl+C and
// Ctrl+Break, and its closing: the handler runs on a thread of its own and
// removes it before the program ends as it would have.
std::atomic<const wchar_t*> TemporaryInFlight{nullptr};

BOOL WINAPI RemoveTemporaryFileOnEnd(DWORD) {
  if (const wchar_t* name = TemporaryInFlight.load()) DeleteFileW(name);
  return FALSE;  // the next handler, the system's own, ends the program
}

class TemporaryFileWatch {
 public:
  explicit TemporaryFileWatch(const std::wstring& name) {
    TemporaryInFlight.store(name.c_str());
    SetConsoleCtrlHandler(RemoveTemporaryFileOnEnd, TRUE);
  }
  ~TemporaryFileWatch() {
    SetConsoleCtrlHandler(RemoveTemporaryFileOnEnd, FALSE);
    TemporaryInFlight.store(nullptr);
  }
  TemporaryFileWatch(const TemporaryFileWatch&) = delete;
  TemporaryFileWatch& operator=(const TemporaryFileWatch&) = delete;
};

// The replacement itself; the caller holds the locks. The new file has the
// security settings the folder gives, not the old file's own: ReplaceFileW,
// which would keep them, deletes the file a link points to under Wine, where
// a Linux link is no reparse point, instead of replacing the link.
void ReplaceLocked(const std::string& path, std::string_view contents) {
  CheckPlainFileOrNothing("replace", path);
  const std::wstring target = FullPath(SystemPath("replace", path));
  std::wstring temporary;
  Handle file;
  // CREATE_NEW: a name that exists, a planted link among them, is never opened; another name is drawn.
  for (int attempt = 0; !file.IsOpen(); ++attempt) {
    temporary = FullPath(SystemPath("create", TemporaryPathFor(path)));
    // Shared for deletion: the console handler may delete it while it is open here.
    file = Handle(CreateFileW(temporary.c_str(), GENERIC_WRITE, FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
    const DWORD error = GetLastError();
    if (!file.IsOpen() && (error != ERROR_FILE_EXISTS || attempt == ReopenAttempts))
      throw FileError("create", path, static_cast<int>(error));
  }
  std::optional<TemporaryFileWatch> watch(std::in_place, temporary);
  DWORD code = 0;
  const char* action = "write";
  if (!WriteAll(file.Get(), contents) || !FlushFileBuffers(file.Get())) code = GetLastError();
  file = Handle();  // closed before the rename
  if (code == 0) {
    if (!MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
      code = GetLastError();
      action = "replace";
    }
  }
  if (code != 0) DeleteFileW(temporary.c_str());
  // Renamed or removed: the handler has nothing left to remove, and the name may now be another file's.
  watch.reset();
  if (code != 0) throw FileError(action, path, static_cast<int>(code));
}

}  // namespace

void ReplaceFileContents(const std::string& path, std::string_view contents) {
  const std::lock_guard<std::mutex> writer(FileWriterMutex());
  const FolderLock lock(path);
  ReplaceLocked(path, contents);
}

void CheckFileCanBeReplaced(const std::string& path) {
  CheckPlainFileOrNothing("replace", path);
  if (UsableFolderAttributes("create", path) & FILE_ATTRIBUTE_READONLY)
    throw FileError("create", path, ERROR_ACCESS_DENIED);
}
