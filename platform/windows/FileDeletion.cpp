#include "Files.h"

#include "FileErrorTexts.h"
#include "WindowsFiles.h"

#include <windows.h>

bool DeleteFileIfPresent(const std::string& path) {
  const std::wstring name = SystemPath("delete", path);
  // Under the lock an append takes, so that one under way ends first; the
  // link itself, never what it points to.
  const Handle file(CreateFileW(name.c_str(), DELETE | GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
  if (!file.IsOpen()) {
    const DWORD error = GetLastError();
    if (IsMissing(error)) return false;
    if (IsDirectoryInTheWay(error, "delete", path)) throw FileError("delete", path, ADirectory);
    throw FileError("delete", path, static_cast<int>(error));
  }
  if (GetFileType(file.Get()) == FILE_TYPE_DISK) LockWholeFile(file.Get(), "delete", path);
  FILE_DISPOSITION_INFO disposition{TRUE};
  if (!SetFileInformationByHandle(file.Get(), FileDispositionInfo, &disposition, sizeof disposition))
    throw FileError("delete", path, static_cast<int>(GetLastError()));
  return true;
}
