/*
 * Holds a block of pages that is writable or executable, but not both at once. It starts writable;
 * callers fill it through Data(), call MakeExecutable before running it, and MakeWritable before
 * changing it again, since a write to executable pages faults.
 */
#include "ExecutableArena.h"

#include "WindowsText.h"

#include <windows.h>

#include <cstdint>
#include <stdexcept>
#include <string>

namespace {

std::size_t WholePages(std::size_t size) {
  SYSTEM_INFO system;
  GetSystemInfo(&system);
  const std::size_t pageBytes = system.dwPageSize > 0 ? system.dwPageSize : 4096;
  // The upper limit keeps the rounding below from wrapping around to a small size.
  if (size == 0 || size > SIZE_MAX - pageBytes)
    throw std::invalid_argument("Executable memory of " + std::to_string(size) + " bytes cannot be mapped");
  // With 4096-byte pages, 1 becomes 4096, 4096 stays and 4097 becomes 8192.
  return (size + pageBytes - 1) / pageBytes * pageBytes;
}

[[noreturn]] void RaiseArenaError(const char* what, std::size_t size) {
  // Taken first, before building the message can make a system call that overwrites it.
  const DWORD code = GetLastError();
  throw std::runtime_error(std::string("Executable memory for copies of the routines: ") + what + " of " +
                           std::to_string(size) + " bytes failed: " + SystemErrorText(code));
}

void Protect(std::byte* data, std::size_t size, DWORD protection, const char* what) {
  DWORD previous;
  if (!VirtualProtect(data, size, protection, &previous)) RaiseArenaError(what, size);
}

}  // namespace

ExecutableArena::ExecutableArena(std::size_t size) : data_(nullptr), size_(WholePages(size)) {
  void* const mapped = VirtualAlloc(nullptr, size_, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
  if (mapped == nullptr) RaiseArenaError("mapping", size_);
  data_ = static_cast<std::byte*>(mapped);
}

// MEM_RELEASE demands size 0 and the address VirtualAlloc returned; it frees the whole
// reservation.
ExecutableArena::~ExecutableArena() { VirtualFree(data_, 0, MEM_RELEASE); }

std::byte* ExecutableArena::Data() const { return data_; }

std::size_t ExecutableArena::Size() const { return size_; }

void ExecutableArena::MakeWritable() { Protect(data_, size_, PAGE_READWRITE, "making writable"); }

void ExecutableArena::MakeExecutable() {
  Protect(data_, size_, PAGE_EXECUTE_READ, "making executable");
  // What was written must be what runs.
  FlushInstructionCache(GetCurrentProcess(), data_, size_);
}
