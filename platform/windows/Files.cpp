#include "Files.h"

#include "FileErrorTexts.h"
#include "FileLockWait.h"
#include "OperatingSystemError.h"
#include "TemporaryFileName.h"
#include "WindowsText.h"

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <cwctype>
#include <iterator>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <utility>

namespace {

// A directory in a file's place is Windows' "Access denied"; it is named as
// Linux names it. A symbolic link, a junction or any other reparse point is
// refused as ASymbolicLink, never followed.
constexpr std::string_view ADirectory = "Is a directory";

constexpr std::string_view AppendAction = "append to";
// Another instance may read or append to a result file meanwhile, or delete it (-C).
constexpr DWORD AppendSharing = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// The largest piece one ReadFile or WriteFile call takes.
constexpr DWORD PieceSize = 1 << 20;

// A handle of the system's, closed when it goes.
class Handle {
 public:
  explicit Handle(HANDLE handle = INVALID_HANDLE_VALUE) : handle_(handle) {}
  ~Handle() {
    if (IsOpen()) CloseHandle(handle_);
  }
  Handle(Handle&& other) noexcept : handle_(std::exchange(other.handle_, INVALID_HANDLE_VALUE)) {}
  Handle& operator=(Handle&& other) noexcept {
    std::swap(handle_, other.handle_);
    return *this;
  }
  HANDLE Get() const { return handle_; }
  bool IsOpen() const { return handle_ != INVALID_HANDLE_VALUE && handle_ != nullptr; }

 private:
  HANDLE handle_;
};

// The path for the system's calls; a name that is no UTF-8 text names no
// file there can be.
std::wstring SystemPath(std::string_view action, const std::string& path) {
  try {
    return WideText(path);
  } catch (const std::invalid_argument&) {
    throw FileError(action, path, ERROR_INVALID_NAME);
  }
}

bool IsMissing(DWORD error) { return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND; }

// What is at path, not following a link: nothing, or its attributes.
std::optional<DWORD> AttributesAt(std::string_view action, const std::string& path) {
  const DWORD attributes = GetFileAttributesW(SystemPath(action, path).c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES) return attributes;
  const DWORD error = GetLastError();
  if (IsMissing(error)) return std::nullopt;
  throw FileError(action, path, static_cast<int>(error));
}

// Refuses a directory or a link in the file's place; true when a file is there.
bool CheckPlainFileOrNothing(std::string_view action, const std::string& path) {
  const std::optional<DWORD> attributes = AttributesAt(action, path);
  if (!attributes) return false;
  if (*attributes & FILE_ATTRIBUTE_REPARSE_POINT) throw FileError(action, path, ASymbolicLink);
  if (*attributes & FILE_ATTRIBUTE_DIRECTORY) throw FileError(action, path, ADirectory);
  return true;
}

bool WriteAll(HANDLE file, std::string_view bytes) {
  while (!bytes.empty()) {
    DWORD written = 0;
    const DWORD size = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), PieceSize));
    if (!WriteFile(file, bytes.data(), size, &written, nullptr)) return false;
    bytes.remove_prefix(written);
  }
  return true;
}

// Up to limit bytes of an open file or stream, refused when there are more.
// A pipe whose writer has gone is at its end.
std::string ReadAtMost(HANDLE file, const std::string& path, std::size_t limit) {
  std::string text;
  char buffer[65536];
  for (;;) {
    DWORD count = 0;
    if (!ReadFile(file, buffer, sizeof buffer, &count, nullptr)) {
      const DWORD error = GetLastError();
      if (error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF) return text;
      throw FileError("read", path, static_cast<int>(error));
    }
    if (count == 0) return text;
    if (count > limit - text.size()) throw FileError("read", path, LargerThanLimit(limit));
    text.append(buffer, count);
  }
}

// The absolute form of a path: the folder lock's name, and a rename that does
// not depend on the working folder.
std::wstring FullPath(const std::wstring& path) {
  const DWORD size = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  std::wstring full(size, L'\0');
  const DWORD length = size == 0 ? 0 : GetFullPathNameW(path.c_str(), size, full.data(), nullptr);
  if (length == 0 || length >= size) return path;  // the call that takes it says what is wrong
  full.resize(length);
  return full;
}

std::wstring FolderOf(const std::wstring& path) {
  const std::size_t slash = path.find_last_of(L"\\/");
  if (slash == std::wstring::npos) return L".";
  if (slash == 0 || (slash == 2 && path[1] == L':')) return path.substr(0, slash + 1);
  return path.substr(0, slash);
}

// Serialises the tool's writers within the process.
std::mutex& WriterMutex() {
  static std::mutex mutex;
  return mutex;
}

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

