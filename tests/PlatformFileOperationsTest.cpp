#include "FileSizeLimit.h"
#include "FileTestSupport.h"
#include "Files.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::string_literals;
namespace fs = std::filesystem;
using Names = std::vector<std::string>;

// Every byte value, line breaks of each kind and a zero among them.
std::string AnyBytes(std::size_t size) {
  std::mt19937 generator(20240611);
  std::string bytes(size, '\0');
  for (char& byte : bytes) byte = static_cast<char>(generator() & 0xFF);
  return bytes;
}

// Runs body in a child process and gives its wait status.
template <typename Body>
int StatusOfChild(Body body) {
  const pid_t child = fork();
  if (child == 0) {
    body();
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return status;
}

class FileOperations : public testing::Test {
 protected:
  std::string Error(const std::string& action, const std::string& path, const std::string& reason) {
    return "Cannot " + action + " file \"" + path + "\". " + reason;
  }

  TemporaryDirectory directory;
  const std::string file = directory.File("result.txt");
};

TEST_F(FileOperations, ExistsOnlyForWhatIsNoDirectory) {
  EXPECT_FALSE(FileExists(file));
  WriteBytes(file, "");
  EXPECT_TRUE(FileExists(file));
  EXPECT_FALSE(FileExists(directory.Path().string()));
}

// ---- Reading

TEST_F(FileOperations, ReadsEveryByteUpToTheLimit) {
  const std::string bytes = AnyBytes(3'000'000) + "\r\n\0\r"s;
  WriteBytes(file, bytes);
  EXPECT_EQ(ReadFileText(file, bytes.size()), bytes);
  EXPECT_EQ(FileErrorOf([&] { ReadFileText(file, bytes.size() - 1); }),
            Error("read", file, "Is larger than the limit of " + std::to_string(bytes.size() - 1) + " bytes"));
  WriteBytes(file, "");
  EXPECT_EQ(ReadFileText(file, 0), "");
}

TEST_F(FileOperations, WhatIsNotARegularFileIsRefusedAtOnce) {
  const std::string fifo = directory.File("fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string folder = directory.Path().string();
  struct Case {
    std::string Path, Message;
  };
  const Case cases[] = {
      {directory.File("missing.txt"), Error("open", directory.File("missing.txt"), "No such file or directory")},
      {folder, Error("read", folder, "Is a directory")},
      {"/dev/zero", Error("read", "/dev/zero", "Is not a regular file")},
      // No writer will come: it must not wait for one.
      {fifo, Error("read", fifo, "Is not a regular file")},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.Path);
    EXPECT_EQ(FileErrorOf([&] { ReadFileText(row.Path, ResultFileSizeLimit); }), row.Message);
  }
  // A link to a device is the device.
  fs::create_symlink("/dev/zero", file);
  EXPECT_EQ(FileErrorOf([&] { ReadFileText(file, ResultFileSizeLimit); }), Error("read", file, "Is not a regular file"));
}

TEST_F(FileOperations, AFifoIsReadAsAStreamUpToTheLimit) {
  const std::string fifo = directory.File("fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  for (const std::size_t written : {std::size_t{100'000}, std::size_t{100'001}}) {
    SCOPED_TRACE(written);
    std::thread writer([&] { WriteBytes(fifo, std::string(written, 'x')); });
    std::string read, message;
    try {
      read = ReadFileOrStreamText(fifo, 100'000);
    } catch (const FileError& error) {
      message = error.what();
    }
    writer.join();
    if (written == 100'000)
      EXPECT_EQ(read, std::string(written, 'x'));
    else
      EXPECT_EQ(message, Error("read", fifo, "Is larger than the limit of 100000 bytes"));
  }
  WriteBytes(file, "regular");
  EXPECT_EQ(ReadFileOrStreamText(file, 10), "regular");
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
      std::ofstream stream(fifo, std::ios::binary);
      std::this_thread::sleep_for(row.Pause);
      stream << row.Bytes;
    });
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
  ReplaceFileContents(file, "");
  EXPECT_EQ(ReadBytes(file), "");
  EXPECT_EQ(FolderEntries(directory.Path()), Names{"result.txt"});
}

TEST_F(FileOperations, AReplacedFileKeepsItsModeAndANewOneHasTheUmasks) {
  const mode_t savedMask = umask(027);
  // A stale temporary file of someone else's, open to all, under the old name.
  WriteBytes(file + ".tmp", "stale");
  fs::permissions(file + ".tmp", fs::perms::all);
  ReplaceFileContents(file, "new");
  EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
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
  ReplaceFileContents(file, "report");
  EXPECT_EQ(ReadBytes(file), "report");
  const std::string linked = directory.File("linked.txt");
  fs::create_symlink(victim, linked);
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

  void ExpectOldFileKept() {
    EXPECT_EQ(ReadBytes(file), OldContents);
    EXPECT_EQ(FolderEntries(directory.Path()), Names{"result.txt"});
  }

  const std::string OldContents = "old\r\nlines\n\0\r"s;
};

TEST_F(FailedReplacement, PastTheFileSizeLimit) {
  std::string message;
  {
    ScopedFileSizeLimit limit(100'000);
    message = ReplacementError();
  }
  EXPECT_EQ(message, Error("write", file, "File too large"));
  ExpectOldFileKept();
}

// A limit set from outside, as `ulimit -f` does: the write fails instead of
// the signal ending the program.
TEST_F(FailedReplacement, PastAFileSizeLimitWithTheSignalUnhandled) {
  const int status = StatusOfChild([&] {
    std::signal(SIGXFSZ, SIG_DFL);
    const rlimit limit{100'000, RLIM_INFINITY};
    setrlimit(RLIMIT_FSIZE, &limit);
    _exit(ReplacementError() == Error("write", file, "File too large") ? 3 : 4);
  });
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 3);
  ExpectOldFileKept();
}

// A signal that ends the program while the temporary file is written takes
// the file with it, and ends the program as it would have.
TEST_F(FailedReplacement, AnEndingSignalRemovesTheTemporaryFile) {
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(strsignal(signal));
    // Large enough that the write is still going when the signal comes.
    const std::string contents(256u << 20, 'x');
    const pid_t child = fork();
    if (child == 0) {
      ReplaceFileContents(file, contents);
      _exit(0);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (FolderEntries(directory.Path()).size() < 2 && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    kill(child, signal);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the write ended before the signal came";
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
  EXPECT_EQ(FolderEntries(directory.Path()), Names{"folder"});
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
  EXPECT_EQ(FileErrorOf([&] { CheckFileCanBeReplaced(file); }), "");
}

// ---- Updating: the read, the change and the write under one lock

TEST_F(FileOperations, ConcurrentUpdatesFromManyProcessesAllLand) {
  constexpr int Processes = 20, UpdatesEach = 10;
  std::vector<pid_t> children;
  for (int process = 0; process < Processes; ++process) {
    const pid_t child = fork();
    if (child == 0) {
      for (int update = 0; update < UpdatesEach; ++update)
        UpdateFileContents(file, ResultFileSizeLimit, [&](const std::optional<std::string>& old) {
          return old.value_or("") + "process " + std::to_string(process) + " update " + std::to_string(update) + "\n";
        });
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
    for (int update = 0; update < UpdatesEach; ++update) {
      const std::string line = "process " + std::to_string(process) + " update " + std::to_string(update) + "\n";
      EXPECT_NE(text.find(line), std::string::npos) << line;
    }
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), Processes * UpdatesEach);
  EXPECT_EQ(FolderEntries(directory.Path()), Names{"result.txt"});
}

TEST_F(FileOperations, AnUpdateSeesNothingForAMissingFileAndRefusesOnePastTheLimit) {
  UpdateFileContents(file, 10, [](const std::optional<std::string>& old) {
    EXPECT_FALSE(old.has_value());
    return "0123456789-"s;
  });
  EXPECT_EQ(FileErrorOf([&] { UpdateFileContents(file, 10, [](const auto&) { return ""s; }); }),
            Error("read", file, "Is larger than the limit of 10 bytes"));
  EXPECT_EQ(ReadBytes(file), "0123456789-");
}

// ---- Outputs the user names

TEST_F(FileOperations, AnOutputOntoADeviceOrAFifoIsWrittenThrough) {
  EXPECT_EQ(FileErrorOf([] { CheckOutputFileCanBeWritten("/dev/null"); }), "");
  WriteOutputFile("/dev/null", "document");
  EXPECT_TRUE(fs::is_character_file("/dev/null"));

  const std::string fifo = directory.File("fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::string read;
  std::thread reader([&] { read = ReadBytes(fifo); });
  WriteOutputFile(fifo, "document");
  reader.join();
  EXPECT_EQ(read, "document");
  EXPECT_TRUE(fs::is_fifo(fifo));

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
  const std::string folder = directory.Path().string();
  EXPECT_EQ(FileErrorOf([&] { DeleteFileIfPresent(folder); }), Error("delete", folder, "Is a directory"));
}

}  // namespace
