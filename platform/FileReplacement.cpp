#include "Files.h"

#include "FileErrorTexts.h"
#include "FileLocks.h"
#include "FileSizeLimit.h"
#include "FileWriters.h"
#include "PosixFiles.h"
#include "TemporaryFileName.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <mutex>
#include <optional>

namespace {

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

void ReplaceFileContents(const std::string& path, std::string_view contents) {
  const std::lock_guard<std::mutex> writer(FileWriterMutex());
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
