/*
 * Finds the running program's path and reads the four-part version number stored in a file's
 * resources. A path that cannot be had raises an error, while a version that cannot be read is
 * simply absent.
 */
#include "ExecutableFile.h"

#include "OperatingSystemError.h"
#include "WindowsText.h"

#include <windows.h>

#include <vector>

std::string ExecutablePath() {
  // Long paths reach 32,767 characters; grown until the name fits.
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) RaiseLastOSError();
    // A name that was cut off returns the full buffer size, so only a smaller length proves that
    // it fits; otherwise the buffer doubles, from 260 to 520 and on.
    if (length < path.size()) return Utf8Text(std::wstring_view(path.data(), length));
    path.resize(path.size() * 2);
  }
}

std::optional<FileVersionNumbers> ReadFileVersionNote(const std::string& fileName) {
  std::wstring name;
  try {
    name = WideText(fileName);
  } catch (const std::invalid_argument&) {
    return std::nullopt;  // no such file can exist
  }
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeW(name.c_str(), &ignored);
  if (size == 0) return std::nullopt;
  std::vector<unsigned char> block(size);
  if (!GetFileVersionInfoW(name.c_str(), 0, size, block.data())) return std::nullopt;
  VS_FIXEDFILEINFO* info = nullptr;
  UINT infoSize = 0;
  // The pointer it sets leads into block, which must live until the numbers are copied out.
  if (!VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&info), &infoSize) || infoSize < sizeof *info ||
      info->dwSignature != 0xFEEF04BD)
    return std::nullopt;
  // Each 32-bit half packs two numbers: 0x000A0002 gives 10 and 2.
  return FileVersionNumbers{HIWORD(info->dwFileVersionMS), LOWORD(info->dwFileVersionMS),
                            HIWORD(info->dwFileVersionLS), LOWORD(info->dwFileVersionLS)};
}
