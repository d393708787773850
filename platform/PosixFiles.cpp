/*
 * Wraps POSIX calls for code that works on files and their folders. WriteAll, OpenFolderOf and
 * CanAccess report failure through their result and leave the reason in errno, to be read before
 * another call changes it. The folder and identity checks throw a FileError naming the file, even
 * when its folder is at fault.
 */
#include "PosixFiles.h"

#include "FileErrorTexts.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

FileError::FileError(std::string_view action, const std::string& path, int code)
    : std::runtime_error(FileErrorMessage(action, path, std::strerror(code))), code_(code) {}

FileError::FileError(std::string_view action, const std::string& path, std::string_view reason)
    : std::runtime_error(FileErrorMessage(action, path, reason)), code_(0) {}

FileDescriptor::~FileDescriptor() {
  // After a failed open there is nothing to close, and close(-1) would replace the errno the
  // caller has yet to report.
  if (descriptor_ >= 0) close(descriptor_);
}

bool WriteAll(int file, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(file, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // A write may take only part: if 4 of 10 bytes go out, the next turn offers the other 6.
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

std::string FolderOf(const std::string& path) {
  const std::string folder = std::filesystem::path(path).parent_path().string();
  // "a.txt" has an empty parent and gives ".", while "/a.txt" gives "/".
  return folder.empty() ? "." : folder;
}

FileDescriptor OpenFolderOf(const std::string& path) {
  return FileDescriptor(open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

bool CanAccess(const std::string& path, int mode) { return faccessat(AT_FDCWD, path.c_str(), mode, AT_EACCESS) == 0; }

struct stat UsableFolder(const std::string& path, std::string_view action, int mode) {
  const std::string folder = FolderOf(path);
  struct stat status;
  if (stat(folder.c_str(), &status) != 0) throw FileError(action, path, errno);
  if (!S_ISDIR(status.st_mode)) throw FileError(action, path, ENOTDIR);
  if (status.st_nlink == 0) throw FileError(action, path, InDeletedFolder);
  if (!CanAccess(folder, mode)) throw FileError(action, path, errno);
  return status;
}

void RefuseAnotherUsersInStickyFolder(const struct stat& file, const struct stat& folder, std::string_view action,
                                      const std::string& path) {
  if ((folder.st_mode & S_ISVTX) != 0 && file.st_uid != geteuid() && file.st_uid != folder.st_uid)
    throw FileError(action, path, AnotherUsersInStickyFolder);
}

FileIdentity IdentityOf(const struct stat& status) {
  return {static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)};
}

bool StillNamedBy(int file, std::string_view action, const std::string& path, struct stat& status) {
  if (fstat(file, &status) != 0) throw FileError(action, path, errno);
  if (status.st_nlink == 0) return false;
  struct stat named;
  // Not stat: a symbolic link put at path counts as a replacement, even if it leads to the open
  // file.
  if (lstat(path.c_str(), &named) != 0) {
    if (errno == ENOENT) return false;
    throw FileError(action, path, errno);
  }
  return IdentityOf(named) == IdentityOf(status);
}
