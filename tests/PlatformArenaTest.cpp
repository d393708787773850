// The executable arena: whole pages, written while writable, run while
// executable, and a mapping the system refuses reported with its reason.

#include "ExecutableArena.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>

namespace {

TEST(ExecutableArena, WholePagesWrittenThenRun) {
  ExecutableArena arena(100);
  ASSERT_NE(arena.Data(), nullptr);
  EXPECT_GE(arena.Size(), 100u);
  EXPECT_EQ(arena.Size() % 4096, 0u);
  // mov eax, 42; ret: the same bytes on both targets.
  const unsigned char code[] = {0xB8, 0x2A, 0x00, 0x00, 0x00, 0xC3};
  std::memcpy(arena.Data(), code, sizeof code);
  arena.MakeExecutable();
  const auto function = reinterpret_cast<int (*)()>(arena.Data());
  EXPECT_EQ(function(), 42);
  arena.MakeWritable();
  arena.Data()[1] = std::byte{0x07};
  arena.MakeExecutable();
  EXPECT_EQ(function(), 7);
}

TEST(ExecutableArena, AMappingTheSystemRefusesSaysWhy) {
  try {
    ExecutableArena arena(std::numeric_limits<std::size_t>::max() - 65536);
    ADD_FAILURE() << "mapped " << arena.Size() << " bytes";
  } catch (const std::runtime_error& error) {
    const std::string message = error.what();
    EXPECT_NE(message.find("Executable memory for copies of the routines: mapping of "), std::string::npos) << message;
#if !defined(_WIN32)
    EXPECT_NE(message.find("failed: Cannot allocate memory"), std::string::npos) << message;
#endif
  }
  EXPECT_THROW(ExecutableArena(0), std::invalid_argument);
}

}  // namespace
