#pragma once

#include "Files.h"

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>

// What the parts of Files.h on Windows share: the reading, the
// replacement, the append, the output to a stream and the deletion. A
// symbolic link, a junction or any other reparse point is refused as
// ASymbolicLink, never followed.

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
// file there can be, and is refused for the action.
std::wstring SystemPath(std::string_view action, const std::string& path);
// The same, or nothing for a name that is no UTF-8 text.
std::optional<std::wstring> SystemPathIfAny(const std::string& path);

bool IsMissing(DWORD error);

// What is at path, not following a link: nothing, or its attributes.
std::optional<DWORD> AttributesAt(std::string_view action, const std::string& path);

// Whether an open's Access denied is a directory in the file's place.
bool IsDirectoryInTheWay(DWORD error, std::string_view action, const std::string& path);

// Refuses a directory or a link in the file's place; true when a file is there.
bool CheckPlainFileOrNothing(std::string_view action, const std::string& path);

// The attributes of the folder of the file at path, refused (for the
// action on the file) when it is missing or no folder.
DWORD UsableFolderAttributes(std::string_view action, const std::string& path);

// All of the bytes, however many calls it takes; false with the system's
// error when it refuses one.
bool WriteAll(HANDLE file, std::string_view bytes);

// The absolute form of a path: the folder lock's name, and a rename that
// does not depend on the working folder.
std::wstring FullPath(const std::wstring& path);

std::wstring FolderOf(const std::wstring& path);

// The exclusive lock on the whole open file, waited for up to the limit:
// refused after that. Other errors are the action's.
void LockWholeFile(HANDLE file, std::string_view action, const std::string& path);

// The same while it is the same file, whatever its name.
FileIdentity IdentityOf(const BY_HANDLE_FILE_INFORMATION& information);
