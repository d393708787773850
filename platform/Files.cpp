#include "Files.h"

#include "FileErrorTexts.h"
#include "FileLockWait.h"
#include "TemporaryFileName.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/file.h>
#include <sys/resource.h>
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
#include <ctime>
#include <filesystem>
#include <iterator>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

// Files past 2 GiB, also in the 32-bit build.
static_assert(sizeof(off_t) == 8, "64-bit file offsets");

namespace {

constexpr std::string_view NoWriter = "Has no writer";
constexpr std::string_view NoReader = "Has no reader";
constexpr std::string_view InDeletedFolder = "Is in a folder that was deleted";
constexpr std::string_view AnotherUsersInStickyFolder = "Belongs to another user in a sticky folder";
constexpr std::string_view NameTooLongForTemporary = "Is too long a name to take the suffix of its temporary file";

std::string AtFileSizeLimit(std::uint64_t limit) {
  return "Is at the file-size limit of " + std::to_string(limit) + " bytes";
}

// How long a FIFO's reader waits for a writer to open it, and a writer for a
// reader: enough for one started just before the tool to get there.
constexpr std::chrono::milliseconds FifoPeerWait{500};
constexpr std::chrono::milliseconds FifoPeerPoll{10};

// How often an open that another instance's create, delete or replace got
// in the way of is tried again before it is given up.
constexpr int ReopenAttempts = 100;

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

std::string FolderOf(const std::string& path) {
  const std::string folder = std::filesystem::path(path).parent_path().string();
  return folder.empty() ? "." : folder;
}

bool CanAccess(const std::string& path, int mode) { return faccessat(AT_FDCWD, path.c_str(), mode, AT_EACCESS) == 0; }

// The folder of the file at path, refused (for the action on the file) when
// it is missing, no folder, deleted (a current directory can be), or lacks
// one of the access modes.
struct stat UsableFolder(const std::string& path, std::string_view action, int mode) {
  const std::string folder = FolderOf(path);
  struct stat status;
  if (stat(folder.c_str(), &status) != 0) throw FileError(action, path, errno);
  if (!S_ISDIR(status.st_mode)) throw FileError(action, path, ENOTDIR);
  if (status.st_nlink == 0) throw FileError(action, path, InDeletedFolder);
  if (!CanAccess(folder, mode)) throw FileError(action, path, errno);
  return status;
}

// In a sticky folder that others write to, a file that is neither ours nor
// the folder owner's may have been put there for us to write into (the
// system's own protected_regular rule): refused.
void RefuseAnotherUsersInStickyFolder(const struct stat& file, const struct stat& folder, std::string_view action,
                                      const std::string& path) {
  if ((folder.st_mode & S_ISVTX) != 0 && file.st_uid != geteuid() && file.st_uid != folder.st_uid)
    throw FileError(action, path, AnotherUsersInStickyFolder);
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

// Serialises the tool's writers within the process (the signal handlers
// watch one temporary file at a time, and the file-size signal's action is
// the process's).
std::mutex& WriterMutex() {
  static std::mutex mutex;
  return mutex;
}

// One try for the exclusive lock on an open file, without waiting.
LockAttempt TryLockExclusively(int file, const std::string& path) {
  if (flock(file, LOCK_EX | LOCK_NB) == 0) return LockAttempt::Taken;
  if (errno == EWOULDBLOCK || errno == EINTR) return LockAttempt::Busy;
  throw FileError("lock", path, errno);
}

// The exclusive lock on the open file (the file at path, or its folder),
// waited for up to the limit: refused after that, with the reason that
// says what another process holds the lock on.
void LockExclusively(int file, const std::string& path,
                     std::string (*heldReason)(std::chrono::milliseconds) = LockedByAnotherProcess) {
  if (!AwaitLock([&] { return TryLockExclusively(file, path); }))
    throw FileError("lock", path, heldReason(CurrentLockWaitLimit()));
}

// The lock on a file's folder that every instance of the tool takes from
// creating a file's replacement to renaming it into place. The folder, not
// the file: the file itself is replaced, and may not be there yet.
class FolderLock {
 public:
  enum Wait { UpToTheLimit, TryOnce };
  // Waited for up to the limit and refused after it; or tried once, and
  // Held() says whether it was had.
  explicit FolderLock(const std::string& path, Wait wait = UpToTheLimit)
      : folder_(open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    // Named as the file asked for: the folder is only the way to it.
    if (!folder_.IsOpen()) throw FileError("create", path, errno);
    if (wait == TryOnce)
      held_ = TryLockExclusively(folder_.Get(), path) == LockAttempt::Taken;
    else
      LockExclusively(folder_.Get(), path, FolderLockedByAnotherProcess);
  }
  // The lock goes with the descriptor.
  int Folder() const { return folder_.Get(); }
  bool Held() const { return held_; }

 private:
  FileDescriptor folder_;
  bool held_ = true;
};

// The start of this program, by the clock that file times come from: a
// temporary file changed since may be that of an instance still at work.
const timespec ProgramStart = [] {
  timespec now{};
  clock_gettime(CLOCK_REALTIME_COARSE, &now);
  return now;
}();

bool IsOlderThanProgramStart(const struct stat& status) {
  const timespec changed = status.st_mtim;
  return changed.tv_sec < ProgramStart.tv_sec ||
         (changed.tv_sec == ProgramStart.tv_sec && changed.tv_nsec < ProgramStart.tv_nsec);
}

// Only an instance that holds the folder's lock has a temporary file, so
// one that is there while the lock is held was left by an instance that
// was killed (SIGKILL, a power cut): the file's own, by their mark, regular,
// ours and older than this program, are removed. A name without the mark
// may be the user's own file, and always stays. Best effort: a folder that
// cannot be listed keeps them.
void RemoveStaleTemporaryFiles(const FolderLock& lock, const std::string& path) {
  const int listing = dup(lock.Folder());
  if (listing < 0) return;
  DIR* const folder = fdopendir(listing);
  if (folder == nullptr) {
    close(listing);
    return;
  }
  const std::string fileName = std::filesystem::path(path).filename().string();
  while (const dirent* entry = readdir(folder)) {
    struct stat status;
    if (IsTemporaryNameOf(entry->d_name, fileName) &&
        fstatat(lock.Folder(), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(status.st_mode) &&
        status.st_uid == geteuid() && IsOlderThanProgramStart(status))
      unlinkat(lock.Folder(), entry->d_name, 0);
  }
  closedir(folder);
}

// The same for a file that is appended to, which takes the folder's lock for
// this alone (a saved report may have replaced the file whole). Best effort,
// and never waited for: a folder that cannot be read, or whose lock another
// process holds, keeps them.
void RemoveStaleTemporaryFilesOf(const std::string& path) {
  try {
    const FolderLock lock(path, FolderLock::TryOnce);
    if (lock.Held()) RemoveStaleTemporaryFiles(lock, path);
  } catch (const FileError&) {
  }
}

// While it lives, SIGXFSZ is ignored, so that a file-size limit fails a
// write with EFBIG instead of ending the program.
class FileSizeSignalIgnored {
 public:
  FileSizeSignalIgnored() {
    struct sigaction ignore;
    std::memset(&ignore, 0, sizeof ignore);
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGXFSZ, &ignore, &saved_);
  }
  ~FileSizeSignalIgnored() { sigaction(SIGXFSZ, &saved_, nullptr); }
  FileSizeSignalIgnored(const FileSizeSignalIgnored&) = delete;
  FileSizeSignalIgnored& operator=(const FileSizeSignalIgnored&) = delete;

 private:
  struct sigaction saved_;
};

// The signals whose default action ends the program: while a temporary file
// is being written, their handlers remove it first. SIGKILL and SIGSTOP
// cannot be caught (the next write of the same file removes what a SIGKILL
// left), SIGFPE is the x87 fault guard's, and SIGXFSZ is ignored meanwhile.
constexpr int EndingSignals[] = {SIGHUP,  SIGINT,  SIGQUIT, SIGILL,  SIGTRAP, SIGABRT,   SIGBUS,  SIGSEGV, SIGUSR1,
                                 SIGUSR2, SIGPIPE, SIGALRM, SIGTERM, SIGXCPU, SIGVTALRM, SIGPROF, SIGSYS};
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
// A signal the program handles or ignores keeps its action: only the
// default one ends the program.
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
      installed_[at] = (SavedEndingActions[at].sa_flags & SA_SIGINFO) == 0 && SavedEndingActions[at].sa_handler == SIG_DFL;
      if (installed_[at]) sigaction(EndingSignals[at], &action, nullptr);
    }
  }

  ~TemporaryFileWatch() {
    HoldSignals();
    TemporaryInFlight.store(nullptr);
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
  FileSizeSignalIgnored fileSizeSignal_;
  bool installed_[std::size(EndingSignals)] = {};
  sigset_t savedMask_;
  bool held_ = false;
};

