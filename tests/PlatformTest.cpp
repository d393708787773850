#include "Clock.h"
#include "FloatingPointFault.h"
#include "OperatingSystemError.h"
#include "X87.h"

#include <gtest/gtest.h>

#if !defined(_WIN32)
#include <sys/syscall.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <cfloat>
#include <csignal>

namespace {

volatile long double Operand = 0;

void ExpectCleanToolState() {
  EXPECT_TRUE(ToolX87ControlWordInForce());
  EXPECT_TRUE(X87StackIsEmpty());
  EXPECT_EQ(X87ExceptionFlags(), 0);
}

TEST(FloatingPointEnvironment, ControlWordIsSetBeforeMain) {
  ExpectCleanToolState();
}

struct UnmaskedFault {
  const char* Name;
  long double (*Raise)();
  const char* Message;
};

// Each raises its fault in 80-bit arithmetic, which stays on the x87 unit
// in both builds; the fault arrives at the next x87 instruction, the store
// back into Operand, so inside the raising function however it is compiled
// (instrumented code may put the caller's store of the result where no
// handler covers it).
const UnmaskedFault UnmaskedFaults[] = {
    {"DivisionByZero", [] { Operand = 0; Operand = 1 / Operand; return Operand; }, "Floating point division by zero"},
    {"Overflow", [] { Operand = LDBL_MAX; Operand = Operand * Operand; return Operand; }, "Floating point overflow"},
    {"InvalidOperation", [] { Operand = 0; Operand = Operand / Operand; return Operand; },
     "Invalid floating point operation"},
};

class UnmaskedFaultTest : public testing::TestWithParam<UnmaskedFault> {};

TEST_P(UnmaskedFaultTest, BecomesAnErrorAndLeavesACleanUnit) {
  volatile long double sink = 0;
  try {
    sink = GetParam().Raise();
    FAIL() << "no fault raised";
  } catch (const FloatingPointError& error) {
    EXPECT_STREQ(error.what(), GetParam().Message);
  }
  ExpectCleanToolState();
  // Masked exceptions stay masked: the precision exception raises nothing.
  Operand = 1;
  sink = Operand / 3;
  (void)sink;
}

INSTANTIATE_TEST_SUITE_P(Faults, UnmaskedFaultTest, testing::ValuesIn(UnmaskedFaults),
                         [](const auto& row) { return std::string(row.param.Name); });

#if !defined(_WIN32)
// Sent, not raised: no fault to report, and a throw from inside the call
// that happened to be running would break it.
TEST(FloatingPointEnvironment, ASentSigfpeIsIgnoredAndFaultsStillRaise) {
  struct Sender {
    const char* Name;
    int (*Send)();
  };
  const Sender senders[] = {
      {"kill", [] { return kill(getpid(), SIGFPE); }},
      {"sigqueue", [] { return sigqueue(getpid(), SIGFPE, sigval{7}); }},
      {"tgkill", [] { return static_cast<int>(syscall(SYS_tgkill, getpid(), gettid(), SIGFPE)); }},
  };
  for (const Sender& sender : senders) {
    SCOPED_TRACE(sender.Name);
    EXPECT_NO_THROW(EXPECT_EQ(sender.Send(), 0));
    ExpectCleanToolState();
  }
  // Called through a pointer the compiler cannot see through, so that the
  // fault arrives inside the raising function, as in the tests above.
  long double (*volatile raise)() = UnmaskedFaults[0].Raise;
  volatile long double sink = 0;
  EXPECT_THROW(sink = raise(), FloatingPointError);
  (void)sink;
  ExpectCleanToolState();
}
#endif

TEST(FloatingPointFaultMessage, UnknownCodeHasAGenericText) {
  EXPECT_STREQ(FloatingPointFaultMessage(-12345), "Floating point error");
}

#if !defined(_WIN32)
TEST(OperatingSystemError, MessageCarriesCodeAndSystemText) {
  EXPECT_EQ(OperatingSystemErrorMessage(0), "A call to an OS function failed");
  EXPECT_EQ(OperatingSystemErrorMessage(ENOENT), "System Error.  Code: 2.\nNo such file or directory");
  errno = EINVAL;
  try {
    RaiseLastOSError();
  } catch (const OperatingSystemError& error) {
    EXPECT_EQ(error.Code(), EINVAL);
  }
}
#endif

TEST(MonotonicCounter, NeverGoesBack) {
  const std::int64_t first = ReadMonotonicCounter();
  EXPECT_LE(first, ReadMonotonicCounter());
}

}  // namespace
