#include "FileLockWait.h"
#include "FileSizeLimit.h"
#include "FileTestSupport.h"
#include "Files.h"
#include "TemporaryFileName.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::string_literals;
namespace fs = std::filesystem;
using Names = std::vector<std::string>;

// A ceiling for reads that should be refused anyway: if /dev/zero were let through, the read would
// still end.
constexpr std::size_t ReadLimit = std::size_t{1} << 20;

// Every byte value, line breaks of each kind and a zero among them.
std::string AnyBytes(std::size_t size) {
  // The fixed seed gives the same bytes on every call, so a test can ask for them again, and a
  // shorter text is the start of a longer one.
  std::mt19937 generator(20240611);
  std::string bytes(size, '\0');
  for (char& byte : bytes) byte = static_cast<char>(generator() & 0xFF);
  return bytes;
}

// Runs body in a child process and gives its wait status.
template <typename Body>
int StatusOfChild(Body body) {
  // The child gets a copy of the whole test program, the fixture included. It must leave by _exit,
  // which runs no destructors or exit handlers: otherwise it could remove the parent's temporary
  // folder or write out buffered output twice.
  const pid_t child = fork();
  if (child == 0) {
    body();
    // A body that returns gives 0, so bodies that judge something themselves leave with other
    // codes, such as 3 for what was expected.
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return status;
}

// An inode flag (chattr +a, +i) set for as long as it lives, so that the
// test's folder can be removed after; Set() is false when the system refuses
// it (not root, a file system without them).
class ScopedInodeFlag {
 public:
  ScopedInodeFlag(const std::string& path, int flag) : path_(path), flag_(flag) { set_ = Change(true); }
  ~ScopedInodeFlag() {
    if (set_) Change(false);
  }
  ScopedInodeFlag(const ScopedInodeFlag&) = delete;
  ScopedInodeFlag& operator=(const ScopedInodeFlag&) = delete;
  bool Set() const { return set_; }

 private:
  bool Change(bool on) {
    const int file = open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (file < 0) return false;
    int flags = 0;
    bool changed = ioctl(file, FS_IOC_GETFLAGS, &flags) == 0;
    flags = on ? flags | flag_ : flags & ~flag_;
    changed = changed && ioctl(file, FS_IOC_SETFLAGS, &flags) == 0;
    close(file);
    return changed;
  }

  std::string path_;
  int flag_;
  bool set_;
};

// The exit code of body, run in a child process that sees folder as a
// read-only file system (a read-only bind mount in a mount namespace of its
// own, and a user namespace of its own when not root); SetupRefused when the
// system lets it make none.
constexpr int SetupRefused = 77;
template <typename Body>
int ExitCodeOnReadOnlyFolder(const std::string& folder, Body body) {
  const int status = StatusOfChild([&] {
    const uid_t user = geteuid();
    const gid_t group = getegid();
    if (unshare(user == 0 ? CLONE_NEWNS : CLONE_NEWUSER | CLONE_NEWNS) != 0) _exit(SetupRefused);
    if (user != 0) {
      // Mapped to themselves, so that the files stay the user's own.
      std::ofstream("/proc/self/setgroups") << "deny";
      std::ofstream("/proc/self/uid_map") << user << ' ' << user << " 1";
      std::ofstream("/proc/self/gid_map") << group << ' ' << group << " 1";
    }
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
        mount(nullptr, folder.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) != 0)
      _exit(SetupRefused);
    _exit(body());
  });
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class FileOperations : public testing::Test {
 protected:
  // Builds the full text expected: "read", "/x" and "Is a directory" give: Cannot read file "/x".
  // Is a directory
  std::string Error(const std::string& action, const std::string& path, const std::string& reason) {
    return "Cannot " + action + " file \"" + path + "\". " + reason;
  }

  // Declared before the path below, which is made from it: members are initialized in the order of
  // their declaration.
  TemporaryDirectory directory;
  const std::string file = directory.File("result.txt");
};

TEST_F(FileOperations, ExistsOnlyForWhatIsNoDirectory) {
  EXPECT_FALSE(FileExists(file));
  // An empty file counts as existing; its size plays no part.
  WriteBytes(file, "");
  EXPECT_TRUE(FileExists(file));
  EXPECT_FALSE(FileExists(directory.Path().string()));
}

// ---- Reading

TEST_F(FileOperations, ReadsEveryByteUpToTheLimit) {
  // The s suffix keeps all four bytes of the ending; as a plain C string it would stop at the zero
  // after two. The file has 3'000'004 bytes.
  const std::string bytes = AnyBytes(3'000'000) + "\r\n\0\r"s;
  WriteBytes(file, bytes);
  // The limit is inclusive: a file of exactly that size is read, and a limit one byte lower
  // refuses it.
  EXPECT_EQ(ReadFileText(file, bytes.size()), bytes);
  EXPECT_EQ(FileErrorOf([&] { ReadFileText(file, bytes.size() - 1); }),
            Error("read", file, "Is larger than the limit of " + std::to_string(bytes.size() - 1) + " bytes"));
  WriteBytes(file, "");
  // An empty file is not larger than a limit of 0.
  EXPECT_EQ(ReadFileText(file, 0), "");
}

TEST_F(FileOperations, WhatIsNotARegularFileIsRefusedAtOnce) {
  const std::string fifo = directory.File("fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string folder = directory.Path().string();
  struct Case {
    std::string Path, Message;
  };
  // The verb tells how far the call came: a missing file fails at "open", while what is there but
  // is no regular file fails at "read".
  const Case cases[] = {
      {directory.File("missing.txt"), Error("open", directory.File("missing.txt"), "No such file or directory")},
      {folder, Error("read", folder, "Is a directory")},
      {"/dev/zero", Error("read", "/dev/zero", "Is not a regular file")},
      // No writer will come: it must not wait for one.
      {fifo, Error("read", fifo, "Is not a regular file")},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.Path);
    EXPECT_EQ(FileErrorOf([&] { ReadFileText(row.Path, ReadLimit); }), row.Message);
  }
  // A link to a device is the device.
  fs::create_symlink("/dev/zero", file);
  EXPECT_EQ(FileErrorOf([&] { ReadFileText(file, ReadLimit); }), Error("read", file, "Is not a regular file"));
}

TEST_F(FileOperations, AFifoIsReadAsAStreamUpToTheLimit) {
  const std::string fifo = directory.File("fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // The first size meets the limit exactly and the second passes it by one byte.
  for (const std::size_t written : {std::size_t{100'000}, std::size_t{100'001}}) {
    SCOPED_TRACE(written);
    // Opening a fifo to write blocks until a reader opens it, so the writer needs a thread of its
    // own; in this thread the test would never reach the read.
    std::thread writer([&] { WriteBytes(fifo, std::string(written, 'x')); });
    std::string read, message;
    try {
      read = ReadFileOrStreamText(fifo, 100'000);
    } catch (const FileError& error) {
      message = error.what();
    }
    // Joined after the try block, so that an error does not leave the scope with the thread still
    // running: destroying a joinable thread ends the program.
    writer.join();
    if (written == 100'000)
      EXPECT_EQ(read, std::string(written, 'x'));
    else
      EXPECT_EQ(message, Error("read", fifo, "Is larger than the limit of 100000 bytes"));
  }
  WriteBytes(file, "regular");
  EXPECT_EQ(ReadFileOrStreamText(file, 10), "regular");
  // Of the files that are not regular, a fifo is taken as a stream, but a character device is
  // still refused.
  EXPECT_EQ(FileErrorOf([] { ReadFileOrStreamText("/dev/zero", 10); }),
            Error("read", "/dev/zero", "Is not a regular file"));
}

TEST_F(FileOperations, AFifoWaitsBrieflyForAWriterThenForAllItWrites) {
  const std::string fifo = directory.File("fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // No writer will come: refused after the short wait, not waiting on.
  EXPECT_EQ(FileErrorOf([&] { ReadFileOrStreamText(fifo, 10); }), Error("read", fifo, "Has no writer"));
  struct Writer {
    const char* Name;
    std::chrono::milliseconds Pause;  // after opening, before writing
    std::string Bytes;
  };
  const Writer writers[] = {
      {"ClosesWithoutWriting", std::chrono::milliseconds(0), ""},
      // There in time, but its bytes come after the wait for a writer.
      {"WritesLate", std::chrono::milliseconds(1500), "late"},
  };
  for (const Writer& row : writers) {
    SCOPED_TRACE(row.Name);
    std::thread writer([&] {
      // The open is what counts as a writer's arrival. The stream closes at the end of the lambda,
      // which gives the reader its end of file.
      std::ofstream stream(fifo, std::ios::binary);
      std::this_thread::sleep_for(row.Pause);
      stream << row.Bytes;
    });
    // A writer that closes without a byte gives an empty text, not the error "Has no writer".
    EXPECT_EQ(ReadFileOrStreamText(fifo, 10), row.Bytes);
    writer.join();
  }
}

// ---- Replacing

TEST_F(FileOperations, ReplacesTheWholeFileAndLeavesNoTemporaryFile) {
  ReplaceFileContents(file, "a longer first text\r\n");
  EXPECT_EQ(ReadBytes(file), "a longer first text\r\n");
  const std::string bytes = AnyBytes(100'000);
  ReplaceFileContents(file, bytes);
  EXPECT_EQ(ReadBytes(file), bytes);
  // From 100'000 bytes to none: a write over the old contents without cutting them would leave a
  // tail here.
  ReplaceFileContents(file, "");
  EXPECT_EQ(ReadBytes(file), "");
  EXPECT_EQ(FolderEntries(directory.Path()), Names{"result.txt"});
}

TEST_F(FileOperations, AReplacedFileKeepsItsModeAndANewOneHasTheUmasks) {
  // A new file gets 0666 without the bits of 027, which is 0640. The mask belongs to the whole
  // process, so it is put back once both replacements are done.
  const mode_t savedMask = umask(027);
  // A stale temporary file of someone else's, open to all, under the old name.
  WriteBytes(file + ".tmp", "stale");
  fs::permissions(file + ".tmp", fs::perms::all);
  ReplaceFileContents(file, "new");
  EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  // 0600 differs from the 0640 the mask would give, so the check below can tell a kept mode from a
  // fresh one.
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
  ReplaceFileContents(file, "replaced");
  umask(savedMask);
  EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(ReadBytes(file + ".tmp"), "stale");
}

TEST_F(FileOperations, APlantedLinkIsNeverFollowed) {
  const std::string victim = directory.File("victim.txt");
  WriteBytes(victim, "the victim's own");
  fs::permissions(victim, fs::perms::owner_read | fs::perms::owner_write);
  // Where the temporary file once went, and the file itself.
  fs::create_symlink(victim, file + ".tmp");
  // Had the link under the old temporary name been followed, the victim would now hold "report".
  ReplaceFileContents(file, "report");
  EXPECT_EQ(ReadBytes(file), "report");
  const std::string linked = directory.File("linked.txt");
  fs::create_symlink(victim, linked);
  // Here the target itself is a link: it is neither written through nor exchanged for a regular
  // file.
  EXPECT_EQ(FileErrorOf([&] { ReplaceFileContents(linked, "report"); }), Error("replace", linked, "Is a symbolic link"));
  EXPECT_TRUE(fs::is_symlink(linked));
  EXPECT_EQ(ReadBytes(victim), "the victim's own");
  EXPECT_EQ(fs::status(victim).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

// The old file in place, then a replacement that cannot be written.
class FailedReplacement : public FileOperations {
 protected:
  void SetUp() override { WriteBytes(file, OldContents); }

  // More than the size limit lets through, written in more than one piece.
  std::string ReplacementError() {
    return FileErrorOf([&] { ReplaceFileContents(file, AnyBytes(200'000)); });
  }

  // Compares the bytes and the folder, so both a damaged old file and a temporary file left behind
  // are found.
  void ExpectOldFileKept() {
    EXPECT_EQ(ReadBytes(file), OldContents);
    EXPECT_EQ(FolderEntries(directory.Path()), Names{"result.txt"});
  }

  // The line breaks of both kinds, the zero and the lone carriage return would show a change made
  // by text handling.
  const std::string OldContents = "old\r\nlines\n\0\r"s;
};

TEST_F(FailedReplacement, PastTheFileSizeLimit) {
  std::string message;
  {
    // The limit counts for the whole process, so the scope ends before the files are compared and
    // results are written. The 200'000 bytes are twice what it lets through.
    ScopedFileSizeLimit limit(100'000);
    message = ReplacementError();
  }
  EXPECT_EQ(message, Error("write", file, "File too large"));
  ExpectOldFileKept();
}

// A limit set from outside, as `ulimit -f` does: the write fails instead of
// the signal ending the program.
TEST_F(FailedReplacement, PastAFileSizeLimitWithTheSignalUnhandled) {
  // Runs in a child because the signal's handling and the limit would otherwise stay with the
  // tests that follow.
  const int status = StatusOfChild([&] {
    // The default action of SIGXFSZ ends the process. If the replacement did not deal with it, the
    // parent would see a signal and not an exit code.
    std::signal(SIGXFSZ, SIG_DFL);
    const rlimit limit{100'000, RLIM_INFINITY};
    setrlimit(RLIMIT_FSIZE, &limit);
    // 3 means that the message was right and 4 that it was not; both differ from the 0 of a body
    // that returns.
    _exit(ReplacementError() == Error("write", file, "File too large") ? 3 : 4);
  });
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 3);
  ExpectOldFileKept();
}

// A signal that ends the program while the temporary file is written takes
// the file with it, and ends the program as it would have.
TEST_F(FailedReplacement, AnEndingSignalRemovesTheTemporaryFile) {
  for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGALRM}) {
    SCOPED_TRACE(strsignal(signal));
    // Large enough that the write is still going when the signal comes.
    const std::string contents(256u << 20, 'x');
    // The 256 MiB are built before the fork, so the child can start writing at once.
    const pid_t child = fork();
    if (child == 0) {
      ReplaceFileContents(file, contents);
      _exit(0);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Two entries mean the old file and the temporary one, so the write has begun. The deadline of
    // 20 seconds keeps a child that never makes one from holding up the test for good.
    while (FolderEntries(directory.Path()).size() < 2 && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    kill(child, signal);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the write ended before the signal came";
    // The child must die of the signal itself: a clean-up that ended in an ordinary exit would
    // hide the cause from whoever waits for it.
    EXPECT_EQ(WTERMSIG(status), signal);
    ExpectOldFileKept();
  }
}

TEST_F(FileOperations, ReplacementErrorsNameTheFileAskedFor) {
  const std::string inMissingFolder = directory.File("missing/result.txt");
  const std::string folder = directory.File("folder");
  fs::create_directory(folder);
  struct Case {
    std::string Path, Message;
  };
  // The verb is "create" where nothing has the name yet and "replace" where something does.
  const Case cases[] = {
      {inMissingFolder, Error("create", inMissingFolder, "No such file or directory")},
      {folder, Error("replace", folder, "Is a directory")},
      {"/dev/null", Error("replace", "/dev/null", "Is not a regular file")},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.Path);
    EXPECT_EQ(FileErrorOf([&] { CheckFileCanBeReplaced(row.Path); }), row.Message);
    EXPECT_EQ(FileErrorOf([&] { ReplaceFileContents(row.Path, "text"); }), row.Message);
  }
  // The missing folder was not created on the way, and no temporary file is left.
  EXPECT_EQ(FolderEntries(directory.Path()), Names{"folder"});
  // A file renamed onto the device's name would have put a regular file in its place.
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
  // A file that does not exist yet passes, as long as its folder does.
  EXPECT_EQ(FileErrorOf([&] { CheckFileCanBeReplaced(file); }), "");
}

// ---- Appending in place

// All that an append must keep of a file: everything but its size and times.
struct FileIdentity {
  // Device and inode together identify the file: a new file renamed over the old name would have
  // another inode.
  dev_t Device;
  ino_t Inode;
  mode_t Mode;
  uid_t Owner;
  gid_t Group;
  nlink_t Links;
  std::string Acl, Note;
  // Compares member by member, so a field added here is checked without further code.
  bool operator==(const FileIdentity&) const = default;
};

std::string AttributeOf(const std::string& path, const char* name) {
  char value[256];
  // A value longer than the 256 bytes makes the call fail and reads as "", just as a missing
  // attribute does. The ACL used here takes 44 bytes.
  const ssize_t size = getxattr(path.c_str(), name, value, sizeof value);
  return size < 0 ? "" : std::string(value, static_cast<std::size_t>(size));
}

FileIdentity IdentityOf(const std::string& path) {
  struct stat status;
  // A failed stat is reported with the path, but the helper goes on, as an expectation does not
  // end the test.
  EXPECT_EQ(stat(path.c_str(), &status), 0) << path;
  return {status.st_dev,  status.st_ino, status.st_mode, status.st_uid, status.st_gid, status.st_nlink,
          AttributeOf(path, "system.posix_acl_access"), AttributeOf(path, "user.note")};
}

// An access ACL that grants user read and write, as the system stores it:
// a version, then (tag, permissions, id) entries.
std::string AclGrantingReadWrite(std::uint32_t user) {
  constexpr std::uint32_t Version = 2, NoId = 0xFFFFFFFF;
  // Two 16-bit fields and a 32-bit one fill 8 bytes without padding, so an entry can be copied as
  // it lies in memory. The version and five entries make 4 + 5 * 8 = 44 bytes.
  struct Entry {
    std::uint16_t Tag, Permissions;
    std::uint32_t Id;
  };
  // The second entry names the user; the others apply to no particular id and carry NoId.
  const Entry entries[] = {{0x01, 6, NoId}, {0x02, 6, user}, {0x04, 4, NoId}, {0x10, 6, NoId}, {0x20, 0, NoId}};
  std::string acl(reinterpret_cast<const char*>(&Version), sizeof Version);
  for (const Entry& entry : entries) acl.append(reinterpret_cast<const char*>(&entry), sizeof entry);
  return acl;
}

constexpr uid_t OtherUser = 65534;  // nobody

TEST_F(FileOperations, AnAppendKeepsTheFileItsLinksAclAttributesAndOwner) {
  WriteBytes(file, "old\nlines\n");
  ASSERT_EQ(chmod(file.c_str(), 0640), 0);
  const std::string acl = AclGrantingReadWrite(OtherUser);
  // Not every file system stores these attributes. Without them there is nothing to compare, so
  // the test is skipped and not failed.
  if (setxattr(file.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) != 0 ||
      setxattr(file.c_str(), "user.note", "kept", 4, 0) != 0)
    GTEST_SKIP() << "the file system takes no ACL or attribute: " << std::strerror(errno);
  // Root appending to another user's file.
  if (geteuid() == 0) {
    ASSERT_EQ(chown(file.c_str(), OtherUser, OtherUser), 0);
  }
  const std::string link = directory.File("other name.txt");
  fs::create_hard_link(file, link);
  // Taken after the ACL, the owner and the second link are set, since each of them changes a
  // field: the link raises the count to 2.
  const FileIdentity before = IdentityOf(file);
  // Makes sure that the ACL was stored as given; otherwise two empty values could later pass as
  // equal.
  ASSERT_EQ(before.Acl, acl);

  AppendToFile(file, "block\r\n", "\r\n");
  EXPECT_EQ(IdentityOf(file), before);
  EXPECT_EQ(ReadBytes(file), "old\nlines\nblock\r\n");
  // Both names still lead to one file. A replacement under one name would have left the old bytes
  // under the other.
  EXPECT_EQ(ReadBytes(link), ReadBytes(file));
  // The outer parentheses keep the macro from splitting its arguments at the comma inside the
  // braces.
  EXPECT_EQ(FolderEntries(directory.Path()), (Names{"other name.txt", "result.txt"}));
}

struct LineBreakCase {
  const char* Name;
  std::string Old;
  bool BreakFirst;  // the block starts on a new line
};

// The last byte decides: a carriage return or a line feed there, in whichever order they come,
// ends the line. In NulAtTheEnd a zero follows the line feed, so a break is still needed.
const LineBreakCase LineBreakCases[] = {
    {"Empty", "", false},
    {"CrLf", "one\r\n", false},
    {"Lf", "one\n", false},
    {"LoneCr", "one\r", false},
    {"LfCr", "one\n\r", false},
    {"NoBreakAtTheEnd", "one\r\ntwo", true},
    {"NulAtTheEnd", "one\n\0"s, true},
    {"MegabytesOfLfLines", [] {
       // The lambda is called on the spot and gives a little over a million bytes, each line ended
       // by a lone line feed.
       std::string lines;
       for (int index = 0; index < 100'000; ++index) lines += "line " + std::to_string(index) + "\n";
       return lines;
     }(), false},
};

// The fixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class AppendAfter : public FileOperations, public testing::WithParamInterface<LineBreakCase> {};

// The old bytes are a byte-for-byte prefix of the file after the append.
TEST_P(AppendAfter, TheOldBytesStayAndTheBlockStartsOnALineOfItsOwn) {
  WriteBytes(file, GetParam().Old);
  AppendToFile(file, "block\r\n", "\r\n");
  // With NoBreakAtTheEnd, "one\r\ntwo" becomes "one\r\ntwo\r\nblock\r\n": the break added is the
  // last argument of the append.
  EXPECT_EQ(ReadBytes(file), GetParam().Old + (GetParam().BreakFirst ? "\r\n" : "") + "block\r\n");
}

INSTANTIATE_TEST_SUITE_P(Files, AppendAfter, testing::ValuesIn(LineBreakCases),
                         [](const auto& row) { return std::string(row.param.Name); });

TEST_F(FileOperations, ConcurrentAppendsFromManyProcessesAllLand) {
  constexpr int Processes = 20, AppendsEach = 10;
  std::vector<pid_t> children;
  for (int process = 0; process < Processes; ++process) {
    // All children are started before the first wait, so their appends overlap. The file does not
    // exist yet, so they also compete to create it.
    const pid_t child = fork();
    if (child == 0) {
      for (int append = 0; append < AppendsEach; ++append)
        AppendToFile(file, "process " + std::to_string(process) + " append " + std::to_string(append) + "\n", "\n");
      _exit(0);
    }
    children.push_back(child);
  }
  for (const pid_t child : children) {
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  const std::string text = ReadBytes(file);
  for (int process = 0; process < Processes; ++process)
    for (int append = 0; append < AppendsEach; ++append) {
      const std::string line = "process " + std::to_string(process) + " append " + std::to_string(append) + "\n";
      // Finding each line whole shows that no append was lost or cut by another.
      EXPECT_NE(text.find(line), std::string::npos) << line;
    }
  // Together with the search above, exactly 20 * 10 = 200 line ends rule out an append written
  // twice.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), Processes * AppendsEach);
  EXPECT_EQ(FolderEntries(directory.Path()), Names{"result.txt"});
}

TEST_F(FileOperations, AMissingFileIsCreatedWithTheModeTheUmaskLeaves) {
  const mode_t saved = umask(027);
  // The new file is empty, so no line break goes in front of the block.
  AppendToFile(file, "block\n", "\n");
  umask(saved);
  // The mask drops the bits for the file type and leaves the permissions: 0666 without 027 is
  // 0640.
  EXPECT_EQ(IdentityOf(file).Mode & 07777, 0640u);
  EXPECT_EQ(ReadBytes(file), "block\n");
}

TEST_F(FileOperations, WhatCannotBeAppendedToIsRefusedBeforeAndAtTheAppend) {
  const std::string victim = directory.File("victim");
  WriteBytes(victim, "the victim's own");
  const std::string link = directory.File("link.txt");
  fs::create_symlink(victim, link);
  const std::string folder = directory.File("folder");
  fs::create_directory(folder);
  const std::string fifo = directory.File("fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string readOnly = directory.File("read-only.txt");
  WriteBytes(readOnly, "kept");
  ASSERT_EQ(chmod(readOnly.c_str(), 0444), 0);
  const std::string inMissingFolder = directory.File("missing/result.txt");
  struct Case {
    std::string Path, Message;
  };
  const Case cases[] = {
      {link, Error("append to", link, "Is a symbolic link")},
      {folder, Error("append to", folder, "Is a directory")},
      // No reader will come: it must not wait for one.
      {fifo, Error("append to", fifo, "Is not a regular file")},
      // Even for root, whom the system would let write.
      {readOnly, Error("append to", readOnly, "Permission denied")},
      {inMissingFolder, Error("append to", inMissingFolder, "No such file or directory")},
  };
  // The check and the append must agree word for word, so that a refusal reads the same before the
  // work and at its end.
  for (const Case& row : cases) {
    SCOPED_TRACE(row.Path);
    EXPECT_EQ(FileErrorOf([&] { CheckFileCanBeAppended(row.Path); }), row.Message);
    EXPECT_EQ(FileErrorOf([&] { AppendToFile(row.Path, "block\n", "\n"); }), row.Message);
  }
  EXPECT_EQ(ReadBytes(victim), "the victim's own");
  EXPECT_EQ(ReadBytes(readOnly), "kept");
  EXPECT_TRUE(fs::is_fifo(fifo));
  // The refused calls created nothing, not even the missing folder.
  EXPECT_EQ(FolderEntries(directory.Path()), (Names{"fifo", "folder", "link.txt", "read-only.txt", "victim"}));
  EXPECT_EQ(FileErrorOf([&] { CheckFileCanBeAppended(file); }), "");
}

TEST_F(FileOperations, AnotherUsersFileInAStickyFolderIsRefused) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root, to give the file to another user";
  ASSERT_EQ(chmod(directory.Path().c_str(), 01777), 0);
  WriteBytes(file, "theirs\n");
  // The file's own mode lets everyone write, so the refusal can come only from its owner and the
  // sticky folder.
  ASSERT_EQ(chmod(file.c_str(), 0666), 0);
  ASSERT_EQ(chown(file.c_str(), OtherUser, OtherUser), 0);
  const std::string message = Error("append to", file, "Belongs to another user in a sticky folder");
  EXPECT_EQ(FileErrorOf([&] { CheckFileCanBeAppended(file); }), message);
  EXPECT_EQ(FileErrorOf([&] { AppendToFile(file, "block\n", "\n"); }), message);
  EXPECT_EQ(FileErrorOf([&] { CheckFileCanBeReplaced(file); }),
            Error("replace", file, "Belongs to another user in a sticky folder"));
  EXPECT_EQ(ReadBytes(file), "theirs\n");
}

TEST_F(FileOperations, AFileAtTheFileSizeLimitIsRefusedBeforeTheAppend) {
  WriteBytes(file, "0123456789");
  // The file's ten bytes already reach the limit, so not one more would fit.
  const ScopedFileSizeLimit limit(10);
  EXPECT_EQ(FileErrorOf([&] { CheckFileCanBeAppended(file); }),
            Error("append to", file, "Is at the file-size limit of 10 bytes"));
}

// Past a file-size limit: the file is cut back to its old bytes, and a file
// the append created goes again.
TEST_F(FileOperations, AFailedAppendLeavesTheOldBytesAndNothingElse) {
  const std::string block(1000, 'x');
  // The empty text stands for a file that does not exist, as nothing is written for it beforehand.
  for (const std::string& old : {"old\n"s, ""s}) {
    SCOPED_TRACE(old.empty() ? "new file" : "old file");
    if (!old.empty()) WriteBytes(file, old);
    std::string message;
    {
      // With 4 old bytes, 96 of the block's 1000 still fit below the limit. Part of the block may
      // thus be in the file when the write fails, and it has to be cut off again.
      const ScopedFileSizeLimit limit(100);
      message = FileErrorOf([&] { AppendToFile(file, block, "\n"); });
    }
    EXPECT_EQ(message, Error("write", file, "File too large"));
    if (old.empty())
      EXPECT_FALSE(fs::exists(file));
    else
      EXPECT_EQ(ReadBytes(file), old);
    // The next round must start without the file; removing one that is already gone is no error.
    fs::remove(file);
  }
}

// An append-only file (chattr +a) that the block takes past a file-size
// limit: part of the block got in, and the system refuses to cut it back.
// The error says so, so that no one takes the file for unchanged.
TEST_F(FileOperations, AFailedAppendThatCannotBeCutBackSaysWhatRemains) {
  WriteBytes(file, "old\n");
  const ScopedInodeFlag appendOnly(file, FS_APPEND_FL);
  if (!appendOnly.Set()) GTEST_SKIP() << "no append-only files here: " << std::strerror(errno);
  std::string message;
  {
    const ScopedFileSizeLimit limit(100);
    message = FileErrorOf([&] { AppendToFile(file, std::string(1000, 'x'), "\n"); });
  }
  EXPECT_EQ(message, Error("write", file,
                           "File too large; cutting the file back failed too (Operation not permitted): 96 bytes of "
                           "the block remain, a partial block at the file's end"));
  EXPECT_EQ(ReadBytes(file), "old\n" + std::string(96, 'x'));
}

// Another instance deletes the file (-C) or puts another in its place while
// an append waits for the lock: the block goes to what the name names then.
TEST_F(FileOperations, AFileDeletedOrReplacedDuringTheWaitForTheLockIsOpenedAgain) {
  const std::string replacement = directory.File("replacement.txt");
  for (const bool replaced : {false, true}) {
    SCOPED_TRACE(replaced ? "replaced" : "deleted");
    WriteBytes(file, "old\n");
    // A descriptor open for reading is enough for flock. The lock belongs to the open file, not to
    // its name, so it outlasts the rename or unlink below.
    const int held = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(flock(held, LOCK_EX), 0);
    const pid_t child = fork();
    if (child == 0) {
      // If it stayed open here, the lock would outlast the parent's close, and the child's append
      // would wait for itself.
      close(held);  // the lock is the parent's: it goes with the parent's descriptor
      AppendToFile(file, "block\n", "\n");
      _exit(0);
    }
    // Time for the child to reach the lock; should it come later, it opens
    // the new name at once, which must give the same.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    if (replaced) {
      WriteBytes(replacement, "new\n");
      // The name now leads to another file, while the held descriptor still leads to the old one.
      ASSERT_EQ(std::rename(replacement.c_str(), file.c_str()), 0);
    } else {
      ASSERT_EQ(unlink(file.c_str()), 0);
    }
    // Reads the old file through the descriptor, which works even though its name is gone. A
    // failed read counts as no bytes.
    const std::string oldThroughHeld = [&] {
      char bytes[64];
      const ssize_t count = pread(held, bytes, sizeof bytes, 0);
      return std::string(bytes, static_cast<std::size_t>(std::max<ssize_t>(count, 0)));
    }();
    // Lets the child go on. It must come before the wait, or parent and child would wait for each
    // other.
    close(held);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(oldThroughHeld, "old\n");
    // The block follows the replacement's text, or stands alone in a file created anew after the
    // deletion.
    EXPECT_EQ(ReadBytes(file), replaced ? "new\nblock\n" : "block\n");
    fs::remove(file);
  }
}

TEST_F(FileOperations, ADeletionWaitsForAnAppendUnderWay) {
  WriteBytes(file, "old\n");
  const int held = open(file.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(held, 0);
  ASSERT_EQ(flock(held, LOCK_EX), 0);
  bool deleted = false;
  // A lock taken with flock also holds against another open of the same file in the same process,
  // so a thread will do here.
  std::thread deletion([&] { deleted = DeleteFileIfPresent(file); });
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_TRUE(fs::exists(file)) << "deleted under the lock";
  // Closing the descriptor gives the lock up; joining first would wait forever.
  close(held);
  // The join also makes the thread's result safe to read afterwards.
  deletion.join();
  EXPECT_TRUE(deleted);
  EXPECT_FALSE(fs::exists(file));
}

// Only an instance that holds the folder's lock has a temporary file: one
// there was left by a killed instance, and goes with the next write. Only
// those with the tool's mark, of this file, regular, ours and older than the
// program go: a name without the mark may be the user's own file.
TEST_F(FileOperations, OnlyStaleTemporaryFilesOfTheFileAreRemoved) {
  const std::string victim = directory.File("victim");
  struct Writer {
    const char* Name;
    void (*Write)(const std::string& path);
  };
  const Writer writers[] = {
      {"append", [](const std::string& path) { AppendToFile(path, "block\n", "\n"); }},
      {"replace", [](const std::string& path) { ReplaceFileContents(path, "whole\n"); }},
  };
  const timespec anHourAgo{time(nullptr) - 3600, 0};
  const timespec times[] = {anHourAgo, anHourAgo};
  const auto age = [&](const std::string& name) {
    ASSERT_EQ(utimensat(AT_FDCWD, directory.File(name).c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << name;
  };
  for (const Writer& writer : writers) {
    SCOPED_TRACE(writer.Name);
    WriteBytes(victim, "the victim's own");
    const char* stale[] = {".tolmerin-result.txt.Ab3dE9.tmp", ".tolmerin-result.txt.0zZ9yY.tmp"};
    const char* kept[] = {// Users' own files, named as temporary files were once.
                          "result.txt.backup.tmp", "result.txt.2024Q4.tmp", "result.txt.Ab3dE9.tmp", "result.txt.tmp",
                          // Another file's, and a name the tool never makes.
                          ".tolmerin-other.txt.Ab3dE9.tmp", ".tolmerin-result.txt.Ab3dE.tmp"};
    for (const char* name : stale) WriteBytes(directory.File(name), "history");
    for (const char* name : kept) WriteBytes(directory.File(name), "history");
    fs::create_symlink(victim, directory.File(".tolmerin-result.txt.Link00.tmp"));
    Names expected = {".tolmerin-other.txt.Ab3dE9.tmp", ".tolmerin-result.txt.Ab3dE.tmp",
                      ".tolmerin-result.txt.Link00.tmp", ".tolmerin-result.txt.Young0.tmp",
                      "result.txt", "result.txt.2024Q4.tmp", "result.txt.Ab3dE9.tmp", "result.txt.backup.tmp",
                      "result.txt.tmp", "victim"};
    if (geteuid() == 0) {
      WriteBytes(directory.File(".tolmerin-result.txt.Other1.tmp"), "another user's");
      ASSERT_EQ(chown(directory.File(".tolmerin-result.txt.Other1.tmp").c_str(), OtherUser, OtherUser), 0);
      expected.push_back(".tolmerin-result.txt.Other1.tmp");
    }
    for (const std::string& name : FolderEntries(directory.Path())) age(name);
    // Changed after the program started: perhaps another instance's at work.
    WriteBytes(directory.File(".tolmerin-result.txt.Young0.tmp"), "history");
    writer.Write(file);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(FolderEntries(directory.Path()), expected);
    EXPECT_EQ(ReadBytes(victim), "the victim's own");
    for (const auto& entry : fs::directory_iterator(directory.Path())) fs::remove(entry.path());
  }
}

// The temporary file a replacement writes is one the cleanup knows again.
TEST(TemporaryFileName, IsBesideTheFileAndKnownAgainByItsMark) {
  for (const std::string folder : {"/tmp/results/", "results/", ""}) {
    SCOPED_TRACE(folder);
    const std::string temporary = TemporaryPathFor(folder + "out.json");
    ASSERT_EQ(temporary.rfind(folder, 0), 0u);
    EXPECT_TRUE(IsTemporaryNameOf(temporary.substr(folder.size()), "out.json")) << temporary;
  }
}

// Any reader may take a lock on the file or its folder (flock -s) and hold
// it for as long as it likes: the wait for it ends, the error says that
// another process holds it, and nothing is changed. The cleanup of stale
// temporary files only tries the folder's lock, and lets the append go on.
// A lock belongs to the open file, so a second open here is another holder.
TEST_F(FileOperations, ALockHeldByAnotherProcessIsWaitedForOnlyUpToTheLimit) {
  const ScopedLockWaitLimit limit(std::chrono::milliseconds(100));
  const std::string onFile = "Another process holds a lock on it, still after a wait of 100 milliseconds";
  const std::string onFolder = "Another process holds a lock on its folder, still after a wait of 100 milliseconds";
  struct Case {
    const char* Name;
    bool FolderHeld;
    std::function<void()> Write;
    std::string Message, After;
  };
  const Case cases[] = {
      {"AppendWhileTheFileIsHeld", false, [&] { AppendToFile(file, "block\n", "\n"); }, Error("lock", file, onFile),
       "old\n"},
      {"DeleteWhileTheFileIsHeld", false, [&] { DeleteFileIfPresent(file); }, Error("lock", file, onFile), "old\n"},
      {"ReplaceWhileTheFolderIsHeld", true, [&] { ReplaceFileContents(file, "whole\n"); },
       Error("lock", file, onFolder), "old\n"},
      {"AppendWhileTheFolderIsHeld", true, [&] { AppendToFile(file, "block\n", "\n"); }, "", "old\nblock\n"},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.Name);
    WriteBytes(file, "old\n");
    const int holder = open(row.FolderHeld ? directory.Path().c_str() : file.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(flock(holder, LOCK_SH), 0);
    EXPECT_EQ(FileErrorOf(row.Write), row.Message);
    close(holder);
    EXPECT_EQ(ReadBytes(file), row.After);
    EXPECT_EQ(FolderEntries(directory.Path()), Names{"result.txt"});
  }
}

// A current folder deleted under the program: refused before the work.
TEST_F(FileOperations, AFileInADeletedFolderIsRefusedBeforeTheWork) {
  const std::string folder = directory.File("gone");
  fs::create_directory(folder);
  const int status = StatusOfChild([&] {
    // Linux lets a process remove the folder it stands in; relative names then have no place to
    // go. The child does it so that the test program keeps its own current folder. 5 marks a
    // failed preparation.
    if (chdir(folder.c_str()) != 0 || rmdir(folder.c_str()) != 0) _exit(5);
    const bool appendRefused = FileErrorOf([] { CheckFileCanBeAppended("result.txt"); }) ==
                               "Cannot append to file \"result.txt\". Is in a folder that was deleted";
    const bool replaceRefused = FileErrorOf([] { CheckFileCanBeReplaced("pass.json"); }) ==
                                "Cannot create file \"pass.json\". Is in a folder that was deleted";
    _exit(appendRefused && replaceRefused ? 3 : 4);
  });
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 3);
}

// As another user, for whom the modes count (root's do not): a folder that
// cannot be searched refuses both; one that cannot be read (0333) takes an
// append, but not a replacement, whose lock is taken on the open folder.
TEST_F(FileOperations, FolderModesAreHonouredBeforeTheWork) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root, to become another user";
  struct Case {
    mode_t FolderMode;
    bool Appendable, Replaceable;
  };
  // The folder belongs to the other user, so the first digit counts: 7 allows everything, 3
  // writing and searching without reading, and 6 reading and writing without searching.
  const Case cases[] = {{0733, true, true}, {0333, true, false}, {0666, false, false}};
  // The way to the folder open to the other user.
  ASSERT_EQ(chmod(directory.Path().c_str(), 0711), 0);
  for (const Case& row : cases) {
    SCOPED_TRACE(testing::PrintToString(row.FolderMode));
    const std::string folder = directory.File("folder");
    fs::create_directory(folder);
    ASSERT_EQ(chown(folder.c_str(), OtherUser, OtherUser), 0);
    ASSERT_EQ(chmod(folder.c_str(), row.FolderMode), 0);
    const std::string inFolder = folder + "/result.txt";
    const int status = StatusOfChild([&] {
      // The group goes first, since after setuid the process may no longer change it. Neither can
      // be undone, hence the child.
      if (setgid(OtherUser) != 0 || setuid(OtherUser) != 0) _exit(5);
      const bool appendable = FileErrorOf([&] { CheckFileCanBeAppended(inFolder); }).empty();
      const bool replaceable = FileErrorOf([&] { CheckFileCanBeReplaced(inFolder); }).empty();
      const bool appended = FileErrorOf([&] { AppendToFile(inFolder, "block\n", "\n"); }).empty();
      // The append itself must turn out as its check said; for the replacement only the check is
      // made.
      _exit((appendable == row.Appendable && replaceable == row.Replaceable && appended == row.Appendable) ? 3 : 4);
    });
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 3);
    fs::remove_all(folder);
  }
}

// The longest name let through takes its temporary file's name in the folder.
TEST_F(FileOperations, ANameTooLongForItsTemporaryFileIsRefusedBeforeTheWork) {
  const std::string longest = directory.File(std::string(255 - TemporaryNameExtraLength, 'n'));
  const std::string tooLong = directory.File(std::string(255 - TemporaryNameExtraLength + 1, 'n'));
  EXPECT_EQ(FileErrorOf([&] { CheckFileCanBeReplaced(longest); }), "");
  ReplaceFileContents(longest, "whole");
  EXPECT_EQ(ReadBytes(longest), "whole");
  EXPECT_EQ(FileErrorOf([&] { CheckFileCanBeReplaced(tooLong); }),
            Error("create", tooLong, "Is too long a name to take the suffix of its temporary file"));
}

// ---- Outputs the user names

TEST_F(FileOperations, AnOutputOntoADeviceOrAFifoIsWrittenThrough) {
  EXPECT_EQ(FileErrorOf([] { CheckOutputFileCanBeWritten("/dev/null"); }), "");
  // Writing goes to the device itself; the check after it shows that no regular file took its
  // name.
  WriteOutputFile("/dev/null", "document");
  EXPECT_TRUE(fs::is_character_file("/dev/null"));

  const std::string fifo = directory.File("fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::string read;
  // The reader runs in a thread, because its open waits for the writer and the write needs a
  // reader.
  std::thread reader([&] { read = ReadBytes(fifo); });
  WriteOutputFile(fifo, "document");
  reader.join();
  EXPECT_EQ(read, "document");
  EXPECT_TRUE(fs::is_fifo(fifo));

  // No reader will come: refused after a short wait, not waited for forever.
  EXPECT_EQ(FileErrorOf([&] { WriteOutputFile(fifo, "document"); }), Error("open", fifo, "Has no reader"));

  // For a plain path, the output ends up as an ordinary file with just the document in it.
  WriteOutputFile(file, "document");
  EXPECT_EQ(ReadBytes(file), "document");
  EXPECT_EQ(FileErrorOf([&] { CheckOutputFileCanBeWritten(directory.File("missing/out.json")); }),
            Error("create", directory.File("missing/out.json"), "No such file or directory"));
}

// ---- Deleting

TEST_F(FileOperations, DeletesAFileAndSaysWhatCannotBeDeleted) {
  WriteBytes(file, "text");
  EXPECT_TRUE(DeleteFileIfPresent(file));
  EXPECT_FALSE(fs::exists(file));
  EXPECT_FALSE(DeleteFileIfPresent(file));
  EXPECT_FALSE(DeleteFileIfPresent(directory.File("missing/result.txt")));
  const std::string folder = directory.Path().string();
  EXPECT_EQ(FileErrorOf([&] { DeleteFileIfPresent(folder); }), Error("delete", folder, "Is a directory"));
}

// ---- The system's own reasons

// A file that cannot be written to for a reason other than its mode is
// refused with the system's reason, and only a file that is there is.
TEST_F(FileOperations, AReadOnlyFileSystemIsNamedAsTheReason) {
  WriteBytes(file, "kept\n");
  const std::string missing = directory.File("missing.txt");
  const int code = ExitCodeOnReadOnlyFolder(directory.Path().string(), [&] {
    const bool appendRefused =
        FileErrorOf([&] { CheckFileCanBeAppended(file); }) == Error("append to", file, "Read-only file system");
    // unlink would say EROFS of a name that is not there.
    bool missingIsNoError = false;
    FileErrorOf([&] { missingIsNoError = !DeleteFileIfPresent(missing); });
    const bool deleteRefused =
        FileErrorOf([&] { DeleteFileIfPresent(file); }) == Error("delete", file, "Read-only file system");
    return (appendRefused ? 0 : 1) | (missingIsNoError ? 0 : 2) | (deleteRefused ? 0 : 4);
  });
  if (code == SetupRefused) GTEST_SKIP() << "the system lets this test make no read-only mount";
  EXPECT_EQ(code, 0) << "1: the append's reason, 2: the missing file, 4: the deletion's reason";
  EXPECT_EQ(ReadBytes(file), "kept\n");
}

TEST_F(FileOperations, AnImmutableFileIsRefusedWithTheSystemsReason) {
  WriteBytes(file, "kept\n");
  const ScopedInodeFlag immutable(file, FS_IMMUTABLE_FL);
  if (!immutable.Set()) GTEST_SKIP() << "no immutable files here: " << std::strerror(errno);
  EXPECT_EQ(FileErrorOf([&] { CheckFileCanBeAppended(file); }), Error("append to", file, "Operation not permitted"));
  EXPECT_EQ(FileErrorOf([&] { AppendToFile(file, "block\n", "\n"); }),
            Error("append to", file, "Operation not permitted"));
  EXPECT_EQ(ReadBytes(file), "kept\n");
}

}  // namespace
