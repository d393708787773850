#pragma once

// The words of the file errors, the same on every system.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

inline std::string FileErrorMessage(std::string_view action, const std::string& path, std::string_view reason) {
  return "Cannot " + std::string(action) + " file \"" + path + "\". " + std::string(reason);
}

inline std::string LargerThanLimit(std::size_t limit) {
  return "Is larger than the limit of " + std::to_string(limit) + " bytes";
}

inline constexpr std::string_view AppendAction = "append to";

inline constexpr std::string_view NotARegularFile = "Is not a regular file";
inline constexpr std::string_view ASymbolicLink = "Is a symbolic link";
// Windows reports a directory in a file's place as "Access denied"; it is
// named as Linux names it.
inline constexpr std::string_view ADirectory = "Is a directory";
inline constexpr std::string_view InDeletedFolder = "Is in a folder that was deleted";
inline constexpr std::string_view AnotherUsersInStickyFolder = "Belongs to another user in a sticky folder";
inline constexpr std::string_view NameTooLongForTemporary = "Is too long a name to take the suffix of its temporary file";
// Another instance deleted or replaced the file each time it was opened.
inline constexpr std::string_view ReplacedDuringEveryAttempt = "Was deleted or replaced during every attempt";

// A FIFO whose other end no process opened within the wait for it.
inline constexpr std::string_view NoWriter = "Has no writer";
inline constexpr std::string_view NoReader = "Has no reader";

inline std::string AtFileSizeLimit(std::uint64_t limit) {
  return "Is at the file-size limit of " + std::to_string(limit) + " bytes";
}

// A wait in the words of a message: "10 seconds", "250 milliseconds".
inline std::string WaitText(std::chrono::milliseconds wait) {
  const long long count = wait.count();
  if (count % 1000 != 0) return std::to_string(count) + (count == 1 ? " millisecond" : " milliseconds");
  return std::to_string(count / 1000) + (count == 1000 ? " second" : " seconds");
}

// Another process holds the lock on the file, or on its folder, after the
// whole wait for it.
inline std::string LockedByAnotherProcess(std::chrono::milliseconds waited) {
  return "Another process holds a lock on it, still after a wait of " + WaitText(waited);
}
inline std::string FolderLockedByAnotherProcess(std::chrono::milliseconds waited) {
  return "Another process holds a lock on its folder, still after a wait of " + WaitText(waited);
}

// A failed append whose bytes the system would not let be cut back: how
// many of them stay at the file's end, when that could be learnt.
inline std::string PartialBlockLeft(std::string_view writeReason, std::string_view cutBackReason,
                                    std::optional<std::uint64_t> remaining) {
  std::string text =
      std::string(writeReason) + "; cutting the file back failed too (" + std::string(cutBackReason) + ")";
  if (!remaining) return text + ": the file may hold a partial block at its end";
  return text + ": " + std::to_string(*remaining) + " bytes of the block remain, a partial block at the file's end";
}
