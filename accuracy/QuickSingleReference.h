#pragma once

#include "UlpError.h"

// The reference of a Single input at little cost, for the exhaustive run:
// the platform's double arcsine decides the rounding to float and the error
// wherever it lies clear of every rounding boundary, a series decides near
// zero, and MPFR the rest.

// False where MPFR must decide; exact is then unchanged.
bool SingleExactArcSinWithoutMpfr(float x, ExactArcSin<float>& exact);

ExactArcSin<float> QuickSingleExactArcSin(float x);
