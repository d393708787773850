#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

// The files the tool writes: the result files, appended to in place, and
// the saved report and the pass's outputs, written whole. Another instance
// of the tool may be writing the same files at the same time, and the
// folder may be shared with others.

// A file that could not be read, written or deleted. The message names the
// file and gives the reason: Cannot open file "X". No such file or directory
class FileError : public std::runtime_error {
 public:
  // The system's reason for the error number.
  FileError(std::string_view action, const std::string& path, int code);
  // A reason of the tool's own, worded as the system's are.
  FileError(std::string_view action, const std::string& path, std::string_view reason);
  // The error number; 0 for a reason of the tool's own.
  int Code() const { return code_; }

 private:
  int code_;
};

// The largest result file the tool reads whole (the summary of many
// machines' files does): far beyond any history of passes, well below what
// would exhaust the memory. An append reads none of the file.
inline constexpr std::size_t ResultFileSizeLimit = std::size_t{256} << 20;

// Whether something other than a directory is there.
bool FileExists(const std::string& path);

// What a file is, whatever name leads to it: two hard links of one file
// have the same identity.
struct FileIdentity {
  std::uint64_t Device = 0, Index = 0;
  friend auto operator<=>(const FileIdentity&, const FileIdentity&) = default;
};

// Whether the path ends in a symbolic link (on Windows any reparse point, a
// junction too), which is not followed to see; false when nothing is there.
bool IsLinkAtPath(const std::string& path);

// Whether a symbolic link at the end of a path is followed when it is opened.
enum class LinkAtPath { Follow, Refuse };

// A regular file opened for reading, judged by the open file and not by its
// name, so that what is read is what was judged. Opened without waiting;
// refused when it is not a regular file, and with LinkAtPath::Refuse when
// the path ends in a symbolic link (on Windows any reparse point): Is a
// symbolic link.
class FileForReading {
 public:
  FileForReading(const std::string& path, LinkAtPath link);
  ~FileForReading();
  FileForReading(const FileForReading&) = delete;
  FileForReading& operator=(const FileForReading&) = delete;

  const FileIdentity& Identity() const { return identity_; }
  std::uint64_t Size() const { return size_; }  // when it was opened
  // Every byte from where the reading is, refused when there are more than
  // limit.
  std::string ReadText(std::size_t limit);

 private:
  struct Opened;  // the system's descriptor or handle
  std::string path_;
  std::unique_ptr<Opened> opened_;
  FileIdentity identity_;
  std::uint64_t size_ = 0;
};

// Every byte of the regular file at path (a symbolic link is followed).
// Refused, without waiting, when it is not a regular file or holds more
// than limit bytes.
std::string ReadFileText(const std::string& path, std::size_t limit);
// The same, but a FIFO (a pipe, standard input as /dev/stdin) is read as a
// stream, up to the same limit, until its last writer closes it. One that
// no writer opens within a short wait is refused: Has no writer.
std::string ReadFileOrStreamText(const std::string& path, std::size_t limit);

// Writes the contents to a new temporary file of a unique name in the same
// folder (never one that exists, never through a symbolic link), flushes it
// to the disk and renames it over the file, so that the file holds either
// its old contents or all of the new, whatever fails. Refused when what is
// at path is not a regular file. A file that exists keeps its permissions;
// a new one has those the umask leaves. The temporary file goes on any
// failure, and on SIGINT, SIGTERM or SIGHUP meanwhile; SIGXFSZ is ignored
// meanwhile, so that a file-size limit fails the write instead of ending the
// program. Holds a lock on the folder while it works, waited for up to a
// limit (FileLockWait.h) and refused after it; a temporary file of the same
// file that is there meanwhile, by the tool's mark on its name
// (TemporaryFileName.h), ours and older than this program, was left by an
// instance that was killed, and is removed.
void ReplaceFileContents(const std::string& path, std::string_view contents);

// Appends block at the end of the file at path, in place: the bytes already
// there are never read (but for the last one) nor written again, and the
// file keeps its inode, owner, mode, ACL, attributes and hard links. Opened
// without following a link and without waiting (a FIFO cannot hold it up),
// then judged by the open file: a regular file, writable by its mode (none
// that grants no write to anyone, even to root), not another user's in a
// sticky folder. A missing file is created, with the mode the umask leaves.
// The write is made and flushed to the disk under an exclusive lock on the
// open file, which every instance of the tool takes, waited for up to a
// limit and refused after it; on any failure the file is cut back to its old
// length, so that it holds its old bytes and nothing else (a file the append
// created goes again). When the system refuses the cut back, the error says
// so, with how many bytes of the block remain. A file deleted or replaced
// while the lock was awaited is opened again. When the file is not empty and
// its last byte is neither CR nor LF, lineBreak comes before the block.
void AppendToFile(const std::string& path, std::string_view block, std::string_view lineBreak);

// Refuses, before any work is done, a path that AppendToFile would refuse: a
// folder that is missing, was deleted or cannot be searched (or written to,
// when the file is missing), something other than a regular file in the
// file's place, a file that cannot be written to (with the system's reason:
// a read-only file system, an immutable file), one already at the process's
// file-size limit, another user's file in a sticky folder.
void CheckFileCanBeAppended(const std::string& path);

// Refuses, before any work is done, a path that ReplaceFileContents would
// refuse: a folder that is missing, was deleted, or cannot be read, written
// to or searched, something other than a regular file in the file's place,
// another user's file in a sticky folder, or a name too long to take the
// temporary file's suffix.
void CheckFileCanBeReplaced(const std::string& path);

// For an output the user names: a character device or a FIFO (/dev/null, a
// pipe, /dev/stdout) is written through as it is; a FIFO that no reader
// opens within a short wait is refused: Has no reader. Anything else is
// replaced as ReplaceFileContents does.
void WriteOutputFile(const std::string& path, std::string_view contents);
// The check before the work for WriteOutputFile.
void CheckOutputFileCanBeWritten(const std::string& path);

// Deletes the file; true when it was there. A file that is not there is no
// error, even on a read-only file system; one that cannot be deleted raises
// a FileError. A regular file is deleted under the lock AppendToFile takes,
// waited for as it does, so that an append under way ends first, and one
// waiting for the lock opens the file again.
bool DeleteFileIfPresent(const std::string& path);
