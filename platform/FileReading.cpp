#include "Files.h"

#include "FileErrorTexts.h"
#include "PosixFiles.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <memory>
#include <utility>

namespace {

// Up to limit bytes of an open file, after those of text, refused when
// there are more.
std::string ReadAtMost(int file, const std::string& path, std::size_t limit, std::string text = {}) {
  if (text.size() > limit) throw FileError("read", path, LargerThanLimit(limit));
  // On the heap: the program may run on a small stack.
  constexpr std::size_t BufferSize = 65536;
  const std::unique_ptr<char[]> buffer(new char[BufferSize]);
  for (;;) {
    const ssize_t count = read(file, buffer.get(), BufferSize);
    if (count == 0) return text;
    if (count < 0) {
      if (errno == EINTR) continue;
      throw FileError("read", path, errno);
    }
    if (static_cast<std::size_t>(count) > limit - text.size()) throw FileError("read", path, LargerThanLimit(limit));
    text.append(buffer.get(), static_cast<std::size_t>(count));
  }
}

// What the writer of a FIFO opened without waiting has written by the time
// it is known to be there: a writer that has not written yet, or that has
// written and gone, gives nothing yet. Refused when none comes within the
// wait.
std::string AwaitWriter(int stream, const std::string& path) {
  using namespace std::chrono;
  const steady_clock::time_point deadline = steady_clock::now() + FifoPeerWait;
  char buffer[4096];
  for (;;) {
    const ssize_t count = read(stream, buffer, sizeof buffer);
    if (count > 0) return std::string(buffer, static_cast<std::size_t>(count));
    if (count < 0) {
      if (errno == EAGAIN) return "";
      if (errno == EINTR) continue;
      throw FileError("read", path, errno);
    }
    // Nothing to read and no writer: none has come yet, or one came and went.
    const milliseconds left = ceil<milliseconds>(deadline - steady_clock::now());
    if (left <= milliseconds::zero()) throw FileError("read", path, NoWriter);
    pollfd wait{stream, POLLIN, 0};
    if (poll(&wait, 1, static_cast<int>(left.count())) > 0 && (wait.revents & POLLHUP) != 0) return "";
  }
}

}  // namespace

bool FileExists(const std::string& path) {
  struct stat status;
  return stat(path.c_str(), &status) == 0 && !S_ISDIR(status.st_mode);
}

bool IsLinkAtPath(const std::string& path) {
  struct stat status;
  return lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode);
}

struct FileForReading::Opened {
  explicit Opened(int descriptor) : File(descriptor) {}
  FileDescriptor File;
};

FileForReading::FileForReading(const std::string& path, LinkAtPath link) : path_(path) {
  // O_NONBLOCK: a FIFO opens at once, and is refused below.
  const int noFollow = link == LinkAtPath::Refuse ? O_NOFOLLOW : 0;
  opened_ = std::make_unique<Opened>(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | noFollow));
  if (!opened_->File.IsOpen()) {
    if (errno == ELOOP && noFollow != 0) throw FileError("open", path, ASymbolicLink);
    throw FileError("open", path, errno);
  }
  struct stat status;
  if (fstat(opened_->File.Get(), &status) != 0) throw FileError("read", path, errno);
  if (S_ISDIR(status.st_mode)) throw FileError("read", path, EISDIR);
  if (!S_ISREG(status.st_mode)) throw FileError("read", path, NotARegularFile);
  identity_ = IdentityOf(status);
  size_ = static_cast<std::uint64_t>(status.st_size);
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
  struct stat status;
  if (stat(path.c_str(), &status) != 0 || !S_ISFIFO(status.st_mode)) return ReadFileText(path, limit);
  // Opened without waiting for a writer, which AwaitWriter does for a while;
  // once there, its bytes are waited for as reading a pipe does.
  const FileDescriptor stream(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!stream.IsOpen()) throw FileError("open", path, errno);
  std::string start = AwaitWriter(stream.Get(), path);
  const int flags = fcntl(stream.Get(), F_GETFL);
  if (flags < 0 || fcntl(stream.Get(), F_SETFL, flags & ~O_NONBLOCK) != 0) throw FileError("read", path, errno);
  return ReadAtMost(stream.Get(), path, limit, std::move(start));
}
