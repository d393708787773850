#include "Files.h"

#include "FileErrorTexts.h"
#include "FileWriters.h"
#include "WindowsFiles.h"
#include "WindowsText.h"

#include <windows.h>

#include <cstdint>
#include <mutex>

namespace {

// Another instance may read or append to a result file meanwhile, or delete it (-C).
constexpr DWORD AppendSharing = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// What is at path opened for an append, without following a link, refusing
// what is not a regular file; created when it is missing.
Handle OpenForAppend(const std::string& path, BY_HANDLE_FILE_INFORMATION& information, bool& created) {
  const std::wstring name = SystemPath(AppendAction, path);
  // Reading for the last byte; writing, not only appending, to cut it back.
  Handle file(CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, AppendSharing, nullptr, OPEN_ALWAYS,
                          FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
  if (!file.IsOpen()) {
    const DWORD error = GetLastError();
    if (IsDirectoryInTheWay(error, AppendAction, path)) throw FileError(AppendAction, path, ADirectory);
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

void AppendToFile(const std::string& path, std::string_view block, std::string_view lineBreak) {
  const std::lock_guard<std::mutex> writer(FileWriterMutex());
  // Another instance that deletes or replaces the file again and again could keep this one opening it forever.
  for (int attempt = 0;; ++attempt) {
    BY_HANDLE_FILE_INFORMATION information;
    bool created = false;
    Handle file = OpenForAppend(path, information, created);
    LockWholeFile(file.Get(), AppendAction, path);
    // Closing the handle releases the lock.
    if (!PathStillLeadsTo(path, information)) {
      if (attempt < ReopenAttempts) continue;
      throw FileError(AppendAction, path, ReplacedDuringEveryAttempt);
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
  UsableFolderAttributes(AppendAction, path);
}
