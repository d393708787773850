#pragma once

#include "Files.h"

#include <sys/stat.h>
#include <sys/types.h>

#include <chrono>
#include <string>
#include <string_view>

// What the parts of Files.h on POSIX share: the reading, the replacement,
// the append, the output to a stream and the deletion.

// Files past 2 GiB, also in the 32-bit build.
static_assert(sizeof(off_t) == 8, "64-bit file offsets");

// How long a FIFO's reader waits for a writer to open it, and a writer for a
// reader: enough for one started just before the tool to get there.
inline constexpr std::chrono::milliseconds FifoPeerWait{500};

// A file descriptor, closed when it goes.
class FileDescriptor {
 public:
  explicit FileDescriptor(int descriptor) : descriptor_(descriptor) {}
  ~FileDescriptor();
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int Get() const { return descriptor_; }
  bool IsOpen() const { return descriptor_ >= 0; }

 private:
  int descriptor_;
};

// All of the bytes, however many calls it takes; false with errno set when
// the system refuses one.
bool WriteAll(int file, std::string_view bytes);

// The folder of the file at path: "." for a bare name.
std::string FolderOf(const std::string& path);
// That folder opened, to be locked or flushed; not open, with errno set,
// when it cannot be.
FileDescriptor OpenFolderOf(const std::string& path);

// Whether the effective user may access path with the modes.
bool CanAccess(const std::string& path, int mode);

// The folder of the file at path, refused (for the action on the file) when
// it is missing, no folder, deleted (a current directory can be), or lacks
// one of the access modes.
struct stat UsableFolder(const std::string& path, std::string_view action, int mode);

// In a sticky folder that others write to, a file that is neither ours nor
// the folder owner's may have been put there for us to write into (the
// system's own protected_regular rule): refused.
void RefuseAnotherUsersInStickyFolder(const struct stat& file, const struct stat& folder, std::string_view action,
                                      const std::string& path);

FileIdentity IdentityOf(const struct stat& status);

// Whether path still names the open file, which is still linked: false
// when it was deleted or replaced meanwhile. Gives the open file's status.
bool StillNamedBy(int file, std::string_view action, const std::string& path, struct stat& status);
