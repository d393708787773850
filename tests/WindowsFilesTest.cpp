// The Windows side of the file promises: whole replacement, the append in
// place under a lock on the file, links never followed, devices written
// through, and UTF-8 names.

#include "FileLockWait.h"
#include "FileTestSupport.h"
#include "Files.h"
#include "TemporaryFileName.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;

// GoogleTest builds a new fixture object for every test, so each test works in its own directory_.
// The tests that compare the folder's whole listing with a single name count on that folder
// starting empty.
class WindowsFiles : public testing::Test {
 protected:
  TemporaryDirectory directory_;
};

// Builds the whole expected message so that tests compare it exactly, path and quotes included:
// Error("read", "a.txt", "Is a directory") gives Cannot read file "a.txt". Is a directory, with no
// full stop at the end.
std::string Error(const std::string& action, const std::string& path, const std::string& reason) {
  return "Cannot " + action + " file \"" + path + "\". " + reason;
}

TEST_F(WindowsFiles, ReadsUpToTheLimitAndRefusesADirectory) {
  const std::string file = directory_.File("data.txt");
  WriteBytes(file, "0123456789");
  // The limit is inclusive: ten bytes pass at a limit of 10 and are refused at 9.
  EXPECT_EQ(ReadFileText(file, 10), "0123456789");
  EXPECT_EQ(FileErrorOf([&] { ReadFileText(file, 9); }), Error("read", file, "Is larger than the limit of 9 bytes"));
  const std::string folder = directory_.Path().string();
  EXPECT_EQ(FileErrorOf([&] { ReadFileText(folder, 10); }), Error("read", folder, "Is a directory"));
  EXPECT_TRUE(FileExists(file));
  EXPECT_FALSE(FileExists(folder));
}

TEST_F(WindowsFiles, ReplacesTheWholeFileAndLeavesNoTemporaryFile) {
  const std::string file = directory_.File("report.txt");
  ReplaceFileContents(file, "first\r\n");
  ReplaceFileContents(file, "second\r\n");
  EXPECT_EQ(ReadBytes(file), "second\r\n");
  // The listing must be exactly this one name, so a temporary file left by either replacement
  // fails the test.
  EXPECT_EQ(FolderEntries(directory_.Path()), std::vector<std::string>{"report.txt"});
}

TEST_F(WindowsFiles, UnicodeNamesReachTheSystemAsTheyAre) {
  // The name is spelled as UTF-8 bytes, so it does not depend on the encoding the compiler assumes
  // for the source. A hex escape takes in every hex digit that follows; here each ends at a
  // character that is not one.
  const std::string file = directory_.File("\xc3\xa4rger \xe2\x82\xac.txt");  // "ärger €.txt"
  ReplaceFileContents(file, "text");
  AppendToFile(file, "more", "\r\n");
  // "text" leaves its line open, so the append puts the line break before "more"; none is added
  // after it.
  EXPECT_EQ(ReadFileText(file, 100), "text\r\nmore");
  // u8path converts the name to UTF-16, so a file created under a code page reading of the same
  // bytes would not be found here.
  EXPECT_TRUE(fs::exists(fs::u8path(file)));
  EXPECT_TRUE(DeleteFileIfPresent(file));
}

// One row of the append table. Name becomes part of the test's name, so it must be unique and made
// of letters, digits or underscores.
struct AppendCase {
  const char* Name;
  const char* Old;  // nullptr: no file
  const char* Expected;
};

// Only content that ends in neither CR nor LF gets the separator: "old" becomes "old", CRLF,
// "block", CRLF, while "old" with a lone CR already counts as closed. A missing file and an empty
// one have no line to close.
const AppendCase AppendCases[] = {
    {"NoFile", nullptr, "block\r\n"},
    {"EmptyFile", "", "block\r\n"},
    {"EndsWithCrLf", "old\r\n", "old\r\nblock\r\n"},
    {"EndsWithLf", "old\n", "old\nblock\r\n"},
    {"EndsWithCr", "old\r", "old\rblock\r\n"},
    {"EndsWithoutLineBreak", "old", "old\r\nblock\r\n"},
};

class AppendInPlace : public WindowsFiles, public testing::WithParamInterface<AppendCase> {};

TEST_P(AppendInPlace, AddsALineBreakOnlyWhereTheLastLineIsOpen) {
  const std::string file = directory_.File("results.txt");
  if (GetParam().Old != nullptr) WriteBytes(file, GetParam().Old);
  AppendToFile(file, "block\r\n", "\r\n");
  EXPECT_EQ(ReadBytes(file), GetParam().Expected);
  EXPECT_EQ(FolderEntries(directory_.Path()), std::vector<std::string>{"results.txt"});
}

INSTANTIATE_TEST_SUITE_P(Cases, AppendInPlace, testing::ValuesIn(AppendCases),
                         [](const auto& row) { return std::string(row.param.Name); });

