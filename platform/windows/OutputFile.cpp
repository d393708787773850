#include "Files.h"

#include "WindowsFiles.h"

#include <windows.h>

#include <optional>

namespace {

// A device or a pipe at path (NUL, CON, \\.\pipe\NAME): what the user means
// to write through, never to replace. Opened as it is, or nothing.
Handle OpenStreamTarget(const std::string& path) {
  const std::optional<std::wstring> name = SystemPathIfAny(path);
  if (!name) return Handle();
  Handle target(CreateFileW(name->c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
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
