#pragma once

#include <cstddef>

// Memory for copies of machine code: written while it is read+write, run
// while read+execute, never writable and executable at once.
class ExecutableArena {
 public:
  // At least size bytes (rounded up to whole pages), mapped read+write; a
  // failure throws with the system's reason.
  explicit ExecutableArena(std::size_t size);
  ~ExecutableArena();  // unmapped
  ExecutableArena(const ExecutableArena&) = delete;
  ExecutableArena& operator=(const ExecutableArena&) = delete;
  std::byte* Data() const;
  std::size_t Size() const;
  void MakeWritable();    // read + write, not executable
  void MakeExecutable();  // read + execute, not writable

 private:
  std::byte* data_;
  std::size_t size_;
};
