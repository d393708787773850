#include "Files.h"

#include "OperatingSystemError.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

std::string FileErrorMessage(std::string_view action, const std::string& path, int code) {
  return "Cannot " + std::string(action) + " file \"" + path + "\". " + std::strerror(code);
}

// All of the bytes, however many calls it takes; false with errno set when
// the system refuses one.
bool WriteAll(int file, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(file, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// The old file's permissions on its replacement; a new file takes the
// process's defaults. Nothing to do counts as success.
bool KeepPermissions(int file, const std::string& path) {
  struct stat old;
  if (stat(path.c_str(), &old) != 0) return true;
  return fchmod(file, old.st_mode & 07777) == 0;
}

}  // namespace

FileError::FileError(std::string_view action, const std::string& path, int code)
    : std::runtime_error(FileErrorMessage(action, path, code)), code_(code) {}

bool FileExists(const std::string& path) {
  struct stat status;
  return stat(path.c_str(), &status) == 0 && !S_ISDIR(status.st_mode);
}

std::string ReadFileText(const std::string& path) {
  const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (file < 0) throw FileError("open", path, errno);
  std::string text;
  char buffer[65536];
  for (;;) {
    const ssize_t count = read(file, buffer, sizeof buffer);
    if (count == 0) break;
    if (count < 0) {
      if (errno == EINTR) continue;
      const int code = errno;
      close(file);
      throw FileError("read", path, code);
    }
    text.append(buffer, static_cast<std::size_t>(count));
  }
  close(file);
  return text;
}

std::string TemporaryFileName(const std::string& path) { return path + ".tmp"; }

void ReplaceFileContents(const std::string& path, std::string_view contents) {
  const std::string temporary = TemporaryFileName(path);
  const int file = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  // Nothing of ours to remove: what refused to open may be someone else's.
  if (file < 0) throw FileError("create", temporary, errno);
  int code = 0;
  const char* action = "write";
  if (!KeepPermissions(file, path) || !WriteAll(file, contents) || fsync(file) != 0) code = errno;
  // A full disk may show only when the last data are written out at close.
  if (close(file) != 0 && code == 0) code = errno;
  if (code == 0 && std::rename(temporary.c_str(), path.c_str()) != 0) {
    code = errno;
    action = "replace";
  }
  if (code == 0) return;
  unlink(temporary.c_str());
  throw FileError(action, path, code);
}

void DeleteFileIgnoringFailure(const std::string& path) { unlink(path.c_str()); }

std::string MakeTemporaryDirectory(const std::string& parent) {
  std::string pattern = parent + "/tolmerin-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) RaiseLastOSError();
  return pattern;
}
