#pragma once

#include "UlpError.h"

// The reference: the arcsine from MPFR at 200 bits, rounded to nearest in
// the format of the result. Each thread keeps its own MPFR numbers.

template <PrecisionType Real>
ExactArcSin<Real> MpfrExactArcSin(Real x);

// The same for any value, given as MPFR reads it ("0x1.8p-3", "-0"): what the
// measure makes of a value that is not an arcsine.
template <PrecisionType Real>
ExactArcSin<Real> MpfrExactValue(const char* text);

extern template ExactArcSin<float> MpfrExactArcSin<float>(float);
extern template ExactArcSin<double> MpfrExactArcSin<double>(double);
extern template ExactArcSin<long double> MpfrExactArcSin<long double>(long double);
extern template ExactArcSin<float> MpfrExactValue<float>(const char*);
extern template ExactArcSin<double> MpfrExactValue<double>(const char*);
extern template ExactArcSin<long double> MpfrExactValue<long double>(const char*);
