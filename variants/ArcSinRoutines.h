#pragma once

// The twelve arcsine routines, in assembly. Each takes its argument by value
// and leaves the unrounded 80-bit result in ST(0). On i386 the routine
// removes its argument from the stack itself.

#if defined(__i386__)
#define ARCSIN_CALL __attribute__((stdcall))
#else
#define ARCSIN_CALL
#endif

template <typename Real>
using ArcSinRoutine = long double(ARCSIN_CALL*)(Real);

#define DECLARE_ARCSIN_VARIANT(Stem)                      \
  long double ARCSIN_CALL ArcSin##Stem##Extended(long double); \
  long double ARCSIN_CALL ArcSin##Stem##Double(double);        \
  long double ARCSIN_CALL ArcSin##Stem##Single(float);

extern "C" {
DECLARE_ARCSIN_VARIANT(RTL)
DECLARE_ARCSIN_VARIANT(QX)
DECLARE_ARCSIN_VARIANT(VAP)
DECLARE_ARCSIN_VARIANT(ZEB)
}

#undef DECLARE_ARCSIN_VARIANT
