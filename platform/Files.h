#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

// Whole files read and written at once: the result files, the saved report
// and the pass's outputs. Another instance of the tool may be writing the
// same files at the same time, and the folder may be shared with others.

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

// The largest result file the tool reads: far beyond any history of passes,
// well below what would exhaust the memory.
inline constexpr std::size_t ResultFileSizeLimit = std::size_t{256} << 20;

// Whether something other than a directory is there.
bool FileExists(const std::string& path);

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
// program. Holds the folder's lock (below) while it works.
void ReplaceFileContents(const std::string& path, std::string_view contents);

// Reads the file (nothing when there is none, refused past limit), makes
// the new contents from it and replaces the file with them, all under the
// folder's lock: concurrent updates by any instance of the tool all land,
// one after another, each whole.
void UpdateFileContents(const std::string& path, std::size_t limit,
                        const std::function<std::string(const std::optional<std::string>& old)>& update);

// Appends block at the end of the file at path, in place. When the file exists, is not empty and its last byte
// is neither CR nor LF, lineBreak is written before the block. Creates a missing file. Under a lock on the open
// file; flushed to disk; on any error the file is truncated back to its old length. Reopens when the file was
// deleted or replaced once the lock is held. Never follows a link/reparse point.
void AppendToFile(const std::string& path, std::string_view block, std::string_view lineBreak);
// Refuses, before any work is done, a path that AppendToFile would refuse.
void CheckFileCanBeAppended(const std::string& path);

// Refuses, before any work is done, a path that ReplaceFileContents would
// refuse: a folder that is missing or cannot be written to, or something
// other than a regular file in the file's place.
void CheckFileCanBeReplaced(const std::string& path);

// For an output the user names: a character device or a FIFO (/dev/null, a
// pipe, /dev/stdout) is written through as it is; anything else is replaced
// as ReplaceFileContents does.
void WriteOutputFile(const std::string& path, std::string_view contents);
// The check before the work for WriteOutputFile.
void CheckOutputFileCanBeWritten(const std::string& path);

// Deletes the file; true when it was there. A file that is not there is no
// error; one that cannot be deleted raises a FileError.
bool DeleteFileIfPresent(const std::string& path);

// A new, empty directory of a unique name inside parent; the caller removes it.
std::string MakeTemporaryDirectory(const std::string& parent);