// The replacement itself; the caller holds the locks.
void ReplaceLocked(const FolderLock& lock, const std::string& path, std::string_view contents) {
  const std::optional<mode_t> oldMode = ReplaceableFileMode(path);
  RemoveStaleTemporaryFiles(lock, path);
  std::string temporary;  // before the watch, which points the handlers at it
  TemporaryFileWatch watch;
  int file = -1;
  // O_EXCL and O_NOFOLLOW: a name that exists, a planted link among them, is
  // never opened; another name is drawn.
  for (int attempt = 0; file < 0; ++attempt) {
    temporary = TemporaryPathFor(path);
    file = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (file < 0 && (errno != EEXIST || attempt == ReopenAttempts)) throw FileError("create", path, errno);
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
  identity_ = {static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)};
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

void ReplaceFileContents(const std::string& path, std::string_view contents) {
  const std::lock_guard<std::mutex> writer(WriterMutex());
  const FolderLock lock(path);
  ReplaceLocked(lock, path, contents);
}

void CheckFileCanBeReplaced(const std::string& path) {
  const std::optional<mode_t> mode = ReplaceableFileMode(path);
  // Read too: the folder's lock is taken on the open folder.
  const struct stat folder = UsableFolder(path, "create", R_OK | W_OK | X_OK);
  struct stat status;
  if (mode && lstat(path.c_str(), &status) == 0) RefuseAnotherUsersInStickyFolder(status, folder, "replace", path);
  const long nameLimit = pathconf(FolderOf(path).c_str(), _PC_NAME_MAX);
  const std::string fileName = std::filesystem::path(path).filename().string();
  if (nameLimit > 0 && fileName.size() + TemporaryNameExtraLength > static_cast<std::size_t>(nameLimit))
    throw FileError("create", path, NameTooLongForTemporary);
}

namespace {

constexpr std::string_view AppendAction = "append to";

// Opened for appending, never through a link, and without waiting: a FIFO
// in the file's place opens at once (or fails) and is refused by what the
// open file is.
constexpr int AppendFlags = O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

// A file opened for an append, or -1 with errno set.
struct AppendTarget {
  int Descriptor = -1;
  bool Readable = false;  // its last byte can be read
  bool Created = false;
};

// The file at path opened for an append; created, with the umask's mode,
// when it is missing. For reading too when its mode allows, to see its last
// byte.
AppendTarget OpenForAppend(const std::string& path) {
  AppendTarget target;
  target.Descriptor = open(path.c_str(), O_RDWR | AppendFlags);
  target.Readable = target.Descriptor >= 0;
  if (target.Descriptor < 0 && errno == EACCES) target.Descriptor = open(path.c_str(), O_WRONLY | AppendFlags);
  if (target.Descriptor < 0 && errno == ENOENT) {
    target.Descriptor = open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | AppendFlags, 0666);
    target.Readable = target.Created = target.Descriptor >= 0;
  }
  return target;
}

[[noreturn]] void RaiseAppendOpenError(const std::string& path, int code) {
  if (code == ELOOP) throw FileError(AppendAction, path, ASymbolicLink);
  // A FIFO without a reader, a socket.
  if (code == ENXIO) throw FileError(AppendAction, path, NotARegularFile);
  throw FileError(AppendAction, path, code);
}

// What the open file is, refused when the tool is not to append to it: no
// regular file, a mode that grants no write to anyone (which root would
// override), another user's file in a sticky folder.
struct stat AppendableStatus(int file, const std::string& path) {
  struct stat status;
  if (fstat(file, &status) != 0) throw FileError(AppendAction, path, errno);
  if (!S_ISREG(status.st_mode)) throw FileError(AppendAction, path, NotARegularFile);
  if ((status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) throw FileError(AppendAction, path, EACCES);
  struct stat folder;
  if (stat(FolderOf(path).c_str(), &folder) != 0) throw FileError(AppendAction, path, errno);
  RefuseAnotherUsersInStickyFolder(status, folder, AppendAction, path);
  return status;
}

// Whether path still names the open file, which is still linked: false
// when it was deleted or replaced meanwhile.
bool StillNamedBy(int file, std::string_view action, const std::string& path, struct stat& status) {
  if (fstat(file, &status) != 0) throw FileError(action, path, errno);
  if (status.st_nlink == 0) return false;
  struct stat named;
  if (lstat(path.c_str(), &named) != 0) {
    if (errno == ENOENT) return false;
    throw FileError(action, path, errno);
  }
  return named.st_dev == status.st_dev && named.st_ino == status.st_ino;
}

bool EndsWithLineBreak(int file, const std::string& path, off_t size) {
  char last = '\n';
  for (;;) {
    const ssize_t count = pread(file, &last, 1, size - 1);
    if (count >= 0) break;
    if (errno != EINTR) throw FileError("read", path, errno);
  }
  return last == '\n' || last == '\r';
}

// A new file's name on the disk too. Best effort: the block already is.
void SyncFolderOf(const std::string& path) {
  const FileDescriptor folder(open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.IsOpen()) fsync(folder.Get());
}

// A failed append's file back to its old bytes and nothing else; a file
// this append created and no other has written to goes again (the name is
// still its own: the lock is held). The error of the cut back, or 0.
int CutBack(const AppendTarget& target, const std::string& path, off_t size) {
  int truncated;
  while ((truncated = ftruncate(target.Descriptor, size)) != 0 && errno == EINTR) {
  }
  if (truncated != 0) return errno;
  fsync(target.Descriptor);
  if (target.Created && size == 0) unlink(path.c_str());
  return 0;
}

// The append itself, under the file's lock, at its size then.
void AppendLocked(const AppendTarget& target, const std::string& path, off_t size, std::string_view block,
                  std::string_view lineBreak) {
  const int file = target.Descriptor;
  // A file we may not read is taken to end with a line break, as every
  // block the tool writes does.
  std::string bytes;
  if (size > 0 && target.Readable && !EndsWithLineBreak(file, path, size)) bytes = lineBreak;
  bytes.append(block);
  if (WriteAll(file, bytes) && fsync(file) == 0) {
    if (target.Created) SyncFolderOf(path);
    return;
  }
  const int code = errno;
  const int cutBackCode = CutBack(target, path, size);
  if (cutBackCode == 0) throw FileError("write", path, code);
  // Refused (an append-only file, an input/output error): what stayed is
  // said, or a rerun would append the whole block after its part unawares.
  const std::string writeReason = std::strerror(code), cutBackReason = std::strerror(cutBackCode);
  struct stat status;
  if (fstat(file, &status) != 0) throw FileError("write", path, PartialBlockLeft(writeReason, cutBackReason, {}));
  if (status.st_size <= size) throw FileError("write", path, code);
  throw FileError("write", path,
                  PartialBlockLeft(writeReason, cutBackReason, static_cast<std::uint64_t>(status.st_size - size)));
}

}  // namespace

void AppendToFile(const std::string& path, std::string_view block, std::string_view lineBreak) {
  const std::lock_guard<std::mutex> writer(WriterMutex());
  const FileSizeSignalIgnored fileSizeSignal;
  RemoveStaleTemporaryFilesOf(path);
  for (int attempt = 0;; ++attempt) {
    const AppendTarget target = OpenForAppend(path);
    // Created by another instance between the two opens: opened again.
    if (target.Descriptor < 0 && errno == EEXIST && attempt < ReopenAttempts) continue;
    if (target.Descriptor < 0) RaiseAppendOpenError(path, errno);
    const FileDescriptor file(target.Descriptor);
    AppendableStatus(file.Get(), path);
    LockExclusively(file.Get(), path);
    struct stat status;
    // Deleted or replaced while the lock was awaited: no block may land in a
    // file that no name leads to.
    if (!StillNamedBy(file.Get(), AppendAction, path, status)) {
      if (attempt < ReopenAttempts) continue;
      throw FileError(AppendAction, path, "Was deleted or replaced during every attempt");
    }
    AppendLocked(target, path, status.st_size, block, lineBreak);
    return;
  }
}

void CheckFileCanBeAppended(const std::string& path) {
  struct stat status;
  const bool present = lstat(path.c_str(), &status) == 0;
  if (!present && errno != ENOENT) throw FileError(AppendAction, path, errno);
  // Searched to reach the file, written to to create it.
  const struct stat folder = UsableFolder(path, AppendAction, present ? X_OK : W_OK | X_OK);
  if (!present) return;
  if (S_ISLNK(status.st_mode)) throw FileError(AppendAction, path, ASymbolicLink);
  if (S_ISDIR(status.st_mode)) throw FileError(AppendAction, path, EISDIR);
  if (!S_ISREG(status.st_mode)) throw FileError(AppendAction, path, NotARegularFile);
  RefuseAnotherUsersInStickyFolder(status, folder, AppendAction, path);
  if ((status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) throw FileError(AppendAction, path, EACCES);
  // The system's own reason: a read-only file system, an immutable file.
  if (!CanAccess(path, W_OK)) throw FileError(AppendAction, path, errno);
  rlimit fileSize;
  if (getrlimit(RLIMIT_FSIZE, &fileSize) == 0 && fileSize.rlim_cur != RLIM_INFINITY &&
      static_cast<std::uint64_t>(status.st_size) >= static_cast<std::uint64_t>(fileSize.rlim_cur))
    throw FileError(AppendAction, path, AtFileSizeLimit(fileSize.rlim_cur));
}

namespace {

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

bool DeleteFileIfPresent(const std::string& path) {
  for (int attempt = 0;; ++attempt) {
    struct stat status;
    // A file that is not there is no error, whatever unlink would say of its
    // folder (a read-only file system).
    if (lstat(path.c_str(), &status) != 0) {
      if (errno == ENOENT) return false;
      throw FileError("delete", path, errno);
    }
    // Only a regular file is opened: opening a device may act on it.
    if (S_ISREG(status.st_mode)) {
      const FileDescriptor file(open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
      // One we may not read is deleted without the lock.
      if (file.IsOpen()) {
        LockExclusively(file.Get(), path);
        if (!StillNamedBy(file.Get(), "delete", path, status) && attempt < ReopenAttempts) continue;
      }
    }
    if (unlink(path.c_str()) == 0) return true;
    if (errno == ENOENT) return false;
    throw FileError("delete", path, errno);
  }
}
