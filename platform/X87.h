#pragma once

#include <cstdint>

// The x87 unit as the tool uses it: one control word for the whole run, the
// processor's own sine, and a look at the register stack for checks.

// 64-bit significand, round to nearest even; invalid operation, division by
// zero and overflow unmasked; denormal operand, underflow and precision masked.
inline constexpr std::uint16_t ToolX87ControlWord = 0x1332;

// Bit 6 and bits 13 to 15 are reserved; the processor may report bit 6 set.
inline constexpr std::uint16_t X87ControlWordDefinedBits = 0x1F3F;

inline std::uint16_t ReadX87ControlWord() {
  std::uint16_t word;
  asm volatile("fnstcw %0" : "=m"(word));
  return word;
}

inline void LoadX87ControlWord(std::uint16_t word) { asm volatile("fldcw %0" : : "m"(word)); }

inline bool ToolX87ControlWordInForce() {
  return (ReadX87ControlWord() & X87ControlWordDefinedBits) == ToolX87ControlWord;
}

// Clears pending exceptions and the register stack, then sets the tool's
// control word again: the state every action starts from.
inline void ResetX87State() {
  asm volatile("fnclex\n\tfninit" : : : "memory");
  LoadX87ControlWord(ToolX87ControlWord);
}

// FSIN itself, not the library's sine: the checks measure against what the
// processor's instruction gives for the 80-bit argument.
inline long double X87Sine(long double x) {
  long double result;
  asm("fsin" : "=t"(result) : "0"(x));
  return result;
}

// True when all eight registers are tagged empty, as the calling convention
// of the routines demands before and after every call.
inline bool X87StackIsEmpty() {
  struct {
    std::uint32_t ControlWord, StatusWord, TagWord, Rest[4];
  } environment;
  // FNSTENV masks all exceptions as a side effect; reload what was there.
  asm volatile("fnstenv %0\n\tfldenv %0" : "=m"(environment) : : "memory");
  return (environment.TagWord & 0xFFFF) == 0xFFFF;
}

// The x87 status word's exception flags (bits 0 to 5).
inline std::uint16_t X87ExceptionFlags() {
  std::uint16_t status;
  asm volatile("fnstsw %0" : "=m"(status));
  return status & 0x3F;
}
