#include "Files.h"

#include "FileErrorTexts.h"
#include "PosixFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

namespace {

// How often a FIFO is opened again while its reader is awaited.
constexpr std::chrono::milliseconds FifoPeerPoll{10};

// A character device or a FIFO at path, following links: what the user
// means to write through, never to replace.
bool IsStreamTarget(const std::string& path) {
  struct stat status;
  return stat(path.c_str(), &status) == 0 && (S_ISCHR(status.st_mode) || S_ISFIFO(status.st_mode));
}

// Opened without waiting: a FIFO that no reader opens within a short wait
// is refused rather than waited for forever. Written then as usual.
int OpenStreamForWriting(const std::string& path) {
  using namespace std::chrono;
  const steady_clock::time_point deadline = steady_clock::now() + FifoPeerWait;
  for (;;) {
    const int stream = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (stream >= 0) {
      const int flags = fcntl(stream, F_GETFL);
      if (flags < 0 || fcntl(stream, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        const int code = errno;
        close(stream);
        throw FileError("write", path, code);
      }
      return stream;
    }
    if (errno == EINTR) continue;
    struct stat status;
    const bool readerAwaited = errno == ENXIO && stat(path.c_str(), &status) == 0 && S_ISFIFO(status.st_mode);
    if (!readerAwaited) throw FileError("open", path, errno);
    if (steady_clock::now() >= deadline) throw FileError("open", path, NoReader);
    std::this_thread::sleep_for(FifoPeerPoll);
  }
}

}  // namespace

void WriteOutputFile(const std::string& path, std::string_view contents) {
  if (!IsStreamTarget(path)) {
    ReplaceFileContents(path, contents);
    return;
  }
  const FileDescriptor stream(OpenStreamForWriting(path));
  if (!WriteAll(stream.Get(), contents)) throw FileError("write", path, errno);
}

void CheckOutputFileCanBeWritten(const std::string& path) {
  if (!IsStreamTarget(path)) {
    CheckFileCanBeReplaced(path);
    return;
  }
  if (!CanAccess(path, W_OK)) throw FileError("open", path, errno);
}
