/*
 * Puts UTF-8 paths into the form the Windows file calls take, and turns their failures into
 * FileError. The path checks convert through SystemPath first, so an unusable name is refused
 * before the system is asked about it. AttributesAt then separates a missing file from a real
 * failure, and the checks for directories and links build on its answer.
 */
#include "WindowsFiles.h"

#include "FileErrorTexts.h"
#include "FileLockWait.h"
#include "WindowsText.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

namespace {

// The largest piece one WriteFile call takes.
constexpr DWORD PieceSize = 1 << 20;

}  // namespace

FileError::FileError(std::string_view action, const std::string& path, int code)
    : std::runtime_error(FileErrorMessage(action, path, SystemErrorText(static_cast<DWORD>(code)))), code_(code) {}

// Code 0 marks a refusal worded by the program, with no system error behind it.
FileError::FileError(std::string_view action, const std::string& path, std::string_view reason)
    : std::runtime_error(FileErrorMessage(action, path, reason)), code_(0) {}

std::optional<std::wstring> SystemPathIfAny(const std::string& path) {
  try {
    return WideText(path);
  } catch (const std::invalid_argument&) {
    return std::nullopt;
  }
}

std::wstring SystemPath(std::string_view action, const std::string& path) {
  std::optional<std::wstring> name = SystemPathIfAny(path);
  if (!name) throw FileError(action, path, ERROR_INVALID_NAME);
  return std::move(*name);
}

bool IsMissing(DWORD error) { return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND; }

std::optional<DWORD> AttributesAt(std::string_view action, const std::string& path) {
  const DWORD attributes = GetFileAttributesW(SystemPath(action, path).c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES) return attributes;
  const DWORD error = GetLastError();
  if (IsMissing(error)) return std::nullopt;
  throw FileError(action, path, static_cast<int>(error));
}

bool IsDirectoryInTheWay(DWORD error, std::string_view action, const std::string& path) {
  // The attributes are read only after an access denial; a path that has vanished since counts as
  // no directory.
  return error == ERROR_ACCESS_DENIED && (AttributesAt(action, path).value_or(0) & FILE_ATTRIBUTE_DIRECTORY);
}

bool CheckPlainFileOrNothing(std::string_view action, const std::string& path) {
  const std::optional<DWORD> attributes = AttributesAt(action, path);
  if (!attributes) return false;
  // Tested before the directory bit: a link to a folder carries both, and is reported as a link.
  if (*attributes & FILE_ATTRIBUTE_REPARSE_POINT) throw FileError(action, path, ASymbolicLink);
  if (*attributes & FILE_ATTRIBUTE_DIRECTORY) throw FileError(action, path, ADirectory);
  return true;
}

DWORD UsableFolderAttributes(std::string_view action, const std::string& path) {
  const std::wstring folder = FolderOf(SystemPath(action, path));
  const DWORD attributes = GetFileAttributesW(folder.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) throw FileError(action, path, static_cast<int>(GetLastError()));
  if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) throw FileError(action, path, ERROR_DIRECTORY);
  return attributes;
}

bool WriteAll(HANDLE file, std::string_view bytes) {
  while (!bytes.empty()) {
    DWORD written = 0;
    const DWORD size = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), PieceSize));
    if (!WriteFile(file, bytes.data(), size, &written, nullptr)) return false;
    // Advances by what was written, not by what was asked, so a short write resumes at the first
    // byte not taken.
    bytes.remove_prefix(written);
  }
  return true;
}

std::wstring FullPath(const std::wstring& path) {
  const DWORD size = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  std::wstring full(size, L'\0');
  const DWORD length = size == 0 ? 0 : GetFullPathNameW(path.c_str(), size, full.data(), nullptr);
  // The first call's size counts the closing zero, the second's length does not: C:\a gives 5,
  // then 4. A length of size or more means the path outgrew the buffer between the calls.
  if (length == 0 || length >= size) return path;  // the call that takes it says what is wrong
  full.resize(length);
  return full;
}

std::wstring FolderOf(const std::wstring& path) {
  const std::size_t slash = path.find_last_of(L"\\/");
  if (slash == std::wstring::npos) return L".";
  // A root keeps its slash: C:\a gives C:\, because C: alone means the current folder on that
  // drive. C:\x\a gives C:\x.
  if (slash == 0 || (slash == 2 && path[1] == L':')) return path.substr(0, slash + 1);
  return path.substr(0, slash);
}

void LockWholeFile(HANDLE file, std::string_view action, const std::string& path) {
  const bool taken = AwaitLock([&] {
    OVERLAPPED whole{};
    // Failing at once instead of blocking leaves the waiting, and its limit, to AwaitLock. The
    // range starts at offset 0 and has the largest length, so it also covers bytes appended later.
    if (LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD, MAXDWORD, &whole))
      return LockAttempt::Taken;
    const DWORD error = GetLastError();
    if (error == ERROR_LOCK_VIOLATION) return LockAttempt::Busy;
    throw FileError(action, path, static_cast<int>(error));
  });
  if (!taken) throw FileError("lock", path, LockedByAnotherProcess(CurrentLockWaitLimit()));
}

FileIdentity IdentityOf(const BY_HANDLE_FILE_INFORMATION& information) {
  // Widened before the shift, since shifting a 32-bit value by 32 is undefined: high 1 and low 2
  // give 0x100000002.
  return {information.dwVolumeSerialNumber,
          (std::uint64_t{information.nFileIndexHigh} << 32) | information.nFileIndexLow};
}
