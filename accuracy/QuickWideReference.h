#pragma once

#include "UlpError.h"

// The reference of a Double or Extended input at a quarter of MPFR's cost,
// for the worst set: libquadmath's arcsine in the 113-bit format decides the
// rounding and the error wherever it lies clear of every rounding boundary,
// MPFR the rest.

// False where MPFR must decide; exact is then unchanged.
template <PrecisionType Real>
bool WideExactArcSinWithoutMpfr(Real x, ExactArcSin<Real>& exact);

template <PrecisionType Real>
ExactArcSin<Real> QuickWideExactArcSin(Real x);

extern template bool WideExactArcSinWithoutMpfr<double>(double, ExactArcSin<double>&);
extern template bool WideExactArcSinWithoutMpfr<long double>(long double, ExactArcSin<long double>&);
extern template ExactArcSin<double> QuickWideExactArcSin<double>(double);
extern template ExactArcSin<long double> QuickWideExactArcSin<long double>(long double);
