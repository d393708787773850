#include "Files.h"

#include "FileErrorTexts.h"
#include "WindowsFiles.h"

#include <windows.h>

#include <cstdint>
#include <memory>
#include <optional>

namespace {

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

// Opened for reading, following a link or opening the link itself; a
// directory is refused by name.
Handle OpenForReading(const std::string& path, LinkAtPath link = LinkAtPath::Follow) {
  const DWORD linkFlag = link == LinkAtPath::Refuse ? FILE_FLAG_OPEN_REPARSE_POINT : 0;
  Handle file(CreateFileW(SystemPath("open", path).c_str(), GENERIC_READ,
                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                          FILE_ATTRIBUTE_NORMAL | linkFlag, nullptr));
  if (!file.IsOpen()) {
    const DWORD error = GetLastError();
    if (IsDirectoryInTheWay(error, "read", path)) throw FileError("read", path, ADirectory);
    throw FileError("open", path, static_cast<int>(error));
  }
  return file;
}

// The attributes of what is at path, without following a link; none when
// nothing is there or the name is no UTF-8 text.
DWORD AttributesOrNone(const std::string& path) {
  const std::optional<std::wstring> name = SystemPathIfAny(path);
  return name ? GetFileAttributesW(name->c_str()) : INVALID_FILE_ATTRIBUTES;
}

}  // namespace

bool FileExists(const std::string& path) {
  const DWORD attributes = AttributesOrNone(path);
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool IsLinkAtPath(const std::string& path) {
  const DWORD attributes = AttributesOrNone(path);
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
  identity_ = IdentityOf(information);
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
