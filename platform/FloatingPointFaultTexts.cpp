#include "FloatingPointFault.h"

#if defined(_WIN32)
#include <windows.h>
// The exception code the system raises for the fault.
#define FAULT_CODE(posixCode, windowsCode) static_cast<int>(windowsCode)
#else
#include <csignal>
// The SIGFPE cause code (si_code).
#define FAULT_CODE(posixCode, windowsCode) posixCode
#endif

namespace {

struct FaultText {
  int Code;
  const char* Message;
};

constexpr FaultText FaultTexts[] = {
    {FAULT_CODE(FPE_FLTINV, STATUS_FLOAT_INVALID_OPERATION), "Invalid floating point operation"},
    // Windows tells a stack overflow or underflow of the x87 registers apart; Linux calls it invalid too.
    {FAULT_CODE(FPE_FLTINV, STATUS_FLOAT_STACK_CHECK), "Invalid floating point operation"},
    {FAULT_CODE(FPE_FLTDIV, STATUS_FLOAT_DIVIDE_BY_ZERO), "Floating point division by zero"},
    {FAULT_CODE(FPE_FLTOVF, STATUS_FLOAT_OVERFLOW), "Floating point overflow"},
    {FAULT_CODE(FPE_FLTUND, STATUS_FLOAT_UNDERFLOW), "Floating point underflow"},
    {FAULT_CODE(FPE_FLTRES, STATUS_FLOAT_INEXACT_RESULT), "Floating point inexact result"},
    {FAULT_CODE(FPE_INTDIV, STATUS_INTEGER_DIVIDE_BY_ZERO), "Division by zero"},
    {FAULT_CODE(FPE_INTOVF, STATUS_INTEGER_OVERFLOW), "Integer overflow"},
};

#undef FAULT_CODE

}  // namespace

bool IsFloatingPointFaultCode(int faultCode) {
  for (const FaultText& text : FaultTexts)
    if (text.Code == faultCode) return true;
  return false;
}

const char* FloatingPointFaultMessage(int faultCode) {
  for (const FaultText& text : FaultTexts)
    if (text.Code == faultCode) return text.Message;
  return "Floating point error";
}
