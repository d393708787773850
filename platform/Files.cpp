#include "Files.h"

#include "FileErrorTexts.h"
#include "OperatingSystemError.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <mutex>
#include <random>
#include <utility>

namespace {

constexpr std::string_view NoWriter = "Has no writer";

// How long a FIFO's reader waits for a writer to open it: enough for a
// writer started just before the tool to get there.
constexpr std::chrono::milliseconds FifoWriterWait{500};

// A file descriptor, closed when it goes.
class FileDescriptor {
 public:
  explicit FileDescriptor(int descriptor) : descriptor_(descriptor) {}
  ~FileDescriptor() {
    if (descriptor_ >= 0) close(descriptor_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int Get() const { return descriptor_; }
  bool IsOpen() const { return descriptor_ >= 0; }

 private:
  int descriptor_;
};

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

// Up to limit bytes of an open file, after those of text, refused when
// there are more.
std::string ReadAtMost(int file, const std::string& path, std::size_t limit, std::string text = {}) {
  if (text.size() > limit) throw FileError("read", path, LargerThanLimit(limit));
  char buffer[65536];
  for (;;) {
    const ssize_t count = read(file, buffer, sizeof buffer);
    if (count == 0) return text;
    if (count < 0) {
      if (errno == EINTR) continue;
      throw FileError("read", path, errno);
    }
    if (static_cast<std::size_t>(count) > limit - text.size()) throw FileError("read", path, LargerThanLimit(limit));
    text.append(buffer, static_cast<std::size_t>(count));
  }
}

// What the writer of a FIFO opened without waiting has written by the time
// it is known to be there: a writer that has not written yet, or that has
// written and gone, gives nothing yet. Refused when none comes within the
// wait.
std::string AwaitWriter(int stream, const std::string& path) {
  using namespace std::chrono;
  const steady_clock::time_point deadline = steady_clock::now() + FifoWriterWait;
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

std::string FolderOf(const std::string& path) {
  const std::string folder = std::filesystem::path(path).parent_path().string();
  return folder.empty() ? "." : folder;
}

// What is at path, not following a symbolic link: nothing, or a regular
// file with its permissions; anything else is refused.
std::optional<mode_t> ReplaceableFileMode(const std::string& path) {
  struct stat status;
  if (lstat(path.c_str(), &status) != 0) {
    if (errno == ENOENT) return std::nullopt;
    throw FileError("replace", path, errno);
  }
  if (S_ISREG(status.st_mode)) return status.st_mode & 07777;
  if (S_ISDIR(status.st_mode)) throw FileError("replace", path, EISDIR);
  throw FileError("replace", path, S_ISLNK(status.st_mode) ? ASymbolicLink : NotARegularFile);
}

// Serialises the tool's writers within the process (the lock below is per
// open folder, and the signal handlers watch one temporary file at a time).
std::mutex& WriterMutex() {
  static std::mutex mutex;
  return mutex;
}

// The lock on a file's folder that every instance of the tool takes from
// reading a file to renaming its replacement into place. The folder, not
// the file: the file itself is replaced, and may not be there yet.
class FolderLock {
 public:
  explicit FolderLock(const std::string& path)
      : folder_(open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    // Named as the file asked for: the folder is only the way to it.
    if (!folder_.IsOpen()) throw FileError("create", path, errno);
    while (flock(folder_.Get(), LOCK_EX) != 0)
      if (errno != EINTR) throw FileError("lock", path, errno);
  }
  // The lock goes with the descriptor.
  int Folder() const { return folder_.Get(); }

 private:
  FileDescriptor folder_;
};

// The signals that end the program while a temporary file is being written:
// their handlers remove it first.
constexpr int EndingSignals[] = {SIGINT, SIGTERM, SIGHUP};
struct sigaction SavedEndingActions[std::size(EndingSignals)];
std::atomic<const char*> TemporaryInFlight{nullptr};
static_assert(std::atomic<const char*>::is_always_lock_free, "read in a signal handler");

void RemoveTemporaryFileAndEnd(int signal) {
  if (const char* name = TemporaryInFlight.load()) unlink(name);
  for (std::size_t at = 0; at < std::size(EndingSignals); ++at)
    if (EndingSignals[at] == signal) sigaction(signal, &SavedEndingActions[at], nullptr);
  // Delivered when the handler returns, as the program would have taken it.
  raise(signal);
}

sigset_t EndingSignalSet() {
  sigset_t set;
  sigemptyset(&set);
  for (const int signal : EndingSignals) sigaddset(&set, signal);
  return set;
}

// While it lives: the ending signals remove the watched temporary file, and
// SIGXFSZ is ignored, so that a file-size limit fails the write with EFBIG.
// The signals are held back on this thread whenever the watched name changes;
// another thread may take one at any moment, so the watched name must outlive
// the watch or be unwatched first.
class TemporaryFileWatch {
 public:
  TemporaryFileWatch() {
    HoldSignals();
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = RemoveTemporaryFileAndEnd;
    sigemptyset(&action.sa_mask);
    for (std::size_t at = 0; at < std::size(EndingSignals); ++at) {
      sigaction(EndingSignals[at], nullptr, &SavedEndingActions[at]);
      // A signal the program ignores (nohup) stays ignored.
      installed_[at] = SavedEndingActions[at].sa_handler != SIG_IGN;
      if (installed_[at]) sigaction(EndingSignals[at], &action, nullptr);
    }
    struct sigaction ignore;
    std::memset(&ignore, 0, sizeof ignore);
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGXFSZ, &ignore, &savedFileSizeAction_);
  }

  ~TemporaryFileWatch() {
    HoldSignals();
    TemporaryInFlight.store(nullptr);
    sigaction(SIGXFSZ, &savedFileSizeAction_, nullptr);
    for (std::size_t at = 0; at < std::size(EndingSignals); ++at)
      if (installed_[at]) sigaction(EndingSignals[at], &SavedEndingActions[at], nullptr);
    // One that came meanwhile now takes its course.
    ReleaseSignals();
  }
  TemporaryFileWatch(const TemporaryFileWatch&) = delete;
  TemporaryFileWatch& operator=(const TemporaryFileWatch&) = delete;

  void HoldSignals() {
    if (held_) return;
    const sigset_t set = EndingSignalSet();
    pthread_sigmask(SIG_BLOCK, &set, &savedMask_);
    held_ = true;
  }
  void ReleaseSignals() {
    if (!held_) return;
    pthread_sigmask(SIG_SETMASK, &savedMask_, nullptr);
    held_ = false;
  }
  void Watch(const std::string* name) { TemporaryInFlight.store(name == nullptr ? nullptr : name->c_str()); }

 private:
  bool installed_[std::size(EndingSignals)] = {};
  struct sigaction savedFileSizeAction_;
  sigset_t savedMask_;
  bool held_ = false;
};

// A name in the file's folder that nothing has yet: the file's name, a dot,
// six random letters or digits and ".tmp".
std::string TemporaryNameFor(const std::string& path) {
  static constexpr char Characters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  static std::mt19937_64 generator{std::random_device{}()};
  std::uniform_int_distribution<std::size_t> pick(0, std::size(Characters) - 2);
  std::string name = path + '.';
  for (int count = 0; count < 6; ++count) name += Characters[pick(generator)];
  return name + ".tmp";
}

// The replacement itself; the caller holds the locks.
void ReplaceLocked(const FolderLock& lock, const std::string& path, std::string_view contents) {
  const std::optional<mode_t> oldMode = ReplaceableFileMode(path);
  std::string temporary;  // before the watch, which points the handlers at it
  TemporaryFileWatch watch;
  int file = -1;
  // O_EXCL and O_NOFOLLOW: a name that exists, a planted link among them, is
  // never opened; another name is drawn.
  for (int attempt = 0; file < 0; ++attempt) {
    temporary = TemporaryNameFor(path);
    file = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (file < 0 && (errno != EEXIST || attempt == 100)) throw FileError("create", path, errno);
  }
  watch.Watch(&temporary);
  watch.ReleaseSignals();

  int code = 0;
  const char* action = "write";
  if (oldMode && fchmod(file, *oldMode) != 0) code = errno;
  if (code == 0 && (!WriteAll(file, contents) || fsync(file) != 0)) code = errno;
  // A full disk may show only when the last data are written out at close.
  if (close(file) != 0 && code == 0) code = errno;
  watch.HoldSignals();
  if (code == 0 && std::rename(temporary.c_str(), path.c_str()) != 0) {
    code = errno;
    action = "replace";
  }
  if (code != 0) unlink(temporary.c_str());
  // Renamed or removed: a handler has nothing left to remove, and the name may
  // now be another file's.
  watch.Watch(nullptr);
  if (code != 0) throw FileError(action, path, code);
  // The rename itself on the disk too. Its error is not the caller's: the file
  // already holds the new contents, and a caller that took it for a failed
  // append would append again.
  fsync(lock.Folder());
}

}  // namespace

FileError::FileError(std::string_view action, const std::string& path, int code)
    : std::runtime_error(FileErrorMessage(action, path, std::strerror(code))), code_(code) {}

FileError::FileError(std::string_view action, const std::string& path, std::string_view reason)
    : std::runtime_error(FileErrorMessage(action, path, reason)), code_(0) {}

bool FileExists(const std::string& path) {
  struct stat status;
  return stat(path.c_str(), &status) == 0 && !S_ISDIR(status.st_mode);
}

std::string ReadFileText(const std::string& path, std::size_t limit) {
  // O_NONBLOCK: a FIFO opens at once, and is refused below.
  const FileDescriptor file(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!file.IsOpen()) throw FileError("open", path, errno);
  struct stat status;
  if (fstat(file.Get(), &status) != 0) throw FileError("read", path, errno);
  if (S_ISDIR(status.st_mode)) throw FileError("read", path, EISDIR);
  if (!S_ISREG(status.st_mode)) throw FileError("read", path, NotARegularFile);
  if (static_cast<std::uint64_t>(status.st_size) > limit) throw FileError("read", path, LargerThanLimit(limit));
  return ReadAtMost(file.Get(), path, limit);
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

void ReplaceFileContents(const std::string& path, std::string_view contents) {
  const std::lock_guard<std::mutex> writer(WriterMutex());
  const FolderLock lock(path);
  ReplaceLocked(lock, path, contents);
}

void UpdateFileContents(const std::string& path, std::size_t limit,
                        const std::function<std::string(const std::optional<std::string>& old)>& update) {
  const std::lock_guard<std::mutex> writer(WriterMutex());
  const FolderLock lock(path);
  std::optional<std::string> old;
  if (ReplaceableFileMode(path)) old = ReadFileText(path, limit);
  ReplaceLocked(lock, path, update(old));
}

void CheckFileCanBeReplaced(const std::string& path) {
  ReplaceableFileMode(path);
  const std::string folder = FolderOf(path);
  struct stat status;
  if (stat(folder.c_str(), &status) != 0) throw FileError("create", path, errno);
  if (!S_ISDIR(status.st_mode)) throw FileError("create", path, ENOTDIR);
  if (access(folder.c_str(), W_OK | X_OK) != 0) throw FileError("create", path, errno);
}

namespace {

// A character device or a FIFO at path, following links: what the user
// means to write through, never to replace.
bool IsStreamTarget(const std::string& path) {
  struct stat status;
  return stat(path.c_str(), &status) == 0 && (S_ISCHR(status.st_mode) || S_ISFIFO(status.st_mode));
}

}  // namespace

void WriteOutputFile(const std::string& path, std::string_view contents) {
  if (!IsStreamTarget(path)) {
    ReplaceFileContents(path, contents);
    return;
  }
  const FileDescriptor stream(open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC));
  if (!stream.IsOpen()) throw FileError("open", path, errno);
  if (!WriteAll(stream.Get(), contents)) throw FileError("write", path, errno);
}

void CheckOutputFileCanBeWritten(const std::string& path) {
  if (!IsStreamTarget(path)) {
    CheckFileCanBeReplaced(path);
    return;
  }
  if (access(path.c_str(), W_OK) != 0) throw FileError("open", path, errno);
}

bool DeleteFileIfPresent(const std::string& path) {
  if (unlink(path.c_str()) == 0) return true;
  if (errno == ENOENT) return false;
  throw FileError("delete", path, errno);
}

std::string MakeTemporaryDirectory(const std::string& parent) {
  std::string pattern = parent + "/tolmerin-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) RaiseLastOSError();
  return pattern;
}
