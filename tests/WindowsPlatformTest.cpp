// The Windows side of the platform's promises: faults on other threads, the
// system's error texts, pinning, threads on each processor, the program
// file and its version resource.

#include "ExecutableFile.h"
#include "FloatingPointFault.h"
#include "OperatingSystemError.h"
#include "ProcessorPin.h"
#include "ProcessorThreads.h"
#include "X87.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <string>
#include <thread>

namespace {

// Volatile makes each load and store happen, so the division is done at run time and not folded by
// the compiler.
volatile long double Operand = 0;

// The fault arrives at the next x87 instruction, the store back into
// Operand, inside this function.
long double DivideByZero() {
  Operand = 0;
  Operand = 1 / Operand;
  return Operand;
}

// A new thread starts with the system's control word, not its creator's:
// once it sets the tool's own, its faults become errors on that thread.
TEST(WindowsFloatingPoint, AFaultOnAnotherThreadBecomesAnErrorThere) {
  std::string message;
  bool cleanAfterwards = false;
  std::thread worker([&] {
    EstablishThreadFloatingPointEnvironment();
    // Calling through a volatile pointer hides the target from the compiler, which can then
    // neither inline the division into the try block nor conclude that it throws nothing.
    long double (*volatile divide)() = DivideByZero;
    try {
      volatile long double sink = divide();
      (void)sink;
    } catch (const FloatingPointError& error) {
      message = error.what();
    }
    // Turning the fault into an exception must leave the x87 usable: the tool's control word in
    // force, no values left on the register stack and no exception flags pending.
    cleanAfterwards = ToolX87ControlWordInForce() && X87StackIsEmpty() && X87ExceptionFlags() == 0;
  });
  // The join also makes the worker's plain writes to message and cleanAfterwards visible here.
  worker.join();
  EXPECT_EQ(message, "Floating point division by zero");
  EXPECT_TRUE(cleanAfterwards);
}

TEST(WindowsFloatingPoint, TheExceptionCodesHaveTheirTexts) {
  EXPECT_STREQ(FloatingPointFaultMessage(static_cast<int>(STATUS_FLOAT_INVALID_OPERATION)),
               "Invalid floating point operation");
  // A stack fault shares the text of an invalid operation.
  EXPECT_STREQ(FloatingPointFaultMessage(static_cast<int>(STATUS_FLOAT_STACK_CHECK)),
               "Invalid floating point operation");
  EXPECT_STREQ(FloatingPointFaultMessage(static_cast<int>(STATUS_FLOAT_DIVIDE_BY_ZERO)),
               "Floating point division by zero");
  // Not an arithmetic fault: left to the next handler.
  EXPECT_FALSE(IsFloatingPointFaultCode(static_cast<int>(STATUS_ACCESS_VIOLATION)));
}

TEST(WindowsOperatingSystemError, MessageCarriesCodeAndSystemText) {
  // ERROR_FILE_NOT_FOUND is 2, the code in the expected first line.
  const std::string message = OperatingSystemErrorMessage(ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(message.rfind("System Error.  Code: 2.\n", 0), 0u) << message;
  // The system's own wording depends on its language, so the test asks only that some text
  // follows.
  EXPECT_GT(message.size(), std::string("System Error.  Code: 2.\n").size());
  // The system's texts usually end in a line break, which must not remain in the message.
  EXPECT_NE(message.back(), '\n');
  // Set directly before the raise, because other system calls in between could overwrite the
  // thread's last error.
  SetLastError(ERROR_INVALID_PARAMETER);
  try {
    RaiseLastOSError();
  } catch (const OperatingSystemError& error) {
    EXPECT_EQ(error.Code(), ERROR_INVALID_PARAMETER);
  }
}

TEST(WindowsProcessorPin, AProcessorBeyondTheMaskIsRefusedAndNothingChanges) {
  const std::vector<int> before = AllowedProcessors();
  // 32 is the first number past a mask with bits 0 to 31; the others are the far end and a
  // negative number.
  for (int processor : {32, LargestProcessorNumber, -1}) {
    try {
      const ScopedProcessorPin pin(processor);
      ADD_FAILURE() << "pinned to " << processor;
    } catch (const std::runtime_error& error) {
      EXPECT_EQ(std::string(error.what()), "cannot pin to processor " + std::to_string(processor) +
                                               ": a 32-bit process reaches only 32 processors");
    }
    // A constructor that throws gets no destructor call, so the pin must leave the thread's
    // processors unchanged by itself.
    EXPECT_EQ(AllowedProcessors(), before);
  }
}

// Wraps the system call in a plain function with the return type the expected vector uses.
std::uint32_t ProcessorRunningThisThread() { return GetCurrentProcessorNumber(); }

TEST(WindowsProcessorThreads, EachThreadRunsOnItsProcessor) {
  const std::vector<int> online = OnlineProcessorIds();
  ASSERT_EQ(online.size(), OnlineProcessorCount());
  std::vector<std::uint32_t> expected(online.begin(), online.end());
  // Vectors compare in order, so each result must stand at the place of its processor in the list,
  // whichever thread ends first.
  EXPECT_EQ(RunPinnedOnEachProcessor(online, ProcessorRunningThisThread, std::chrono::milliseconds(5000)), expected);
}

TEST(WindowsProcessorThreads, ARefusedPinningAndAWaitThatRunsOutAreTheSystemsErrors) {
  try {
    // One good processor beside a bad one: the whole call must still fail.
    RunPinnedOnEachProcessor({0, -1}, ProcessorRunningThisThread, std::chrono::milliseconds(1000));
    ADD_FAILURE() << "pinning to no processor was accepted";
  } catch (const OperatingSystemError& error) {
    EXPECT_EQ(error.Code(), ERROR_INVALID_PARAMETER);
  }
  try {
    // The routine sleeps 300 ms against a wait of 10 ms, so the wait ends first. It captures
    // nothing, so it refers to no local of this test.
    RunPinnedOnEachProcessor({0}, [] {
      Sleep(300);
      return 1u;
    }, std::chrono::milliseconds(10));
    ADD_FAILURE() << "the wait did not run out";
  } catch (const OperatingSystemError& error) {
    EXPECT_EQ(error.Code(), static_cast<int>(WAIT_TIMEOUT));
  }
}

TEST(WindowsProgramFile, NamesTheRunningProgramAndCarriesTheProjectVersion) {
  const std::filesystem::path path = ExecutablePath();
  EXPECT_TRUE(path.is_absolute()) << path;
  // Ties the test to the name of its executable; renaming the build target means changing this
  // line.
  EXPECT_EQ(path.filename(), "platform_test.exe");
  // The macro comes from the build and expands to the initialisers of the version numbers.
  const FileVersionNumbers expected{EXPECTED_FILE_VERSION};
  EXPECT_EQ(ReadFileVersionNote(ExecutablePath()), expected);
  // A file that is not there gives no version rather than an error.
  EXPECT_EQ(ReadFileVersionNote("C:/nonexistent/tolmerin-cli.exe"), std::nullopt);
  EXPECT_EQ(ReadFileVersionNote("\xff"), std::nullopt);  // no UTF-8 text, so no file
}

}  // namespace
