#pragma once

// The arcsine routines of every variant of ArcSinVariantList.inc, one per
// precision, in assembly. Each takes its argument by value and leaves the
// unrounded 80-bit result in ST(0). On i386 the routine removes its argument
// from the stack itself. ArcSin...Bytes holds each routine's length: the
// routines use no absolute or instruction-relative address, so their bytes
// run the same wherever they are copied.

#include <cstdint>

#if defined(__i386__)
#define ARCSIN_CALL __attribute__((stdcall))
#else
#define ARCSIN_CALL
#endif

template <typename Real>
using ArcSinRoutine = long double(ARCSIN_CALL*)(Real);

// On Windows, stdcall decorates a C name with its argument bytes
// (_ArcSinRTLExtended@12); the assembly's names are plain.
#if defined(_WIN32)
#define ARCSIN_SYMBOL(name) asm(#name)
#else
#define ARCSIN_SYMBOL(name)
#endif

extern "C" {
#define ARCSIN_VARIANT(Stem, Name, ExtendedForm, DoubleForm, SingleForm)                                       \
  long double ARCSIN_CALL ArcSin##Stem##Extended(long double) ARCSIN_SYMBOL(ArcSin##Stem##Extended);          \
  long double ARCSIN_CALL ArcSin##Stem##Double(double) ARCSIN_SYMBOL(ArcSin##Stem##Double);                   \
  long double ARCSIN_CALL ArcSin##Stem##Single(float) ARCSIN_SYMBOL(ArcSin##Stem##Single);                    \
  extern const std::uint32_t ArcSin##Stem##ExtendedBytes ARCSIN_SYMBOL(ArcSin##Stem##ExtendedBytes),          \
      ArcSin##Stem##DoubleBytes ARCSIN_SYMBOL(ArcSin##Stem##DoubleBytes),                                     \
      ArcSin##Stem##SingleBytes ARCSIN_SYMBOL(ArcSin##Stem##SingleBytes);
#include "ArcSinVariantList.inc"
}
