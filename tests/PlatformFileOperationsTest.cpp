#include "FileSizeLimit.h"
#include "FileTestSupport.h"
#include "Files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

namespace {

using namespace std::string_literals;
namespace fs = std::filesystem;

// Every byte value, line breaks of each kind and a zero among them.
std::string AnyBytes(std::size_t size) {
  std::mt19937 generator(20240611);
  std::string bytes(size, '\0');
  for (char& byte : bytes) byte = static_cast<char>(generator() & 0xFF);
  return bytes;
}

class FileOperations : public testing::Test {
 protected:
  TemporaryDirectory directory;
  const std::string file = directory.File("result.txt");
};

TEST_F(FileOperations, ExistsOnlyForWhatIsNoDirectory) {
  EXPECT_FALSE(FileExists(file));
  WriteBytes(file, "");
  EXPECT_TRUE(FileExists(file));
  EXPECT_FALSE(FileExists(directory.Path().string()));
}

TEST_F(FileOperations, ReadsEveryByte) {
  const std::string bytes = AnyBytes(3'000'000) + "\r\n\0\r"s;
  WriteBytes(file, bytes);
  EXPECT_EQ(ReadFileText(file), bytes);
  WriteBytes(file, "");
  EXPECT_EQ(ReadFileText(file), "");
}

TEST_F(FileOperations, ReadErrorsNameTheFileAndTheReason) {
  const std::string missing = directory.File("missing.txt");
  try {
    ReadFileText(missing);
    FAIL() << "read a missing file";
  } catch (const FileError& error) {
    EXPECT_EQ(error.what(), "Cannot open file \"" + missing + "\". No such file or directory");
  }
  try {
    ReadFileText(directory.Path().string());
    FAIL() << "read a directory";
  } catch (const FileError& error) {
    EXPECT_EQ(error.what(), "Cannot read file \"" + directory.Path().string() + "\". Is a directory");
  }
}

TEST_F(FileOperations, ReplacesTheWholeFileAndLeavesNoTemporaryFile) {
  ReplaceFileContents(file, "a longer first text\r\n");
  EXPECT_EQ(ReadBytes(file), "a longer first text\r\n");
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
  const std::string bytes = AnyBytes(100'000);
  ReplaceFileContents(file, bytes);
  EXPECT_EQ(ReadBytes(file), bytes);
  EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
  ReplaceFileContents(file, "");
  EXPECT_EQ(ReadBytes(file), "");
  EXPECT_EQ(std::distance(fs::directory_iterator(directory.Path()), fs::directory_iterator()), 1);
}

// The old file in place, then a replacement that cannot be written.
class FailedReplacement : public FileOperations {
 protected:
  void SetUp() override { WriteBytes(file, OldContents); }

  // The message of what the replacement raised; "" when it raised nothing.
  // More than the size limit lets through, written in more than one piece.
  std::string ReplacementError() {
    try {
      ReplaceFileContents(file, AnyBytes(200'000));
    } catch (const FileError& error) {
      return error.what();
    }
    return "";
  }

  void ExpectOldFileKept() {
    EXPECT_EQ(ReadBytes(file), OldContents);
    EXPECT_FALSE(fs::is_regular_file(TemporaryFileName(file)));
  }

  const std::string OldContents = "old\r\nlines\n\0\r"s;
};

TEST_F(FailedReplacement, PastTheFileSizeLimit) {
  std::string message;
  {
    ScopedFileSizeLimit limit(100'000);
    message = ReplacementError();
  }
  EXPECT_EQ(message, "Cannot write file \"" + file + "\". File too large");
  ExpectOldFileKept();
}

TEST_F(FailedReplacement, TemporaryNameTakenByADirectory) {
  fs::create_directory(TemporaryFileName(file));
  EXPECT_EQ(ReplacementError(), "Cannot create file \"" + file + ".tmp\". Is a directory");
  ExpectOldFileKept();
  EXPECT_TRUE(fs::is_empty(TemporaryFileName(file)));  // not ours to remove
}

TEST_F(FileOperations, ReplacementErrorsNameTheFileAndTheReason) {
  const std::string inMissingFolder = directory.File("missing/result.txt");
  try {
    ReplaceFileContents(inMissingFolder, "text");
    FAIL() << "wrote into a missing folder";
  } catch (const FileError& error) {
    EXPECT_EQ(error.what(), "Cannot create file \"" + inMissingFolder + ".tmp\". No such file or directory");
  }
  // The rename is the step that fails: its temporary file goes.
  fs::create_directory(file);
  try {
    ReplaceFileContents(file, "text");
    FAIL() << "replaced a directory";
  } catch (const FileError& error) {
    EXPECT_EQ(error.what(), "Cannot replace file \"" + file + "\". Is a directory");
  }
  EXPECT_FALSE(fs::exists(TemporaryFileName(file)));
}

TEST_F(FileOperations, DeletesAFileAndIgnoresWhatCannotBeDeleted) {
  WriteBytes(file, "text");
  DeleteFileIgnoringFailure(file);
  EXPECT_FALSE(fs::exists(file));
  DeleteFileIgnoringFailure(file);
  DeleteFileIgnoringFailure(directory.Path().string());
  EXPECT_TRUE(fs::is_directory(directory.Path()));
}

}  // namespace
