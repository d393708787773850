#include "StandardOutputFile.h"

#include "WindowsText.h"

#include <windows.h>

#include <stdexcept>

namespace {

// The volume and the file's index, which name a file however it is reached.
bool SameFileIdentity(const BY_HANDLE_FILE_INFORMATION& first, const BY_HANDLE_FILE_INFORMATION& second) {
  return first.dwVolumeSerialNumber == second.dwVolumeSerialNumber && first.nFileIndexHigh == second.nFileIndexHigh &&
         first.nFileIndexLow == second.nFileIndexLow;
}

}  // namespace

// Wine tells no identity of a handle it was given from a Unix descriptor:
// there nothing is found the same.
bool StandardOutputIsFile(const std::string& path) {
  const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  BY_HANDLE_FILE_INFORMATION outputInformation;
  if (output == nullptr || output == INVALID_HANDLE_VALUE || GetFileType(output) != FILE_TYPE_DISK ||
      GetFileInformationByHandle(output, &outputInformation) == 0)
    return false;
  std::wstring widePath;
  try {
    widePath = WideText(path);
  } catch (const std::invalid_argument&) {
    return false;  // no file has that name
  }
  // Opened for no access, to read its identity alone; a folder needs the flag.
  const HANDLE file = CreateFileW(widePath.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  BY_HANDLE_FILE_INFORMATION fileInformation;
  const bool same = GetFileInformationByHandle(file, &fileInformation) != 0 &&
                    SameFileIdentity(outputInformation, fileInformation);
  CloseHandle(file);
  return same;
}
