/*
 * Maps private anonymous pages that start read+write, then switches the whole mapping between
 * writing and running. The size is rounded up before mapping, so mprotect and the final munmap
 * cover the same whole pages. A failed mmap or mprotect throws with errno's text.
 */
#include "ExecutableArena.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>

namespace {

std::size_t WholePages(std::size_t size) {
  const long page = sysconf(_SC_PAGESIZE);
  const std::size_t pageBytes = page > 0 ? static_cast<std::size_t>(page) : 4096;
  // Zero is refused because mmap rejects an empty length, and the upper bound keeps the sum below
  // from wrapping. With 4096-byte pages, 5000 becomes 8192.
  if (size == 0 || size > SIZE_MAX - pageBytes)
    throw std::invalid_argument("Executable memory of " + std::to_string(size) + " bytes cannot be mapped");
  return (size + pageBytes - 1) / pageBytes * pageBytes;
}

[[noreturn]] void RaiseArenaError(const char* what, std::size_t size) {
  // Saved first, since building the message may allocate and change errno.
  const int code = errno;
  throw std::runtime_error(std::string("Executable memory for copies of the routines: ") + what + " of " +
                           std::to_string(size) + " bytes failed: " + std::strerror(code));
}

}  // namespace

ExecutableArena::ExecutableArena(std::size_t size) : data_(nullptr), size_(WholePages(size)) {
  void* const mapped = mmap(nullptr, size_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) RaiseArenaError("mapping", size_);
  data_ = static_cast<std::byte*>(mapped);
}

ExecutableArena::~ExecutableArena() { munmap(data_, size_); }

std::byte* ExecutableArena::Data() const { return data_; }

std::size_t ExecutableArena::Size() const { return size_; }

void ExecutableArena::MakeWritable() {
  if (mprotect(data_, size_, PROT_READ | PROT_WRITE) != 0) RaiseArenaError("making writable", size_);
}

void ExecutableArena::MakeExecutable() {
  if (mprotect(data_, size_, PROT_READ | PROT_EXEC) != 0) RaiseArenaError("making executable", size_);
}
