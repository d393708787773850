#include "QuickWideReference.h"

#include "MpfrArcSin.h"

#include <quadmath.h>

namespace {

// How near the 113-bit arcsine may come to a rounding boundary (a multiple
// of half a ULP of the format, powers of two among them) before MPFR
// decides. libquadmath's arcsine is within a few units of its format, and a
// unit there is 2^-49 of an Extended ULP and 2^-60 of a Double one: the
// margin leaves room for 2^9 of them.
constexpr double BoundaryMargin = 0x1p-40;

}  // namespace

template <PrecisionType Real>
bool WideExactArcSinWithoutMpfr(Real x, ExactArcSin<Real>& exact) {
  using Spacing = FormatSpacing<Real>;
  if (x == 0) {
    exact = {x, 0, Spacing::SmallestUlpExponent};
    return true;
  }
  const __float128 arcSine = asinq(static_cast<__float128>(x));
  const Real nearest = static_cast<Real>(arcSine);
  const int ulpExponent = Spacing::UlpExponent(ilogbq(arcSine));
  // Exact: the two are within half a ULP of the format of each other.
  const double offset = static_cast<double>(scalbnq(arcSine - static_cast<__float128>(nearest), -ulpExponent));
  const double distance = std::fabs(offset);
  if (distance <= BoundaryMargin || distance >= 0.5 - BoundaryMargin) return false;
  exact = {nearest, offset, ulpExponent};
  return true;
}

template <PrecisionType Real>
ExactArcSin<Real> QuickWideExactArcSin(Real x) {
  ExactArcSin<Real> exact;
  if (!WideExactArcSinWithoutMpfr(x, exact)) exact = MpfrExactArcSin(x);
  return exact;
}

template bool WideExactArcSinWithoutMpfr<double>(double, ExactArcSin<double>&);
template bool WideExactArcSinWithoutMpfr<long double>(long double, ExactArcSin<long double>&);
template ExactArcSin<double> QuickWideExactArcSin<double>(double);
template ExactArcSin<long double> QuickWideExactArcSin<long double>(long double);