// Another writer's exclusive lock on the whole file, for as long as it lives.
class OtherWritersLock {
 public:
  // Every kind of sharing is allowed, so the code under test can open the file and meets the lock
  // itself, not a sharing violation. OPEN_EXISTING means the file must be written first.
  explicit OtherWritersLock(const std::string& file)
      : handle_(CreateFileW(fs::u8path(file).c_str(), GENERIC_READ | GENERIC_WRITE,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr)) {
    // The zeroed offset and the two MAXDWORD length halves make the range start at byte 0 and
    // reach past any real end of file.
    OVERLAPPED whole{};
    held_ = handle_ != INVALID_HANDLE_VALUE &&
            LockFileEx(handle_, LOCKFILE_EXCLUSIVE_LOCK, 0, MAXDWORD, MAXDWORD, &whole);
  }
  ~OtherWritersLock() {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);  // the lock goes with it
  }
  OtherWritersLock(const OtherWritersLock&) = delete;
  OtherWritersLock& operator=(const OtherWritersLock&) = delete;
  // The constructor does not throw when the open or the lock fails, so tests must assert this
  // before relying on the lock.
  bool Held() const { return held_; }

 private:
  HANDLE handle_;
  bool held_ = false;
};

// Another writer's lock on the file holds the append back until it goes.
TEST_F(WindowsFiles, AnAppendWaitsForTheLockOnTheFile) {
  const std::string file = directory_.File("results.txt");
  WriteBytes(file, "old\r\n");
  // The optional lets the test drop the lock midway with reset(); in_place is needed because the
  // class cannot be copied or moved. Such a lock belongs to its handle, so it holds back other
  // handles of this same process too.
  std::optional<OtherWritersLock> other(std::in_place, file);
  ASSERT_TRUE(other->Held());
  std::atomic<bool> done{false};
  std::thread appender([&] {
    AppendToFile(file, "new\r\n", "\r\n");
    done = true;
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  // EXPECT rather than ASSERT: returning here would destroy a thread not yet joined, which
  // terminates the program.
  EXPECT_FALSE(done);
  other.reset();
  appender.join();
  EXPECT_EQ(ReadBytes(file), "old\r\nnew\r\n");
}

// Another process may hold the lock for as long as it likes: the wait for it
// ends, the error says that another process holds it, and nothing changes.
TEST_F(WindowsFiles, ALockHeldByAnotherProcessIsWaitedForOnlyUpToTheLimit) {
  const std::string file = directory_.File("results.txt");
  WriteBytes(file, "old\r\n");
  // The expected message below quotes this limit, so the two must change together.
  const ScopedLockWaitLimit limit(std::chrono::milliseconds(100));
  std::optional<OtherWritersLock> other(std::in_place, file);
  ASSERT_TRUE(other->Held());
  const std::string held =
      Error("lock", file, "Another process holds a lock on it, still after a wait of 100 milliseconds");
  EXPECT_EQ(FileErrorOf([&] { AppendToFile(file, "new\r\n", "\r\n"); }), held);
  EXPECT_EQ(FileErrorOf([&] { DeleteFileIfPresent(file); }), held);
  // Windows enforces the lock on reads as well, so it must go before the file is read back.
  other.reset();
  EXPECT_EQ(ReadBytes(file), "old\r\n");
}

// What the append would meet only at the pass's end is found before it: a
// read-only file, or one another program holds open without sharing its
// writes. Each is refused with the system's reason, and kept as it was.
TEST_F(WindowsFiles, AFileTheAppendCannotOpenIsFoundBeforeThePass) {
  const std::string file = directory_.File("r\xc3\xa9sultats.txt");  // "résultats.txt"
  WriteBytes(file, "old\r\n");
  const std::wstring name = PathFromUtf8(file).wstring();
  ASSERT_TRUE(SetFileAttributesW(name.c_str(), FILE_ATTRIBUTE_READONLY));
  EXPECT_EQ(FileErrorOf([&] { CheckFileCanBeAppended(file); }),
            FileError("append to", file, ERROR_ACCESS_DENIED).what());
  // With the attribute cleared the same file is accepted, and the next refusal can come only from
  // the sharing mode.
  ASSERT_TRUE(SetFileAttributesW(name.c_str(), FILE_ATTRIBUTE_NORMAL));
  EXPECT_EQ(FileErrorOf([&] { CheckFileCanBeAppended(file); }), "");

  // Sharing only reads makes any later open for writing fail with a sharing violation while this
  // handle is open.
  const HANDLE reader = CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(reader, INVALID_HANDLE_VALUE);
  const std::string refused = FileErrorOf([&] { CheckFileCanBeAppended(file); });
  CloseHandle(reader);
  EXPECT_EQ(refused, FileError("append to", file, ERROR_SHARING_VIOLATION).what());
  EXPECT_EQ(ReadBytes(file), "old\r\n");
}

// The name of a temporary file, in the file's folder whichever separator
// names it, and known again by its mark.
TEST_F(WindowsFiles, ATemporaryFileIsNamedBesideItsFileWithTheToolsMark) {
  // "C:" without a separator means the current folder of that drive, so the prefix must come back
  // unchanged: an added separator would name the root instead.
  for (const std::string folder : {"C:\\results\\", "C:/results/", "C:", ""}) {
    SCOPED_TRACE(folder);
    const std::string temporary = TemporaryPathFor(folder + "out.json");
    // Tests that the path starts with the folder. It is an ASSERT because substr below throws if
    // the path is shorter than the folder.
    ASSERT_EQ(temporary.rfind(folder, 0), 0u);
    EXPECT_TRUE(IsTemporaryNameOf(temporary.substr(folder.size()), "out.json")) << temporary;
  }
}

TEST_F(WindowsFiles, ManyAppendersAllLandWhole) {
  const std::string file = directory_.File("results.txt");
  constexpr int Writers = 8, Blocks = 25;
  std::vector<std::thread> writers;
  for (int writer = 0; writer < Writers; ++writer)
    writers.emplace_back([&, writer] {
      // No file exists at the start, so the first appends also compete to create it. Each writer
      // repeats its own letter, 'a' to 'h'.
      for (int block = 0; block < Blocks; ++block) AppendToFile(file, std::string(40, char('a' + writer)) + "\r\n", "\r\n");
    });
  for (std::thread& writer : writers) writer.join();
  const std::string text = ReadBytes(file);
  // 8 writers times 25 blocks times 42 bytes (40 letters and CRLF) is 8400, so a lost block or an
  // extra line break shows in the size.
  ASSERT_EQ(text.size(), std::size_t{Writers * Blocks * 42});
  // Each stretch of 42 bytes must repeat its own first letter, which fails if two blocks are
  // interleaved. The order of the writers is left open.
  for (std::size_t at = 0; at < text.size(); at += 42) EXPECT_EQ(text.substr(at, 42), std::string(40, text[at]) + "\r\n");
}

TEST_F(WindowsFiles, ADirectoryOrALinkInTheFilesPlaceIsRefused) {
  const std::string folder = directory_.File("folder");
  fs::create_directory(folder);
  EXPECT_EQ(FileErrorOf([&] { AppendToFile(folder, "block", "\r\n"); }), Error("append to", folder, "Is a directory"));
  EXPECT_EQ(FileErrorOf([&] { CheckFileCanBeAppended(folder); }), Error("append to", folder, "Is a directory"));
  EXPECT_EQ(FileErrorOf([&] { ReplaceFileContents(folder, "x"); }), Error("replace", folder, "Is a directory"));

  const std::string victim = directory_.File("victim.txt"), link = directory_.File("link.txt");
  WriteBytes(victim, "untouched");
  std::error_code refused;
  fs::create_symlink(victim, link, refused);
  // Windows may refuse links to an ordinary account, so the test skips the link part; the
  // directory checks above have run by then.
  if (refused) GTEST_SKIP() << "this system makes no symbolic links here: " << refused.message();
  EXPECT_EQ(FileErrorOf([&] { AppendToFile(link, "block", "\r\n"); }), Error("append to", link, "Is a symbolic link"));
  EXPECT_EQ(FileErrorOf([&] { ReplaceFileContents(link, "x"); }), Error("replace", link, "Is a symbolic link"));
  EXPECT_EQ(ReadBytes(victim), "untouched");
}

TEST_F(WindowsFiles, AnOutputOntoADeviceIsWrittenThrough) {
  EXPECT_EQ(FileErrorOf([] { CheckOutputFileCanBeWritten("NUL"); }), "");
  // NUL discards what it is given, so nothing can be read back: the test is that no exception
  // escapes.
  WriteOutputFile("NUL", "document");
  const std::string file = directory_.File("out.json");
  WriteOutputFile(file, "document");
  EXPECT_EQ(ReadBytes(file), "document");
}

// A deletion waits, as an append does, for the lock on the file.
TEST_F(WindowsFiles, ADeletionWaitsForTheLockOnTheFile) {
  const std::string file = directory_.File("results.txt");
  WriteBytes(file, "old\r\n");
  std::optional<OtherWritersLock> other(std::in_place, file);
  ASSERT_TRUE(other->Held());
  std::atomic<bool> done{false};
  std::thread deleter([&] {
    EXPECT_TRUE(DeleteFileIfPresent(file));
    done = true;
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_FALSE(done);
  // The file must still be there under its name while the deletion waits.
  EXPECT_TRUE(fs::exists(fs::u8path(file)));
  other.reset();
  deleter.join();
  EXPECT_FALSE(fs::exists(fs::u8path(file)));
}

TEST_F(WindowsFiles, DeletesAFileAndSaysWhatCannotBeDeleted) {
  const std::string file = directory_.File("old.txt");
  WriteBytes(file, "x");
  EXPECT_TRUE(DeleteFileIfPresent(file));
  // A file that is already gone, or whose folder is missing, gives false and no error.
  EXPECT_FALSE(DeleteFileIfPresent(file));
  EXPECT_FALSE(DeleteFileIfPresent(directory_.File("missing/old.txt")));
  const std::string folder = directory_.File("folder");
  fs::create_directory(folder);
  // Only the start of the message is compared, which leaves the reason after it open.
  EXPECT_EQ(FileErrorOf([&] { DeleteFileIfPresent(folder); }).rfind("Cannot delete file \"" + folder + "\". ", 0), 0u);
}

}  // namespace
