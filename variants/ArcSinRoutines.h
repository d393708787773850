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

extern "C" {
#define ARCSIN_VARIANT(Stem, Name, ExtendedForm, DoubleForm, SingleForm) \
  long double ARCSIN_CALL ArcSin##Stem##Extended(long double);            \
  long double ARCSIN_CALL ArcSin##Stem##Double(double);                   \
  long double ARCSIN_CALL ArcSin##Stem##Single(float);                    \
  extern const std::uint32_t ArcSin##Stem##ExtendedBytes, ArcSin##Stem##DoubleBytes, ArcSin##Stem##SingleBytes;
#include "ArcSinVariantList.inc"
}