// The exclusive lock on the whole open file, waited for up to the limit:
// refused after that. Other errors are the action's.
void LockWholeFile(HANDLE file, std::string_view action, const std::string& path) {
  const bool taken = AwaitLock([&] {
    OVERLAPPED whole{};
    if (LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD, MAXDWORD, &whole))
      return LockAttempt::Taken;
    const DWORD error = GetLastError();
    if (error == ERROR_LOCK_VIOLATION) return LockAttempt::Busy;
    throw FileError(action, path, static_cast<int>(error));
  });
  if (!taken) throw FileError("lock", path, LockedByAnotherProcess(CurrentLockWaitLimit()));
}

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
    if (!file.IsOpen() && (error != ERROR_FILE_EXISTS || attempt == 100))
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

// The file's identity: the same while it is the same file, whatever its name.
struct FileIdentity {
  DWORD Volume, IndexHigh, IndexLow;
  bool operator==(const FileIdentity&) const = default;
};

FileIdentity IdentityOf(const BY_HANDLE_FILE_INFORMATION& information) {
  return {information.dwVolumeSerialNumber, information.nFileIndexHigh, information.nFileIndexLow};
}

// What is at path opened for an append, without following a link, refusing
// what is not a regular file; created when it is missing.
Handle OpenForAppend(const std::string& path, BY_HANDLE_FILE_INFORMATION& information, bool& created) {
  const std::wstring name = SystemPath(AppendAction, path);
  // Reading for the last byte; writing, not only appending, to cut it back.
  Handle file(CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, AppendSharing, nullptr, OPEN_ALWAYS,
                          FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
  if (!file.IsOpen()) {
    const DWORD error = GetLastError();
    if (error == ERROR_ACCESS_DENIED && AttributesAt(AppendAction, path).value_or(0) & FILE_ATTRIBUTE_DIRECTORY)
      throw FileError(AppendAction, path, ADirectory);
    throw FileError(AppendAction, path, static_cast<int>(error));
  }
  created = GetLastError() != ERROR_ALREADY_EXISTS;
  if (!GetFileInformationByHandle(file.Get(), &information))
    throw FileError(AppendAction, path, static_cast<int>(GetLastError()));
  if (information.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) throw FileError(AppendAction, path, ASymbolicLink);
  if (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) throw FileError(AppendAction, path, ADirectory);
  if (GetFileType(file.Get()) != FILE_TYPE_DISK) throw FileError(AppendAction, path, NotARegularFile);
  return file;
}

// Whether the path still leads to the open file: another instance may have
// deleted or replaced it before the lock was had.
bool PathStillLeadsTo(const std::string& path, const BY_HANDLE_FILE_INFORMATION& opened) {
  const Handle now(CreateFileW(SystemPath(AppendAction, path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                               nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
  BY_HANDLE_FILE_INFORMATION information;
  return now.IsOpen() && GetFileInformationByHandle(now.Get(), &information) &&
         IdentityOf(information) == IdentityOf(opened);
}

// Moves the file position; false with the system's error when it cannot.
bool SeekTo(HANDLE file, std::int64_t offset) {
  LARGE_INTEGER at;
  at.QuadPart = offset;
  return SetFilePointerEx(file, at, nullptr, FILE_BEGIN) != 0;
}

// A failed append whose cut back the system refused: the error says what
// stayed, or a rerun would append the whole block after its part unawares.
[[noreturn]] void RaiseUncutBlock(HANDLE file, const std::string& path, std::int64_t length, DWORD writeError) {
  const std::string cutBackReason = SystemErrorText(GetLastError());
  const std::string writeReason = SystemErrorText(writeError);
  LARGE_INTEGER size;
  if (!GetFileSizeEx(file, &size)) throw FileError("write", path, PartialBlockLeft(writeReason, cutBackReason, {}));
  if (size.QuadPart <= length) throw FileError("write", path, static_cast<int>(writeError));
  throw FileError("write", path,
                  PartialBlockLeft(writeReason, cutBackReason, static_cast<std::uint64_t>(size.QuadPart - length)));
}

// The append on the locked file, from its length then; the system's error, or 0.
DWORD AppendLocked(HANDLE file, std::int64_t length, std::string_view block, std::string_view lineBreak) {
  if (!SeekTo(file, length > 0 ? length - 1 : 0)) return GetLastError();
  if (length > 0) {
    char last = 0;
    DWORD read = 0;
    if (!ReadFile(file, &last, 1, &read, nullptr)) return GetLastError();
    if (read != 1) return ERROR_HANDLE_EOF;  // shorter than the length it had under the lock
    if (last != '\r' && last != '\n' && !WriteAll(file, lineBreak)) return GetLastError();
  }
  if (!WriteAll(file, block) || !FlushFileBuffers(file)) return GetLastError();
  return 0;
}

}  // namespace

FileError::FileError(std::string_view action, const std::string& path, int code)
    : std::runtime_error(FileErrorMessage(action, path, SystemErrorText(static_cast<DWORD>(code)))), code_(code) {}

FileError::FileError(std::string_view action, const std::string& path, std::string_view reason)
    : std::runtime_error(FileErrorMessage(action, path, reason)), code_(0) {}

bool FileExists(const std::string& path) {
  std::wstring name;
  try {
    name = WideText(path);
  } catch (const std::invalid_argument&) {
    return false;
  }
  const DWORD attributes = GetFileAttributesW(name.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

namespace {

// Opened for reading, following a link or opening the link itself; a
// directory is refused by name.
Handle OpenForReading(const std::string& path, LinkAtPath link = LinkAtPath::Follow) {
  const DWORD linkFlag = link == LinkAtPath::Refuse ? FILE_FLAG_OPEN_REPARSE_POINT : 0;
  Handle file(CreateFileW(SystemPath("open", path).c_str(), GENERIC_READ,
                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                          FILE_ATTRIBUTE_NORMAL | linkFlag, nullptr));
  if (!file.IsOpen()) {
    const DWORD error = GetLastError();
    if (error == ERROR_ACCESS_DENIED && AttributesAt("read", path).value_or(0) & FILE_ATTRIBUTE_DIRECTORY)
      throw FileError("read", path, ADirectory);
    throw FileError("open", path, static_cast<int>(error));
  }
  return file;
}

}  // namespace

bool IsLinkAtPath(const std::string& path) {
  std::wstring name;
  try {
    name = WideText(path);
  } catch (const std::invalid_argument&) {
    return false;
  }
  const DWORD attributes = GetFileAttributesW(name.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

struct FileForReading::Opened {
  Handle File;
};

FileForReading::FileForReading(const std::string& path, LinkAtPath link)
    : path_(path), opened_(std::make_unique<Opened>(Opened{OpenForReading(path, link)})) {
  const HANDLE file = opened_->File.Get();
  if (GetFileType(file) != FILE_TYPE_DISK) throw FileError("read", path, NotARegularFile);
  BY_HANDLE_FILE_INFORMATION information;
  if (!GetFileInformationByHandle(file, &information)) throw FileError("read", path, static_cast<int>(GetLastError()));
  if (link == LinkAtPath::Refuse && (information.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT))
    throw FileError("open", path, ASymbolicLink);
  if (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) throw FileError("read", path, ADirectory);
  identity_ = {information.dwVolumeSerialNumber,
               (std::uint64_t{information.nFileIndexHigh} << 32) | information.nFileIndexLow};
  size_ = (std::uint64_t{information.nFileSizeHigh} << 32) | information.nFileSizeLow;
}

FileForReading::~FileForReading() = default;

std::string FileForReading::ReadText(std::size_t limit) {
  if (size_ > limit) throw FileError("read", path_, LargerThanLimit(limit));
  return ReadAtMost(opened_->File.Get(), path_, limit);
}

std::string ReadFileText(const std::string& path, std::size_t limit) {
  return FileForReading(path, LinkAtPath::Follow).ReadText(limit);
}

std::string ReadFileOrStreamText(const std::string& path, std::size_t limit) {
  const Handle file = OpenForReading(path);
  const DWORD type = GetFileType(file.Get());
  // A pipe or a device is read as a stream, until its writer closes it.
  if (type == FILE_TYPE_PIPE || type == FILE_TYPE_CHAR) return ReadAtMost(file.Get(), path, limit);
  return ReadFileText(path, limit);
}

void ReplaceFileContents(const std::string& path, std::string_view contents) {
  const std::lock_guard<std::mutex> writer(WriterMutex());
  const FolderLock lock(path);
  ReplaceLocked(path, contents);
}

void AppendToFile(const std::string& path, std::string_view block, std::string_view lineBreak) {
  const std::lock_guard<std::mutex> writer(WriterMutex());
  // Another instance that deletes or replaces the file again and again could keep this one opening it forever.
  for (int attempt = 0;; ++attempt) {
    BY_HANDLE_FILE_INFORMATION information;
    bool created = false;
    Handle file = OpenForAppend(path, information, created);
    LockWholeFile(file.Get(), AppendAction, path);
    // Closing the handle releases the lock.
    if (!PathStillLeadsTo(path, information)) {
      if (attempt == 100) throw FileError(AppendAction, path, "Is replaced again and again while it is opened");
      continue;
    }
    LARGE_INTEGER size;
    if (!GetFileSizeEx(file.Get(), &size)) throw FileError("write", path, static_cast<int>(GetLastError()));
    const DWORD code = AppendLocked(file.Get(), size.QuadPart, block, lineBreak);
    if (code == 0) return;
    // Back to the old bytes and nothing else; a file this append created
    // and no other has written to goes again.
    if (!SeekTo(file.Get(), size.QuadPart) || !SetEndOfFile(file.Get()))
      RaiseUncutBlock(file.Get(), path, size.QuadPart, code);
    FlushFileBuffers(file.Get());
    if (created && size.QuadPart == 0) {
      file = Handle();
      DeleteFileW(SystemPath(AppendAction, path).c_str());
    }
    throw FileError("write", path, static_cast<int>(code));
  }
}

void CheckFileCanBeAppended(const std::string& path) {
  if (CheckPlainFileOrNothing(AppendAction, path)) {
    // Opened as the append opens it, and closed: a read-only file, or one
    // another program holds open without sharing its writes, is refused
    // before the pass, not after it.
    if (AttributesAt(AppendAction, path).value_or(0) & FILE_ATTRIBUTE_READONLY)
      throw FileError(AppendAction, path, ERROR_ACCESS_DENIED);
    const Handle file(CreateFileW(SystemPath(AppendAction, path).c_str(), GENERIC_READ | GENERIC_WRITE, AppendSharing,
                                  nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    if (!file.IsOpen()) throw FileError(AppendAction, path, static_cast<int>(GetLastError()));
    return;
  }
  const std::wstring folder = FolderOf(SystemPath(AppendAction, path));
  const DWORD attributes = GetFileAttributesW(folder.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) throw FileError(AppendAction, path, static_cast<int>(GetLastError()));
  if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) throw FileError(AppendAction, path, ERROR_DIRECTORY);
}

void CheckFileCanBeReplaced(const std::string& path) {
  CheckPlainFileOrNothing("replace", path);
  const std::wstring folder = FolderOf(SystemPath("create", path));
  const DWORD attributes = GetFileAttributesW(folder.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) throw FileError("create", path, static_cast<int>(GetLastError()));
  if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) throw FileError("create", path, ERROR_DIRECTORY);
  if (attributes & FILE_ATTRIBUTE_READONLY) throw FileError("create", path, ERROR_ACCESS_DENIED);
}

namespace {

// A device or a pipe at path (NUL, CON, \\.\pipe\NAME): what the user means
// to write through, never to replace. Opened as it is, or nothing.
Handle OpenStreamTarget(const std::string& path) {
  std::wstring name;
  try {
    name = WideText(path);
  } catch (const std::invalid_argument&) {
    return Handle();
  }
  Handle target(CreateFileW(name.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                            FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
  if (!target.IsOpen()) return Handle();
  const DWORD type = GetFileType(target.Get());
  if (type == FILE_TYPE_CHAR || type == FILE_TYPE_PIPE) return target;
  return Handle();
}

}  // namespace

void WriteOutputFile(const std::string& path, std::string_view contents) {
  const Handle stream = OpenStreamTarget(path);
  if (!stream.IsOpen()) {
    ReplaceFileContents(path, contents);
    return;
  }
  if (!WriteAll(stream.Get(), contents)) throw FileError("write", path, static_cast<int>(GetLastError()));
}

void CheckOutputFileCanBeWritten(const std::string& path) {
  if (!OpenStreamTarget(path).IsOpen()) CheckFileCanBeReplaced(path);
}

bool DeleteFileIfPresent(const std::string& path) {
  const std::wstring name = SystemPath("delete", path);
  // Under the lock an append takes, so that one under way ends first; the
  // link itself, never what it points to.
  const Handle file(CreateFileW(name.c_str(), DELETE | GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
  if (!file.IsOpen()) {
    const DWORD error = GetLastError();
    if (IsMissing(error)) return false;
    if (error == ERROR_ACCESS_DENIED && AttributesAt("delete", path).value_or(0) & FILE_ATTRIBUTE_DIRECTORY)
      throw FileError("delete", path, ADirectory);
    throw FileError("delete", path, static_cast<int>(error));
  }
  if (GetFileType(file.Get()) == FILE_TYPE_DISK) LockWholeFile(file.Get(), "delete", path);
  FILE_DISPOSITION_INFO disposition{TRUE};
  if (!SetFileInformationByHandle(file.Get(), FileDispositionInfo, &disposition, sizeof disposition))
    throw FileError("delete", path, static_cast<int>(GetLastError()));
  return true;
}

std::string MakeTemporaryDirectory(const std::string& parent) {
  std::random_device seed;
  std::mt19937 generator(seed());
  for (int attempt = 0;; ++attempt) {
    const std::string name = parent + "/tolmerin-" + std::to_string(generator() % 1000000);
    if (CreateDirectoryW(SystemPath("create", name).c_str(), nullptr)) return name;
    if (GetLastError() != ERROR_ALREADY_EXISTS || attempt == 100) RaiseLastOSError();
  }
}
